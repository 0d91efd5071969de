// The news panel on its own: scroll steps and offset arithmetic, drawing with its try limit,
// brightening and frames under the pointer, the arrows, and clicks through the shell seam.
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QtTest>

#include "NewsFixture.h"
#include "app/Application.h"
#include "news/NewsPanel.h"
#include "news/NewsSubsystem.h"
#include "platform/ImageBox.h"
#include "platform/Style.h"

namespace {

QString row(int last, char kind, int32_t back, const QString& line, int32_t fore,
            const QString& link) {
    return QStringLiteral("%1|%2|%3|%4|%5|%6")
        .arg(last)
        .arg(QLatin1Char(kind))
        .arg(back)
        .arg(line)
        .arg(fore)
        .arg(link);
}

// A bare window with the panel, on a whole client's news subsystem.
struct PanelFixture {
    TestPlatform tp;
    FakeClock pageClock;
    FakePages pages{pageClock};  // pages by address; none is set, so each reads empty
    std::unique_ptr<Application> app;
    std::unique_ptr<QWidget> window;
    NewsPanel* panel = nullptr;
    int loaded = 0, paused = 0;

    PanelFixture() {
        app = std::make_unique<Application>(tp.make());
        app->news().setPageLoader(&pages);
        window = std::make_unique<QWidget>();
        window->resize(800, 600);
        panel = new NewsPanel(app->news(), window.get());
        QObject::connect(panel, &NewsPanel::newsLoaded, [this] { ++loaded; });
        QObject::connect(panel, &NewsPanel::newsPaused, [this] { ++paused; });
    }
    ~PanelFixture() {
        window.reset();
        app.reset();
    }
    ScrollLabelDefs1& d() { return app->news().scroll(); }
    // The merged list as given, then the rows shown counted as the rebuild does.
    void setRows(const QStringList& rows) {
        d().SL_News_Dat.fill(QString());
        for (int i = 0; i < rows.size(); ++i) d().SL_News_Dat[size_t(i)] = rows[i];
        d().countShownRows();
    }
    // News rows N0.. with links n0.., one row per record.
    void setNewsRows(int n) {
        QStringList rows;
        for (int i = 0; i < n; ++i)
            rows << row(1, 'f', 0x400000, QStringLiteral("N%1").arg(i), 0xFFFF,
                        QStringLiteral("http://n.test/%1").arg(i));
        setRows(rows);
    }
    QLabel* line(int l) { return panel->line(l); }
    QString caption(int l) { return line(l)->text().trimmed(); }
    uint32_t back(int l) { return Style::toBgr(line(l)->palette().color(QPalette::Window)); }
    uint32_t fore(int l) { return Style::toBgr(line(l)->palette().color(QPalette::WindowText)); }
    // One scroll step: the tick works on every second call.
    void step() {
        panel->tick();
        panel->tick();
    }
};

void sendMouse(QWidget* w, QEvent::Type type) {
    const QPointF pos(5, 5);
    QMouseEvent e(type, pos, w->mapToGlobal(pos),
                  type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                  type == QEvent::MouseButtonRelease || type == QEvent::MouseMove ? Qt::NoButton
                                                                                  : Qt::LeftButton,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

}  // namespace

class TestNewsPanel : public QObject {
    Q_OBJECT

private slots:
    // Which row line 0 shows and where, by offset.
    void drawingByOffset_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("line0");
        QTest::addColumn<int>("top0");
        QTest::newRow("offset 0") << 20 << 0 << "N0" << 16;
        QTest::newRow("offset 16") << 20 << 16 << "N0" << 0;
        QTest::newRow("offset 17") << 20 << 17 << "N1" << 16;
        QTest::newRow("10 rows, offset 170 wraps to row 0") << 10 << 170 << "N0" << 16;
        QTest::newRow("10 rows, offset 338") << 10 << 338 << "N9" << 1;
    }
    void drawingByOffset() {
        QFETCH(int, rows);
        QFETCH(int, offset);
        QFETCH(QString, line0);
        QFETCH(int, top0);
        PanelFixture f;
        f.setNewsRows(rows);
        f.panel->Display_SL_News(offset);
        QCOMPARE(f.caption(0), line0);
        QCOMPARE(f.line(0)->y(), top0);
        for (int l = 1; l < NewsPanel::Lines; ++l) QCOMPARE(f.line(l)->y(), top0 + 17 * l);
        // Row 0 is gone once the offset passed its line.
        if (offset == 17)
            for (int l = 0; l < NewsPanel::Lines; ++l) QVERIFY(f.caption(l) != "N0");
    }

    // The offset after one step, by mode.
    void scrollStep_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::newRow("auto") << 10 << 0 << 5 << 6;
        QTest::newRow("auto wraps at span - 1") << 10 << 0 << 338 << 0;
        QTest::newRow("up arrow at 3 stops at 0") << 10 << 2 << 3 << 0;
        QTest::newRow("up arrow at 0 stays") << 10 << 2 << 0 << 0;
        QTest::newRow("down arrow 337 of span 339") << 10 << 1 << 337 << 3;
        QTest::newRow("hold keeps the offset") << 10 << 255 << 123 << 123;
        QTest::newRow("hold brings a stray offset back") << 10 << 255 << 500 << 0;
        QTest::newRow("unknown mode scrolls as auto") << 10 << 7 << 5 << 6;
        QTest::newRow("no rows: span -1, offset 0") << 0 << 0 << 0 << 0;
    }
    void scrollStep() {
        QFETCH(int, rows);
        QFETCH(int, mode);
        QFETCH(int, before);
        QFETCH(int, after);
        PanelFixture f;
        f.setNewsRows(rows);
        f.d().News_Scroll_Mode = mode;
        f.panel->News_Offset = before;
        f.step();
        QCOMPARE(f.panel->News_Offset, after);
    }

    void spanZeroNeverDivides() {
        // A first rebuild that found no empty row leaves the span at 0.
        PanelFixture f;
        f.d().SL_News_Row_Count = 0;
        f.d().News_Span = 0;
        for (int mode : {0, 1, 2}) {
            f.d().News_Scroll_Mode = mode;
            f.step();
            QCOMPARE(f.panel->News_Offset, 0);
        }
        QCOMPARE(f.caption(0), QString());  // nothing drawn
    }

    void automaticScrollRunsThroughTheListTwice() {
        PanelFixture f;
        f.setNewsRows(10);
        QCOMPARE(f.d().News_Span, 339);
        QList<int> seen;
        for (int i = 0; i < 340; ++i) {
            f.step();
            seen << f.panel->News_Offset;
        }
        QCOMPARE(seen.first(), 1);
        QCOMPARE(seen[337], 338);
        QCOMPARE(seen[338], 0);
        QCOMPARE(seen[339], 1);
    }

    void stepsEverySecondTick() {
        PanelFixture f;
        f.setNewsRows(10);
        f.panel->tick();
        QCOMPARE(f.panel->News_Offset, 0);
        QCOMPARE(f.caption(0), QString());  // not drawn yet
        f.panel->tick();
        QCOMPARE(f.panel->News_Offset, 1);
        QCOMPARE(f.caption(0), QStringLiteral("N0"));
    }

    void oneRowList() {
        PanelFixture f;
        f.setNewsRows(1);
        f.panel->Display_SL_News(0);
        for (int l = 0; l < 12; ++l) QCOMPARE(f.caption(l), QStringLiteral("N0"));
        QCOMPARE(f.caption(12), QString());
        QCOMPARE(f.back(12), 0x00400000u);
        QCOMPARE(f.fore(12), 0x00FFFFFFu);
    }

    void malformedRowsNeverReachTheScreen() {
        PanelFixture f;
        f.setRows({row(1, 'f', 0x400000, "A", 0xFFFF, "http://a.test"), "1|f|only|three",
                   row(1, 'f', 0x400000, "B", 0xFFFF, "http://b.test")});
        f.panel->Display_SL_News(0);
        // A malformed row sends the drawing back to the first row: B is never reached.
        for (int l = 0; l < NewsPanel::Lines; ++l) {
            QVERIFY(f.caption(l) != "B");
            QVERIFY(!f.caption(l).contains("only"));
        }
        QCOMPARE(f.caption(0), QStringLiteral("A"));
        // Every try wraps: 24 tries fill 12 lines (one for A, one for the bad row each).
        QCOMPARE(f.caption(11), QStringLiteral("A"));
        QCOMPARE(f.caption(12), QString());
    }

    // Most steps only move the lines; whatever changed in between must still show.
    void changesBetweenStepsShow() {
        PanelFixture f;
        f.setNewsRows(20);
        f.panel->Display_SL_News(1);
        QCOMPARE(f.caption(2), QStringLiteral("N2"));

        // A row's text and colours, under the same first row.
        f.d().SL_News_Dat[2] = row(1, 'f', 0x4000, "Changed", 0xFF, "http://n.test/c");
        f.panel->Display_SL_News(2);
        QCOMPARE(f.caption(2), QStringLiteral("Changed"));
        QCOMPARE(f.back(2), 0x00004000u);
        QCOMPARE(f.fore(2), 0x000000FFu);
        QCOMPARE(f.d().SL_News_Win[2].Link, QStringLiteral("http://n.test/c"));

        // The window's records cleared from outside come back at the next step.
        f.panel->Clear_SL_News_Win();
        f.panel->Display_SL_News(3);
        QCOMPARE(f.d().SL_News_Win[0].Caption, QStringLiteral("N0"));
        QCOMPARE(f.d().SL_News_Win[2].Caption, QStringLiteral("Changed"));

        // A shorter list under the same first row: the list's end comes up sooner.
        f.setNewsRows(3);
        f.panel->Display_SL_News(4);
        QCOMPARE(f.caption(2), QStringLiteral("N2"));
        QCOMPARE(f.caption(3), QStringLiteral("N0"));  // the empty row sends it back to the top
        for (int l = 0; l < NewsPanel::Lines; ++l) QCOMPARE(f.line(l)->y(), 12 + 17 * l);
    }

    // The panel draws the lines where the labels are, under the arrows.
    void panelPictureFollowsTheLines() {
        PanelFixture f;
        QStringList rows;
        for (int i = 0; i < 20; ++i)
            rows << row(1, 'f', i % 2 ? 0x4000 : 0x40, QStringLiteral("Row %1").arg(i), 0xFFFFFF,
                        QStringLiteral("http://n.test/%1").arg(i));
        f.setRows(rows);
        f.window->show();
        QWidget* pic = f.panel->widget();
        const auto colourAt = [&](int x, int y) {
            return Style::toBgr(pic->grab().toImage().pixelColor(x, y));
        };
        for (int offset : {1, 8, 15, 16, 17, 40}) {
            f.panel->Display_SL_News(offset);
            const QImage shot = pic->grab().toImage();
            for (int l = 1; l < 12; ++l) {  // the lines between the arrows
                const QLabel* line = f.line(l);
                const int y = line->y() + line->height() / 2;
                QCOMPARE(Style::toBgr(shot.pixelColor(170, y)), f.back(l));
                // Its caption is drawn: some pixel of the text's start is the text colour.
                bool text = false;
                for (int x = 0; x < 40 && !text; ++x)
                    for (int dy = -4; dy <= 4 && !text; ++dy)
                        text = Style::toBgr(shot.pixelColor(x, y + dy)) == 0x00FFFFFFu;
                QVERIFY2(text, qPrintable(QStringLiteral("offset %1, line %2").arg(offset).arg(l)));
            }
        }
        // Below the lines and the lower arrow, the panel's own colour.
        QCOMPARE(colourAt(170, pic->height() - 2), 0x00404040u);
        // The arrows lie above the first and last lines.
        const uint32_t underArrow = colourAt(88, 8);
        QVERIFY(underArrow != f.back(0));
        // A framed line (under the pointer) shows its box.
        f.panel->slNews_MouseMove(5);
        QCOMPARE(colourAt(0, f.line(5)->y() + 8), f.fore(5));
    }

    void captionsAndColours() {
        PanelFixture f;
        const QString divider = QString::fromLatin1(ScrollLabelDefs1::SponsorCloseDivider);
        QCOMPARE(divider.size(), 43);
        f.setRows({row(1, 'f', 0x400000, "A headline that runs well past the width", 0xFFFF,
                       "http://n.test/1"),
                   row(0, 't', 0x4000, "  Sponsor title  ", 0xFFFFFF, "http://ad.test/1"),
                   row(1, 'T', 0x4000, divider, 0xCCCCCC, "http://ad.test/1")});
        f.panel->Display_SL_News(0);
        QCOMPARE(f.line(0)->text(), QStringLiteral("A headline that runs wel"));
        QCOMPARE(f.line(0)->text().size(), 24);
        QCOMPARE(f.line(1)->text(), QStringLiteral("Sponsor title"));
        QCOMPARE(f.line(2)->text(), divider);  // whole, for a sponsor line
        QCOMPARE(f.back(0), 0x00400000u);
        QCOMPARE(f.fore(0), 0x0000FFFFu);
        QCOMPARE(f.back(1), 0x00004000u);
        QCOMPARE(f.fore(2), 0x00CCCCCCu);
        // A short news caption is padded to 24 characters.
        f.setRows({row(1, 'f', 0x400000, "Short", 0xFFFF, "http://n.test/1")});
        f.panel->Display_SL_News(0);
        QCOMPARE(f.line(0)->text(), QStringLiteral("Short").leftJustified(24));
    }

    void brighteningTable_data() {
        QTest::addColumn<int>("back");
        QTest::addColumn<int>("bright");
        QTest::newRow("news") << 0x00400000 << 0x00800000;
        QTest::newRow("teal") << 0x00404000 << 0x00808000;
        QTest::newRow("orange") << 0x0000CCFF << 0x0000FFFF;
        QTest::newRow("header") << 0x00000000 << 0x00404040;
        QTest::newRow("dark red") << 0x00000040 << 0x00000080;
        QTest::newRow("sponsor") << 0x00004000 << 0x00008000;
        QTest::newRow("other stays") << 0x00123456 << 0x00123456;
    }
    void brighteningTable() {
        QFETCH(int, back);
        QFETCH(int, bright);
        QCOMPARE(NewsPanel::brightened(back), bright);
    }

    void pointerOnASponsorLineBrightensItsLink() {
        PanelFixture f;
        QStringList rows;
        rows << row(1, 'f', 0x400000, "News", 0xFFFF, "http://n.test/1");
        for (const char* k : {"a", "b", "c", "d"})
            rows << row(1, 't', 0x4000, QStringLiteral("Ad %1").arg(k), 0xFFFFFF,
                        "http://ad.test/1");
        rows << row(1, 'f', 0, "Header", 0x808000, "http://portal.test/");
        f.setRows(rows);
        f.step();  // offset 1: rows 0.. on lines 0..
        QCOMPARE(f.back(2), 0x00004000u);

        sendMouse(f.line(2), QEvent::MouseMove);
        QCOMPARE(f.d().News_Scroll_Mode, 255);
        QCOMPARE(f.d().News_Hover_Line, 2);
        for (int l = 0; l < NewsPanel::Lines; ++l) {
            const bool ad = f.caption(l).startsWith("Ad ");
            const QString news = f.caption(l);
            if (ad)
                QCOMPARE(f.back(l), 0x00008000u);
            else if (news == "News")
                QCOMPARE(f.back(l), 0x00400000u);
            else if (news == "Header")
                QCOMPARE(f.back(l), 0x00000000u);
            QCOMPARE(f.line(l)->frameStyle() != int(QFrame::NoFrame), l == 2);
        }
        // Held: the offset does not move.
        const int offset = f.panel->News_Offset;
        f.step();
        f.step();
        QCOMPARE(f.panel->News_Offset, offset);

        // Off the lines: frames go at once, the brightening at the next step.
        f.panel->pointerOffLines();
        QCOMPARE(f.d().News_Scroll_Mode, 0);
        QCOMPARE(f.d().News_Hover_Line, -1);
        for (int l = 0; l < NewsPanel::Lines; ++l)
            QCOMPARE(f.line(l)->frameStyle(), int(QFrame::NoFrame));
        QCOMPARE(f.back(2), 0x00008000u);
        f.step();
        QCOMPARE(f.panel->News_Offset, offset + 1);
        for (int l = 0; l < NewsPanel::Lines; ++l)
            if (f.caption(l).startsWith("Ad ")) QCOMPARE(f.back(l), 0x00004000u);
    }

    void headerLinesShareTheirLink() {
        PanelFixture f;
        f.setRows({row(1, 'f', 0, "Feed 1", 0x808000, "http://portal.test/"),
                   row(1, 'f', 0x400000, "Item", 0xFFFF, "http://n.test/1"),
                   row(1, 'f', 0, "Feed 2", 0x808000, "http://portal.test/")});
        f.panel->Display_SL_News(0);
        f.panel->slNews_MouseMove(0);
        QCOMPARE(f.back(0), 0x00404040u);
        QCOMPARE(f.back(1), 0x00400000u);
        QCOMPARE(f.back(2), 0x00404040u);
    }

    void arrows() {
        PanelFixture f;
        f.setNewsRows(10);
        auto* dn = f.panel->widget()->findChild<ImageBox*>("imgNewsDN");
        auto* dnH = f.panel->widget()->findChild<ImageBox*>("imgNewsDN_H");
        auto* up = f.panel->widget()->findChild<ImageBox*>("imgNewsUP");
        auto* upH = f.panel->widget()->findChild<ImageBox*>("imgNewsUP_H");
        f.window->show();
        f.d().News_Hover_Line = 4;
        QTest::mousePress(dn, Qt::LeftButton);
        QVERIFY(dnH->isVisible());
        QCOMPARE(f.d().News_Scroll_Mode, 1);
        QCOMPARE(f.d().News_Hover_Line, -1);
        f.step();
        QCOMPARE(f.panel->News_Offset, 5);
        QTest::mouseRelease(dn, Qt::LeftButton);
        QVERIFY(dnH->isHidden());
        QCOMPARE(f.d().News_Scroll_Mode, 0);

        QTest::mousePress(up, Qt::RightButton);  // any button
        QVERIFY(upH->isVisible());
        QCOMPARE(f.d().News_Scroll_Mode, 2);
        f.step();
        QCOMPARE(f.panel->News_Offset, 0);
        QTest::mouseRelease(up, Qt::RightButton);
        QVERIFY(upH->isHidden());
        QCOMPARE(f.d().News_Scroll_Mode, 0);
    }

    void clicksOpenTheLineLink() {
        PanelFixture f;
        f.setRows({row(1, 'f', 0x400000, "Web", 0xFFFF, "  https://n.test/story?id=1  "),
                   row(1, 'f', 0x400000, "Local", 0xFFFF, "file:///etc/passwd"),
                   row(1, 'f', 0x400000, "Plain", 0xFFFF, "http://n.test/2")});
        f.window->show();
        // Before the first drawing a click does nothing.
        QTest::mouseClick(f.line(0), Qt::LeftButton);
        QVERIFY(f.tp.shell->opened.isEmpty());

        f.panel->Display_SL_News(0);
        QTest::mouseClick(f.line(0), Qt::LeftButton);
        QCOMPARE(f.tp.shell->opened, QList<QUrl>{QUrl("https://n.test/story?id=1")});
        // Only web addresses reach the browser.
        QTest::mouseClick(f.line(1), Qt::LeftButton);
        QCOMPARE(f.tp.shell->opened.size(), 1);
        // A double click opens the link as a click does.
        f.tp.shell->opened.clear();
        f.panel->slNews_DblClick(2);
        QCOMPARE(f.tp.shell->opened, QList<QUrl>{QUrl("http://n.test/2")});
        // A press on one line released elsewhere is no click.
        f.tp.shell->opened.clear();
        sendMouse(f.line(2), QEvent::MouseButtonPress);
        QMouseEvent outside(QEvent::MouseButtonRelease, QPointF(5, 300), QPointF(5, 300),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(f.line(2), &outside);
        QVERIFY(f.tp.shell->opened.isEmpty());
    }

    void rebuildPausesTheTick() {
        PanelFixture f;
        int pausedDuring = -1;
        f.pages.duringFetch = [&] { pausedDuring = f.paused - f.loaded; };
        f.panel->Update_SL_News_Dat();
        QCOMPARE(pausedDuring, 1);  // off while the pages load
        QCOMPARE(f.loaded, 1);
        QCOMPARE(f.paused, 1);
        QCOMPARE(f.pages.requested.size(), 4);
    }

    void panelGoneDuringARebuild() {
        PanelFixture f;
        f.pages.duringFetch = [&] { f.window.reset(); };  // the window closes while pages load
        f.d().Update_SL_News_Dat();
        QVERIFY(!f.d().rebuilding());
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TestNewsPanel t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_news_panel.moc"
