/*
 * Decodes query strings and form bodies into an ordered list of key/value pairs. percentDecoded
 * turns escapes into bytes and decodeComponent turns those bytes into text. value and has search
 * the list from its start.
 */
#include "FormFields.h"

#include <QStringDecoder>

namespace FormFields {

namespace {

// Returns -1 for any character that is not a hex digit, which makes percentDecoded keep the "%" as
// text.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "%XX" with two hex digits becomes that byte; a "%" without them stays as it is.
QByteArray percentDecoded(const QByteArray& raw) {
    QByteArray out;
    out.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] == '%' && i + 2 < raw.size() && hexValue(raw[i + 1]) >= 0 &&
            hexValue(raw[i + 2]) >= 0) {
            out += char(hexValue(raw[i + 1]) * 16 + hexValue(raw[i + 2]));
            i += 2;
        } else {
            out += raw[i];
        }
    }
    return out;
}

}  // namespace

QString decodeComponent(const QByteArray& raw) {
    const QByteArray bytes = percentDecoded(raw);
    // Any invalid UTF-8 sequence makes the whole component fall back to Latin-1, which maps every
    // byte, so the result is never empty because of bad bytes.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) return QString::fromLatin1(bytes);
    return text;
}

Fields parse(const QByteArray& raw) {
    Fields out;
    for (const QByteArray& piece : raw.split('&')) {
        // Empty pieces from "&&" or a trailing "&" are dropped. A piece without "=" yields a key
        // with an empty value, which has() finds and value() returns as empty.
        if (piece.isEmpty()) continue;
        const qsizetype eq = piece.indexOf('=');
        if (eq < 0) {
            out.append({decodeComponent(piece), QString()});
        } else {
            out.append({decodeComponent(piece.left(eq)), decodeComponent(piece.mid(eq + 1))});
        }
    }
    return out;
}

QString value(const Fields& fields, const QString& key) {
    for (const auto& f : fields)
        if (f.first == key) return f.second;
    return QString();
}

bool has(const Fields& fields, const QString& key) {
    for (const auto& f : fields)
        if (f.first == key) return true;
    return false;
}

}  // namespace FormFields
