/*
 * Replays a member reply through the client's tag parser and keeps what the client would see:
 * every tag with its non-empty name/value pairs, the non-empty first names in order, and the
 * message-line entries. walkReply puts a changed vtk_am_update value back onto the parser's
 * buffer, so the loop later walks its inner am_clear and am_dat tags too. The ClientView lookups
 * then search the collected tags in order. isAlarmTime and signalTag work on the HHhMM text of
 * time stamps and signals.
 */
#include "ReplyWalk.h"

#include "services/JXParseTagDefs1.h"

QString ClientView::value(const QString& key) const {
    const WalkedTag* t = tag(key);
    return t ? t->value() : QString();
}

QStringList ClientView::values(const QString& key) const {
    QStringList out;
    for (const WalkedTag& t : tags)
        if (t.key() == key) out.append(t.value());
    return out;
}

// Returns a pointer into tags, which stays valid only while that list is unchanged.
const WalkedTag* ClientView::tag(const QString& key) const {
    for (const WalkedTag& t : tags)
        if (t.key() == key) return &t;
    return nullptr;
}

// Order matters: a tilde is first rewritten to \SQ so that the later \SQ step turns both forms
// into an apostrophe. For example, It~s becomes It\SQs and then It's.
QString unescapeLineValue(QString v) {
    v.replace(QStringLiteral("~"), QStringLiteral("\\SQ"));
    v.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
    v.replace(QStringLiteral("\\SQ"), QStringLiteral("'"));
    v.replace(QStringLiteral("\\EQL"), QStringLiteral("="));
    v.replace(QStringLiteral("\\LT"), QStringLiteral("<"));
    v.replace(QStringLiteral("\\GT"), QStringLiteral(">"));
    return v;
}

ClientView walkReply(const QString& reply) {
    ClientView view;
    JXParseTagDefs1 parser;
    parser.Init_Tag_Parser();
    parser.Tag_Buf = reply;
    QString lastBlock;
    QList<LineEntryRead> entries;
    while (parser.Parse_Next_Tag()) {
        WalkedTag t;
        for (int i = 0; i < JXParseTagDefs1::MaxPairs; ++i) {
            // A pair is dropped only when both its name and its value are empty.
            if (parser.Tag_Names[i].isEmpty() && parser.Tag_Values[i].isEmpty()) continue;
            t.names.append(parser.Tag_Names[i]);
            t.values.append(parser.Tag_Values[i]);
        }
        view.tags.append(t);
        const QString key = parser.Tag_Names[0];
        if (key.isEmpty()) continue;
        view.keys.append(key);
        // The appended block is walked later in this same loop. Appending only a value that
        // differs from the last one keeps the same block from being walked twice in a row.
        if (key == QLatin1String("vtk_am_update") && parser.Tag_Values[0] != lastBlock) {
            lastBlock = parser.Tag_Values[0];
            parser.Tag_Buf += lastBlock;
        } else if (key == QLatin1String("am_clear") &&
                   parser.Tag_Values[0] == QLatin1String("yes")) {
            entries.clear();
        } else if (key == QLatin1String("am_dat")) {
            LineEntryRead e;
            e.text = unescapeLineValue(parser.Tag_Values[0]).trimmed();
            // Link and colour are taken only from the second and third pair under exactly those
            // names, and the colour is not unescaped.
            if (parser.Tag_Names[1] == QLatin1String("am_lnk"))
                e.link = unescapeLineValue(parser.Tag_Values[1]).trimmed();
            if (parser.Tag_Names[2] == QLatin1String("am_clr"))
                e.colour = parser.Tag_Values[2].trimmed();
            entries.append(e);
        }
    }
    view.entries = entries;
    return view;
}

bool isAlarmTime(const QString& ts, const QString& tag) {
    // Reads fixed positions of HHhMM text: the hours, the tens of the minutes and the units of the
    // minutes.
    const int sh = ts.mid(0, 2).toInt(), st = ts.mid(3, 1).toInt(), su = ts.mid(4, 1).toInt();
    const int th = tag.mid(0, 2).toInt(), tt = tag.mid(3, 1).toInt();
    // Units 5 to 9 are the second half of a ten-minute block and never alert.
    if (su > 4) return false;
    // Example: stamp 14h23 with tag 14h33 gives st 2 == 3 - 1 in the same hour, so it alerts.
    if (tt >= 1 && tt <= 5) return sh == th && st == tt - 1;
    // A tag on the hour needs a stamp at tens 5 of the hour before. For example, 23h51 matches
    // 00h03 because (0 + 23) % 24 = 23.
    if (tt == 0) return st == 5 && sh == (th + 23) % 24;
    return false;
}

QString signalTag(const QString& signal) {
    const qsizetype g = signal.indexOf(QLatin1String("GMT"), 0, Qt::CaseInsensitive);
    // Also empty when GMT starts within the first five characters, where there are not five
    // characters before it.
    if (g < 5) return QString();
    return signal.mid(g - 5, 8);
}
