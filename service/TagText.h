#pragma once
// Writing the member reply's tag syntax: <name='value' ...> pairs with "'" sent as "~", and the
// message-line block whose entries nest inside one value with their own escapes.
#include <QList>
#include <QPair>
#include <QString>

namespace TagText {

using Pairs = QList<QPair<QString, QString>>;

// A reply value: every "'" becomes "~" (the client turns "~" back into "'"; a literal "~"
// cannot travel).
QString escapeValue(const QString& value);
// <name='value'>
QString tag(const QString& name, const QString& value);
// <n1='v1' n2='v2' ...>: the first pair is the tag's key.
QString tag(const Pairs& pairs);

// A message-line text or address: "\" as "\\", "'" as "\SQ", "=" as "\EQL", "<" as "\LT",
// ">" as "\GT". "~" would end the nested value, so it is sent as "-".
QString escapeLineText(const QString& text);

struct LineEntry {
    QString text;
    QString link;    // may be empty
    QString colour;  // a colour name of the message line, may be empty
};

// The value of vtk_am_update: <am_clear=~yes~> and one <am_dat=~..~ am_lnk=~..~ am_clr=~..~>
// per entry. The link pair is always written so that the colour stays the third pair.
QString messageLineBlock(const QList<LineEntry>& entries);

}  // namespace TagText
