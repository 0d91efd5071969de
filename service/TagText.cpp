/*
 * Writes text in the reply's tag syntax. tag puts single-quoted pairs into one angle-bracket tag.
 * messageLineBlock nests line entries inside one value, using "~" as their quote and
 * escapeLineText for their contents.
 */
#include "TagText.h"

namespace TagText {

QString escapeValue(const QString& value) {
    QString out = value;
    out.replace(QLatin1Char('\''), QLatin1Char('~'));
    return out;
}

QString tag(const QString& name, const QString& value) {
    return tag(Pairs{{name, value}});
}

// Names are not escaped, and no pairs gives "<>". For example, {{"a", "it's"}} gives "<a='it~s'>".
QString tag(const Pairs& pairs) {
    QString out = QStringLiteral("<");
    for (qsizetype i = 0; i < pairs.size(); ++i) {
        if (i > 0) out += QLatin1Char(' ');
        out += pairs[i].first + QStringLiteral("='") + escapeValue(pairs[i].second) +
               QLatin1Char('\'');
    }
    out += QLatin1Char('>');
    return out;
}

QString escapeLineText(const QString& text) {
    QString out;
    out.reserve(text.size() + 8);
    for (QChar c : text) {
        // The backslash is doubled first, so a backslash in the text cannot be mistaken for the
        // start of an escape. For example, "a=b" becomes "a\EQLb".
        switch (c.unicode()) {
            case '\\':
                out += QStringLiteral("\\\\");
                break;
            case '\'':
                out += QStringLiteral("\\SQ");
                break;
            case '=':
                out += QStringLiteral("\\EQL");
                break;
            case '<':
                out += QStringLiteral("\\LT");
                break;
            case '>':
                out += QStringLiteral("\\GT");
                break;
            // This replacement loses information: a "~" in the text arrives as "-".
            case '~':
                out += QLatin1Char('-');
                break;
            default:
                out += c;
        }
    }
    return out;
}

QString messageLineBlock(const QList<LineEntry>& entries) {
    // The clear marker is written even when there are no entries.
    QString out = QStringLiteral("<am_clear=~yes~>");
    for (const LineEntry& e : entries) {
        out += QStringLiteral("<am_dat=~") + escapeLineText(e.text) + QStringLiteral("~ am_lnk=~") +
               escapeLineText(e.link) + QLatin1Char('~');
        // Only the colour pair is left out when it is empty; the link pair is always written.
        if (!e.colour.isEmpty())
            out += QStringLiteral(" am_clr=~") + escapeLineText(e.colour) + QLatin1Char('~');
        out += QLatin1Char('>');
    }
    return out;
}

}  // namespace TagText
