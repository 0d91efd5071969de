// Times the whole reply-tag walk as the reply dispatch runs it: Init_Tag_Parser, Tag_Buf = the
// reply, Parse_Next_Tag until false, appending the message-line block when the walk meets it.
// Prints the median time per reply size; the walk should stay linear in the reply's length.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "services/JXParseTagDefs1.h"

namespace {

struct Shape {
    int size;         // characters of the reply, padding included
    int signalCount;  // vtk_ab tags and as many vtk_eb tags
    int amEntries;    // entries of the message-line block
};

// A reply as the service sends it: account keys, the current signal, the signal lists, padding
// of other keys, and the message-line block as the last tag.
QString makeReply(const Shape& shape) {
    QString head = QStringLiteral(
        "<vtk_client_id='C-0042-7781'>\r\n<vtk_mbr_level='gold'>\r\n"
        "<vtk_server_ts='2026-12-13 14:21:07'>\r\n<vtk_acct_active='yes'>\r\n"
        "<vtk_date='01-Dec-26'>\r\n<vtk_exp_date='01-Dec-27'>\r\n"
        "<vtk_admin_msg='Markets open as usual; USD data at 13h30GMT.'>\r\n"
        "<vtk_cb='EUR/USD BUY @ 1.08500 T/P 1.09000 S/L 1.08000 14h30GMT'>\r\n");
    for (int i = 0; i < shape.signalCount; ++i)
        head +=
            QStringLiteral("<vtk_ab='GBP/USD SELL @ 1.26%1 T/P 1.25500 S/L 1.27000 %2h%3GMT'>\r\n")
                .arg(100 + i % 900, 3, 10, QLatin1Char('0'))
                .arg(i % 24, 2, 10, QLatin1Char('0'))
                .arg(i % 60, 2, 10, QLatin1Char('0'));
    for (int i = 0; i < shape.signalCount; ++i)
        head += QStringLiteral("<vtk_eb='USD/JPY BUY @ 151.%1 closed +35 pips %2h%3GMT'>\r\n")
                    .arg(100 + i % 900, 3, 10, QLatin1Char('0'))
                    .arg(i % 24, 2, 10, QLatin1Char('0'))
                    .arg(i % 60, 2, 10, QLatin1Char('0'));

    QString block = QStringLiteral("<vtk_am_update='<am_clear=~yes~>");
    for (int i = 0; i < shape.amEntries; ++i)
        block += QStringLiteral(
                     "<am_dat=~Market note %1: ECB speaker at 14h00GMT, watch EUR pairs~ "
                     "am_lnk=~http://127.0.0.1:8765/news.php?id=%1~ am_clr=~%2~>")
                     .arg(i)
                     .arg(i % 2 ? 255 : 16777215);
    block += QStringLiteral("'>\r\n");

    const QString pad =
        QStringLiteral("<vtk_banner_url='http://127.0.0.1:8765/banner.php?slot=1'>\r\n");
    QString reply = head;
    while (reply.size() + pad.size() + block.size() <= shape.size) reply += pad;
    reply += QString(shape.size - reply.size() - block.size(), QLatin1Char(' '));
    reply += block;
    if (reply.size() != shape.size) {
        std::fprintf(stderr, "reply of %d characters does not fit %d\n", int(reply.size()),
                     shape.size);
        std::exit(1);
    }
    return reply;
}

struct WalkCount {
    int tags = 0, ab = 0, eb = 0, amDat = 0, amClear = 0;
};

WalkCount walkReply(JXParseTagDefs1& p, const QString& reply) {
    WalkCount c;
    p.Init_Tag_Parser();
    p.Tag_Buf = reply;
    while (p.Parse_Next_Tag()) {
        ++c.tags;
        const QString& key = p.Tag_Names[0];
        if (key == QLatin1String("vtk_ab"))
            ++c.ab;
        else if (key == QLatin1String("vtk_eb"))
            ++c.eb;
        else if (key == QLatin1String("am_clear"))
            ++c.amClear;
        else if (key == QLatin1String("am_dat") && p.Tag_Names[1] == QLatin1String("am_lnk"))
            ++c.amDat;
        else if (key == QLatin1String("vtk_am_update"))
            p.Tag_Buf += p.Tag_Values[0];
    }
    return c;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(5, std::atoi(argv[1])) : 301;
    const Shape shapes[] = {{16384, 36, 50}, {32768, 73, 100}, {65535, 146, 200}};

    std::printf("%-8s %8s %8s %10s %10s %10s\n", "reply", "tags", "am_dat", "median_us", "min_us",
                "ns/char");
    JXParseTagDefs1 parser;
    for (const Shape& shape : shapes) {
        const QString reply = makeReply(shape);
        const WalkCount c = walkReply(parser, reply);
        if (c.ab != shape.signalCount || c.eb != shape.signalCount || c.amDat != shape.amEntries ||
            c.amClear != 1) {
            std::fprintf(stderr, "walk of %d characters went wrong: ab %d eb %d am_dat %d\n",
                         shape.size, c.ab, c.eb, c.amDat);
            return 1;
        }
        std::vector<qint64> ns;
        ns.reserve(runs);
        for (int r = 0; r < runs; ++r) {
            QElapsedTimer t;
            t.start();
            walkReply(parser, reply);
            ns.push_back(t.nsecsElapsed());
        }
        std::sort(ns.begin(), ns.end());
        const double median = ns[ns.size() / 2];
        std::printf("%-8d %8d %8d %10.1f %10.1f %10.2f\n", shape.size, c.tags, c.amDat,
                    median / 1000.0, ns.front() / 1000.0, median / shape.size);
    }
    return 0;
}
