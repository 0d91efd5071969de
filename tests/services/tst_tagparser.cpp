// The reply-tag scanner: its pairs, its quirks (values that run past ">", names that start
// before "<", the resume point), the message-line block walk and changes to Tag_Buf mid-walk.
#include <QTest>

#include "services/JXParseTagDefs1.h"

namespace {

// The stored pairs of the current tag as name, value, name, value, ...; trailing empty entries
// are left off.
QStringList pairsOf(const JXParseTagDefs1& p) {
    int last = -1;
    for (int i = 0; i < JXParseTagDefs1::MaxPairs; ++i)
        if (!p.Tag_Names[i].isEmpty() || !p.Tag_Values[i].isEmpty()) last = i;
    QStringList out;
    for (int i = 0; i <= last; ++i) out << p.Tag_Names[i] << p.Tag_Values[i];
    return out;
}

QList<QStringList> walk(const QString& text) {
    JXParseTagDefs1 p;
    p.Init_Tag_Parser();
    p.Tag_Buf = text;
    QList<QStringList> tags;
    while (p.Parse_Next_Tag()) {
        tags.append(pairsOf(p));
        if (tags.size() > 10000) break;  // a walk that never ends is a failure, not a hang
    }
    return tags;
}

}  // namespace

class TstTagParser : public QObject {
    Q_OBJECT
private slots:
    void initialState();
    void walkTable_data();
    void walkTable();
    void falseKeepsPreviousPairs();
    void positionsAfterFirstTag();
    void findAlnumPos();
    void moreThanSixteenPairs();
    void appendedTextIsWalked();
    void appendedQuoteIsSeenByLaterTag();
    void emptiedBufferEndsWalk();
    void messageLineBlock_data();
    void messageLineBlock();
};

void TstTagParser::initialState() {
    JXParseTagDefs1 p;
    p.Tag_Buf = "<a='1'>";
    QVERIFY(p.Parse_Next_Tag());
    p.Init_Tag_Parser();
    QVERIFY(p.Tag_Buf.isEmpty());
    QCOMPARE(p.Tag_Pos, 1);
    QCOMPARE(p.Tag_End, 1);
    QCOMPARE(p.Tag_Len, 0);
    QVERIFY(pairsOf(p).isEmpty());
    QVERIFY(!p.Parse_Next_Tag());
}

void TstTagParser::walkTable_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<QStringList>>("tags");
    using L = QList<QStringList>;
    QTest::newRow("empty") << "" << L{};
    QTest::newRow("no tag") << "\r\n\r\n" << L{};
    QTest::newRow("two pairs") << "<a='1' b='2'>" << L{{"a", "1", "b", "2"}};
    QTest::newRow("value trimmed") << "<a=' spaced '>" << L{{"a", "spaced"}};
    QTest::newRow("tilde is quote") << "<a='it~s'>" << L{{"a", "it's"}};
    QTest::newRow("empty value") << "<a=''>" << L{{"a", ""}};
    QTest::newRow("empty tag") << "<>" << L{{}};
    QTest::newRow("blanks only tag") << "<   >" << L{{}};
    QTest::newRow("key with underscore")
        << "<vtk_acct_active='yes'>" << L{{"vtk_acct_active", "yes"}};
    // A blank before ">" lets the loop take one more pair from the next tag.
    QTest::newRow("blank before >") << "<a='1' ><b='2'>" << L{{"a", "1", "><b", "2"}, {"b", "2"}};
    QTest::newRow("blank before >, nothing after") << "<a='1' >" << L{{"a", "1"}};
    QTest::newRow("text before first tag") << "ab<c='1'>" << L{{"b<c", "1"}};
    QTest::newRow("first character skipped") << "a<c='1'>" << L{{"c", "1"}};
    QTest::newRow("one char after > skipped")
        << "<a='1'>x<vtk_cb='v'>" << L{{"a", "1"}, {"vtk_cb", "v"}};
    QTest::newRow("second char after > is scanned")
        << "<a='1'> x<vtk_cb='v'>" << L{{"a", "1"}, {"x<vtk_cb", "v"}};
    QTest::newRow("line breaks between tags")
        << "<a='1'>\r\n<b='2'>\r\n\r\n<c='3'>" << L{{"a", "1"}, {"b", "2"}, {"c", "3"}};
    QTest::newRow("tab stays in name") << "<a\t='1'>" << L{{"a\t", "1"}};
    QTest::newRow("leading punctuation skipped") << "<\t-a='1'>" << L{{"a", "1"}};
    QTest::newRow("double quotes do not delimit") << "<a=\"1\" b='2'>" << L{{"a", "2"}};
    QTest::newRow("tag without = takes a later one")
        << "<vtk_x><b='2'>" << L{{"vtk_x><b", "2"}, {"b", "2"}};
    QTest::newRow("value runs past >") << "<a='x>y'>" << L{{"a", "x>y"}};
    QTest::newRow("nested block") << "<x='<y=~1~><z=~2~>'>" << L{{"x", "<y='1'><z='2'>"}, {}};
    QTest::newRow("unclosed < ends the walk") << "<a='1'><b='2'" << L{{"a", "1"}};
    QTest::newRow("unclosed at start") << "<b='2'" << L{};
    QTest::newRow("no closing quote") << "<a='1>" << L{{}};
    QTest::newRow("non-ASCII letter is not a name start")
        << QString("<") + QChar(0xE9) + "a='1'>" << L{{"a", "1"}};
}

void TstTagParser::walkTable() {
    QFETCH(QString, text);
    QFETCH(QList<QStringList>, tags);
    QCOMPARE(walk(text), tags);
}

void TstTagParser::falseKeepsPreviousPairs() {
    JXParseTagDefs1 p;
    p.Init_Tag_Parser();
    p.Tag_Buf = "<a='1' b='2'> <c";
    QVERIFY(p.Parse_Next_Tag());
    QVERIFY(!p.Parse_Next_Tag());
    QCOMPARE(pairsOf(p), (QStringList{"a", "1", "b", "2"}));
    QVERIFY(!p.Parse_Next_Tag());
}

void TstTagParser::positionsAfterFirstTag() {
    JXParseTagDefs1 p;
    p.Init_Tag_Parser();
    p.Tag_Buf = "<ab='1'>  <c='2'>";
    QVERIFY(p.Parse_Next_Tag());
    QCOMPARE(p.Tag_End, 8);
    QCOMPARE(p.Tag_Pos, 9);
    QCOMPARE(p.Tag_Len, 6);  // from the name scan start (2) to the ">" (8)
    QVERIFY(p.Parse_Next_Tag());
    QCOMPARE(p.Tag_End, 17);
    QCOMPARE(p.Tag_Len, 7);  // the scan started at 10, two past the previous ">"
    QCOMPARE(pairsOf(p), (QStringList{"c", "2"}));
}

void TstTagParser::findAlnumPos() {
    JXParseTagDefs1 p;
    p.Tag_Buf = "  -a9";
    p.Tag_Len = 2;
    QCOMPARE(p.Find_Alnum_Pos(1), 0);  // positions 1 to 3: " ", " ", "-"
    p.Tag_Len = 3;
    QCOMPARE(p.Find_Alnum_Pos(1), 4);
    QCOMPARE(p.Find_Alnum_Pos(5), 5);
    p.Tag_Len = 100;  // past the end of the text: no crash
    QCOMPARE(p.Find_Alnum_Pos(6), 0);
    QCOMPARE(p.Find_Alnum_Pos(0), 4);
}

void TstTagParser::moreThanSixteenPairs() {
    QString tag = "<";
    for (int i = 0; i < 20; ++i) tag += QString("k%1='%1' ").arg(i);
    tag.chop(1);
    tag += ">";
    JXParseTagDefs1 p;
    p.Init_Tag_Parser();
    p.Tag_Buf = tag + "<next='n'>";
    QVERIFY(p.Parse_Next_Tag());
    const QStringList pairs = pairsOf(p);
    QCOMPARE(pairs.size(), 32);
    QCOMPARE(pairs.first(), QString("k0"));
    QCOMPARE(pairs.last(), QString("15"));
    // The walk goes on behind the long tag.
    QVERIFY(p.Parse_Next_Tag());
    QCOMPARE(pairsOf(p), (QStringList{"next", "n"}));
    QVERIFY(!p.Parse_Next_Tag());
}

void TstTagParser::appendedTextIsWalked() {
    JXParseTagDefs1 p;
    p.Init_Tag_Parser();
    p.Tag_Buf = "<k='v'><m='w'>";
    QVERIFY(p.Parse_Next_Tag());
    p.Tag_Buf += "<z='9'>";
    QVERIFY(p.Parse_Next_Tag());
    QCOMPARE(pairsOf(p), (QStringList{"m", "w"}));
    QVERIFY(p.Parse_Next_Tag());
    QCOMPARE(pairsOf(p), (QStringList{"z", "9"}));
    QVERIFY(!p.Parse_Next_Tag());
    // Text appended after the walk answered false is still found by the next call.
    p.Tag_Buf += "<late='1'>";
    QVERIFY(p.Parse_Next_Tag());
    QCOMPARE(pairsOf(p), (QStringList{"late", "1"}));
}

void TstTagParser::appendedQuoteIsSeenByLaterTag() {
    // The first tag's value search finds no quote; the quotes appended afterwards must be
    // found by the next tag's search.
    JXParseTagDefs1 p;
    p.Init_Tag_Parser();
    p.Tag_Buf = "<k=x><m=y>";
    QVERIFY(p.Parse_Next_Tag());
    QVERIFY(pairsOf(p).isEmpty());
    p.Tag_Buf += "'v'";
    QVERIFY(p.Parse_Next_Tag());
    QCOMPARE(pairsOf(p), (QStringList{"m", "v"}));

    // A buffer replaced in place by one of the same length is read afresh too.
    p.Init_Tag_Parser();
    p.Tag_Buf = "<a=1><b=2>'q'";
    QVERIFY(p.Parse_Next_Tag());
    QCOMPARE(pairsOf(p), (QStringList{"a", "q"}));
    p.Tag_Buf[10] = QLatin1Char('x');
    QVERIFY(p.Parse_Next_Tag());
    QVERIFY(pairsOf(p).isEmpty());
}

void TstTagParser::emptiedBufferEndsWalk() {
    JXParseTagDefs1 p;
    p.Init_Tag_Parser();
    p.Tag_Buf = "<a='1'><b='2'><c='3'>";
    QVERIFY(p.Parse_Next_Tag());
    p.Tag_Buf.clear();  // a log-out during the walk
    QVERIFY(!p.Parse_Next_Tag());
    QCOMPARE(pairsOf(p), (QStringList{"a", "1"}));
}

void TstTagParser::messageLineBlock_data() {
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QList<QStringList>>("tags");
    using L = QList<QStringList>;
    const QString block =
        "<am_clear='yes'><am_dat='Hello' am_lnk='http://a' am_clr='255'>"
        "<am_dat='Bye' am_lnk='' am_clr='0'>";
    // A changed block is appended: each raw entry takes its value from the block's closing
    // quote to the first quote of the copy, then the copy is walked properly.
    QTest::newRow("changed block") << true
                                   << L{{"vtk_cb", "x"},
                                        {"vtk_am_update", block},
                                        {"am_dat", "><am_clear="},
                                        {"am_dat", "><am_clear="},
                                        {"am_clear", "yes"},
                                        {"am_dat", "Hello", "am_lnk", "http://a", "am_clr", "255"},
                                        {"am_dat", "Bye", "am_lnk", "", "am_clr", "0"}};
    // An unchanged block is not appended: the raw entries find no closing quote.
    QTest::newRow("same block") << false << L{{"vtk_cb", "x"}, {"vtk_am_update", block}, {}, {}};
}

void TstTagParser::messageLineBlock() {
    QFETCH(bool, changed);
    QFETCH(QList<QStringList>, tags);
    JXParseTagDefs1 p;
    p.Init_Tag_Parser();
    p.Tag_Buf =
        "<vtk_cb='x'>\r\n<vtk_am_update='<am_clear=~yes~><am_dat=~Hello~ am_lnk=~http://a~ "
        "am_clr=~255~><am_dat=~Bye~ am_lnk=~~ am_clr=~0~>'>";
    QList<QStringList> seen;
    while (p.Parse_Next_Tag() && seen.size() < 100) {
        seen.append(pairsOf(p));
        // What the reply dispatch does with a changed block.
        if (changed && p.Tag_Names[0] == "vtk_am_update") p.Tag_Buf += p.Tag_Values[0];
    }
    QCOMPARE(seen, tags);
}

QTEST_GUILESS_MAIN(TstTagParser)
#include "tst_tagparser.moc"
