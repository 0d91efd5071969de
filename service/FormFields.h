#pragma once
// Reading a query string or a form-encoded body into decoded key/value pairs.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace FormFields {

using Fields = QList<QPair<QString, QString>>;

// Splits at "&" and at the first "=" of each piece, then percent-decodes keys and values
// ("mbr%5Femail" -> "mbr_email"). A "+" stays a "+": the client sends its own "+" unencoded, so
// reading it as a blank would change a password. Decoded bytes are read as UTF-8, or as
// ISO-8859-1 when they are not valid UTF-8.
Fields parse(const QByteArray& raw);

// Percent-decodes one component as above.
QString decodeComponent(const QByteArray& raw);

// The value of the first pair named key; empty when there is none.
QString value(const Fields& fields, const QString& key);
bool has(const Fields& fields, const QString& key);

}  // namespace FormFields
