// The options window over the settings table: the rows it draws at each scroll position, the
// member's clicks on YES and NO, a list choice, the speaker, and what reaches corvane.ini after
// Close versus after a title-bar close; a settings file that cannot be written; the launcher.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include "MainWindowProbe.h"
#include "ServicesFixture.h"
#include "TestPlatform.h"
#include "app/Application.h"
#include "member/SorrelDefs1.h"
#include "platform/FormRegistry.h"
#include "platform/ImageBox.h"
#include "platform/PortReader.h"
#include "platform/Style.h"
#include "platform/WindowZOrder.h"
#include "services/AppContext.h"
#include "services/Helpers.h"
#include "services/JXParseTagDefs1.h"
#include "services/Settings.h"
#include "services/SpeechVoice.h"
#include "services/TextUtil.h"
#include "windows/WindowsSubsystem.h"
#include "windows/frmOptions.h"

namespace {

// The shared services and the secondary windows, wired as the application object wires them,
// with the settings file in a folder of the test's own.
struct OptionsClient : ServicesFixture {
    // Members are built in declaration order, so `member` exists before `windows` receives it.
    SorrelDefs1 member;
    // Given the fixture's context and the member, so the secondary windows share its settings,
    // sound player and form registry.
    WindowsSubsystem windows{ctx, member};

    // Start-up as the main window does it: names, defaults, file, flags.
    explicit OptionsClient(const QString& iniPath, const QByteArray* contents = nullptr) {
        // The optional bytes are written before any loading so Load_Options reads them. The order
        // of the calls follows start-up: sound names and default records first, then the file,
        // then the flags derived from the records.
        settings.fileName = iniPath;
        if (contents) {
            QFile f(iniPath);
            f.open(QIODevice::WriteOnly);
            f.write(*contents);
        }
        settings.Init_Alarm_Sound_Files();
        settings.Init_Options();
        settings.Load_Options();
        settings.Apply_Options();
    }
    // Forms are destroyed in this body, before the members and the ServicesFixture base, so no
    // window outlives the settings it edits.
    ~OptionsClient() { forms.destroyAll(); }

    // Shows the options window, creating it on first use.
    frmOptions* open() { return static_cast<frmOptions*>(forms.show(FormId::frmOptions)); }
    // Null when the window is not loaded, for example after a title-bar close.
    frmOptions* loaded() const { return forms.formAs<frmOptions>(FormId::frmOptions); }
};

// A missing or unreadable file gives "<no file>", so a comparison can tell it apart from an empty
// file.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no file>");
}

// One row as the member sees it: the bar (caption, ground, border, alignment) and the row's
// other controls that are shown ("YES*" filled, "YES" hollow).
QString rowLook(frmOptions* w, int r) {
    // A row is rendered as "caption|ground|frame|alignment", followed by each visible control. For
    // example, the default second row reads "Screen Blinking|blue|flat|left YES NO*".
    QLabel* bar = w->lblOpt[r];
    // Only 0 and 0x400000 have names; any other ground appears as hex digits, which makes an
    // unexpected colour visible in a failing comparison.
    const quint32 ground = Style::toBgr(bar->palette().color(QPalette::Window));
    QString look = QStringLiteral("%1|%2|%3|%4")
                       .arg(bar->text(),
                            ground == 0          ? QStringLiteral("black")
                            : ground == 0x400000 ? QStringLiteral("blue")
                                                 : QString::number(ground, 16),
                            bar->frameShape() == QFrame::NoFrame ? QStringLiteral("flat")
                                                                 : QStringLiteral("border"),
                            (bar->alignment() & Qt::AlignHCenter) ? QStringLiteral("centre")
                                                                  : QStringLiteral("left"));
    auto choice = [&](QLabel* l) {
        if (!l->isVisibleTo(w)) return;
        // A shown YES or NO must be either filled (background, no frame) or hollow (frame, no
        // background). Any other mix fails with the label's text as the message.
        const bool filled = l->autoFillBackground() && l->frameShape() == QFrame::NoFrame;
        const bool hollow = !l->autoFillBackground() && l->frameShape() != QFrame::NoFrame;
        QVERIFY2(filled || hollow, qPrintable(l->text()));
        look += QLatin1Char(' ') + l->text() + (filled ? QStringLiteral("*") : QString());
    };
    choice(w->lblYesOpt[r]);
    choice(w->lblNoOpt[r]);
    // A list is rendered with all its entries and the current index, which is -1 when nothing is
    // selected.
    if (w->cbxOpt[r]->isVisibleTo(w)) {
        QStringList items;
        for (int k = 0; k < w->cbxOpt[r]->count(); ++k) items << w->cbxOpt[r]->itemText(k);
        look += QStringLiteral(" list(%1)@%2")
                    .arg(items.join(QLatin1Char('|')))
                    .arg(w->cbxOpt[r]->currentIndex());
    }
    if (w->imgSpeaker[r]->isVisibleTo(w)) look += QStringLiteral(" speaker");
    if (w->txtOpt[r]->isVisibleTo(w)) look += QStringLiteral(" text(%1)").arg(w->txtOpt[r]->text());
    return look;
}

// A bar with no record: no caption, black, bordered and left aligned.
const QString EmptyBar = QStringLiteral("|black|border|left");
const QString SoundList =
    QStringLiteral("list([Default 1:CooCoo]|[2:Synthetic]|[3:Chime]|[4:Big Chime])");

// The member picks entry n of a list with the mouse, in its open list.
void chooseFromList(QComboBox* box, int n) {
    // The member's path is followed: the popup opens, the centre of entry n is clicked in the
    // view, and the test waits until the popup has closed again.
    box->showPopup();
    QAbstractItemView* view = box->view();
    QTRY_VERIFY(view->isVisible());
    const QRect item = view->visualRect(view->model()->index(n, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
    QTRY_VERIFY(!view->isVisible());
}

// A double click as the window system delivers it: press, release, press, double click,
// release.
void doubleClick(QWidget* target) {
    QWidget* top = target->window();
    // Sending the double click to the top-level window handle, at the target's centre mapped into
    // that window, makes it arrive through window-system delivery as the full press/release
    // sequence.
    QTest::mouseDClick(top->windowHandle(), Qt::LeftButton, {},
                       target->mapTo(top, target->rect().center()));
}

// Makes a file unchangeable even for root (the tests run as root, which ignores permissions).
class ImmutableFile {
public:
    // `ok` records whether the immutable flag was set, and the destructor clears the flag only in
    // that case.
    explicit ImmutableFile(const QString& path) : path(QFile::encodeName(path)) { ok = set(true); }
    ~ImmutableFile() {
        if (ok) set(false);
    }
    bool ok = false;

private:
    bool set(bool on) {
        // The flag ioctls work on a descriptor opened for reading.
        const int fd = ::open(path.constData(), O_RDONLY);
        if (fd < 0) return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            // Only the immutable bit changes; every other flag the file has is written back
            // unchanged.
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return done;
    }
    QByteArray path;
};

}  // namespace

class TstOptions : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // The path is inside the test's own temporary folder, which the constructor of QTemporaryDir
    // creates.
    QString ini() const { return dir.filePath(QStringLiteral("corvane.ini")); }

private slots:
    void init() {
        // Both a file and a folder at this path are removed, because fileNotWritable may leave
        // either one.
        QFile::remove(ini());
        QDir(ini()).removeRecursively();
    }

    // What the grid shows for a settings file at a scroll position.
    void rowsDrawn_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("scroll");
        QTest::addColumn<QStringList>("rows");

        // One entry per grid row, nine in all. Here the five default records fill rows 0 to 4 and
        // empty bars fill the rest.
        const QStringList defaults{QStringLiteral("Accessibility|black|border|centre"),
                                   QStringLiteral("Screen Blinking|blue|flat|left YES NO*"),
                                   QStringLiteral("Talking Alerts|blue|flat|left YES NO*"),
                                   QStringLiteral("Set Alarm|black|border|centre"),
                                   QStringLiteral("Alarm Sound|blue|border|left ") + SoundList +
                                       QStringLiteral("@0 speaker"),
                                   EmptyBar,
                                   EmptyBar,
                                   EmptyBar,
                                   EmptyBar};
        QTest::newRow("no file, top") << QByteArray() << 0 << defaults;
        // At scroll position 1 the grid starts at the second record: records 1 to 4, then five
        // empty bars.
        QTest::newRow("position 1: four records, five empty bars")
            << QByteArray() << 1
            << (defaults.mid(1, 4) + QStringList{EmptyBar, EmptyBar, EmptyBar, EmptyBar, EmptyBar});
        const QStringList nineEmpty(9, EmptyBar);
        // At position 5 or beyond there are no records left to draw, so every row is an empty bar.
        QTest::newRow("position 5: nine empty bars") << QByteArray() << 5 << nineEmpty;
        QTest::newRow("position 100") << QByteArray() << 100 << nineEmpty;

        // These files show the rules by example. "#Screen Blinking=1.5" draws NO filled, while
        // "#Talking Alerts=3" draws YES filled. "@Alarm Sound=3" selects list index 3,
        // "[3:Chime]"'s neighbour "[4:Big Chime]".
        QTest::newRow("1.5 is even, 3 is odd, a list value of 3")
            << QByteArray(
                   "[Accessibility]\r\n#Screen Blinking=1.5\r\n#Talking Alerts=3\r\n"
                   "[Set Alarm]\r\n@Alarm Sound=3\r\n")
            << 0
            << QStringList{defaults[0],
                           QStringLiteral("Screen Blinking|blue|flat|left YES NO*"),
                           QStringLiteral("Talking Alerts|blue|flat|left YES* NO"),
                           defaults[3],
                           QStringLiteral("Alarm Sound|blue|border|left ") + SoundList +
                               QStringLiteral("@3 speaker"),
                           EmptyBar,
                           EmptyBar,
                           EmptyBar,
                           EmptyBar};
        // A record whose prefix is "@" shows a list, "$" shows a text box, and a bracketed name
        // shows a centred header, even a blank one. "@Volume" gets a one-entry list holding "N/A".
        // An alarm value of 7 selects no entry, so the index is -1.
        QTest::newRow("other list name, text row, blank header, value naming no sound")
            << QByteArray(
                   "@Volume=0\r\n$Nickname=Sam\r\n[   ]\r\n@Alarm Sound=7\r\n"
                   "#Screen Blinking=\r\n")
            << 0
            << QStringList{QStringLiteral("Volume|blue|border|left list(N/A)@0 speaker"),
                           QStringLiteral("Nickname|blue|flat|left text()"),
                           QStringLiteral("|black|border|centre"),
                           QStringLiteral("Alarm Sound|blue|border|left ") + SoundList +
                               QStringLiteral("@-1 speaker"),
                           QStringLiteral("Screen Blinking|blue|flat|left YES NO*"),
                           EmptyBar,
                           EmptyBar,
                           EmptyBar,
                           EmptyBar};
    }
    void rowsDrawn() {
        QFETCH(QByteArray, file);
        QFETCH(int, scroll);
        QFETCH(QStringList, rows);
        // An empty byte array means no file is written, so Load_Options starts from the defaults.
        OptionsClient c(ini(), file.isEmpty() ? nullptr : &file);
        frmOptions* w = c.open();
        QVERIFY(w);
        // Setting the scroll bar directly is enough to redraw the rows; the checks below read them
        // straight after.
        w->vsbOpt->setValue(scroll);
        QStringList shown;
        for (int r = 0; r < frmOptions::Rows; ++r) shown << rowLook(w, r);
        QCOMPARE(shown, rows);
    }

    // The member's edits, then Close or the title bar: the table, the flags and the file bytes.
    void editThenClose_data() {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<bool>("titleBar");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("record4");
        QTest::addColumn<QList<int>>("flags");  // blinking, talking, sound

        // After start-up the file exists but is empty, so a title-bar close leaves it that way.
        const QByteArray none;  // Load_Options left an empty file
        QTest::newRow("nothing, Close writes the defaults")
            << QStringList{} << false
            << QByteArray(
                   "[Accessibility]\r\n#Screen Blinking=0\r\n#Talking Alerts=0\r\n"
                   "[Set Alarm]\r\n@Alarm Sound=0\r\n")
            << QString("0") << QList<int>{0, 0, 0};
        QTest::newRow("YES of Screen Blinking, Close")
            << QStringList{"yes 1"} << false
            << QByteArray(
                   "[Accessibility]\r\n#Screen Blinking=1\r\n#Talking Alerts=0\r\n"
                   "[Set Alarm]\r\n@Alarm Sound=0\r\n")
            << QString("0") << QList<int>{1, 0, 0};
        // A title-bar close writes nothing and leaves the flags as they were loaded, even though
        // the YES was clicked.
        QTest::newRow("YES of Screen Blinking, title bar")
            << QStringList{"yes 1"} << true << none << QString("0") << QList<int>{0, 0, 0};
        QTest::newRow("YES then NO of Talking Alerts, Close")
            << QStringList{"yes 2", "no 2"} << false
            << QByteArray(
                   "[Accessibility]\r\n#Screen Blinking=0\r\n#Talking Alerts=0\r\n"
                   "[Set Alarm]\r\n@Alarm Sound=0\r\n")
            << QString("0") << QList<int>{0, 0, 0};
        QTest::newRow("[3:Chime], Close")
            << QStringList{"list 4 2"} << false
            << QByteArray(
                   "[Accessibility]\r\n#Screen Blinking=0\r\n#Talking Alerts=0\r\n"
                   "[Set Alarm]\r\n@Alarm Sound=2\r\n")
            << QString("2") << QList<int>{0, 0, 2};
        // The choice reaches the alarm at once; nothing else is applied or saved.
        QTest::newRow("[3:Chime] and YES, title bar")
            << QStringList{"list 4 2", "yes 2"} << true << none << QString("2")
            << QList<int>{0, 0, 2};
        // After scrolling by one, grid row 0 holds Screen Blinking and row 3 holds Alarm Sound, so
        // the row numbers in the clicks refer to shifted records.
        QTest::newRow("scrolled to 1: YES in the top row is Screen Blinking")
            << QStringList{"scroll 1", "yes 0", "list 3 3"} << false
            << QByteArray(
                   "[Accessibility]\r\n#Screen Blinking=1\r\n#Talking Alerts=0\r\n"
                   "[Set Alarm]\r\n@Alarm Sound=3\r\n")
            << QString("3") << QList<int>{1, 0, 3};
    }
    void editThenClose() {
        QFETCH(QStringList, clicks);
        QFETCH(bool, titleBar);
        QFETCH(QByteArray, file);
        QFETCH(QString, record4);
        QFETCH(QList<int>, flags);

        OptionsClient c(ini());
        // Load_Options created the file at start-up and left it empty.
        QCOMPARE(fileBytes(ini()), QByteArray());  // created empty at start-up
        QPointer<frmOptions> w = c.open();
        QVERIFY(w);
        for (const QString& click : clicks) {
            // Each step reads "kind row" or "list row entry"; for example, "list 4 2" picks entry
            // 2 of row 4's list.
            const QStringList a = click.split(QLatin1Char(' '));
            const int r = a.value(1).toInt();
            if (a[0] == QLatin1String("yes")) QTest::mouseClick(w->lblYesOpt[r], Qt::LeftButton);
            if (a[0] == QLatin1String("no")) QTest::mouseClick(w->lblNoOpt[r], Qt::LeftButton);
            if (a[0] == QLatin1String("list")) chooseFromList(w->cbxOpt[r], a.value(2).toInt());
            if (a[0] == QLatin1String("scroll")) w->vsbOpt->setValue(r);
        }
        // Nothing is written before the window closes.
        QCOMPARE(fileBytes(ini()), QByteArray());

        // A title-bar close unloads the window: the registry lets go at once, and the object is
        // deleted later, which is why the QTRY wait is needed.
        if (titleBar) {
            w->close();
            QVERIFY(!c.loaded());
            QTRY_VERIFY(!w);
        } else {
            QTest::mouseClick(w->cmdClose, Qt::LeftButton);
            QVERIFY(w && !w->isVisible());
            QCOMPARE(c.loaded(), w.data());  // hidden, not unloaded
        }
        QCOMPARE(fileBytes(ini()), file);
        // Record values are stored padded with blanks, so they are trimmed before the comparison.
        QCOMPARE(TextUtil::trimBlanks(c.settings.Options[4].Value), record4);
        QCOMPARE((QList<int>{c.settings.Opt_Screen_Blinking, c.settings.Opt_Talking_Alerts,
                             c.settings.Opt_Alarm_Sound}),
                 flags);
    }

    // A YES click draws the row again at once: filled and hollow swap.
    void yesNoRedrawn() {
        OptionsClient c(ini());
        frmOptions* w = c.open();
        QTest::mouseClick(w->lblYesOpt[2], Qt::LeftButton);
        QCOMPARE(rowLook(w, 2), QStringLiteral("Talking Alerts|blue|flat|left YES* NO"));
        // The record's value is padded to 16 characters.
        QCOMPARE(c.settings.Options[2].Value, QStringLiteral("1").leftJustified(16));
        // A double click is one click here: the second press is no click of its own.
        doubleClick(w->lblNoOpt[2]);
        // Only the NO click took effect: YES is hollow again and NO is filled.
        QCOMPARE(rowLook(w, 2), QStringLiteral("Talking Alerts|blue|flat|left YES NO*"));
    }

    // The speaker against the recording sound player.
    void speaker_data() {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QStringList>("presses");  // "click" or "double"
        QTest::addColumn<QStringList>("played");
        QTest::addColumn<int>("stops");
        QTest::addColumn<bool>("playing");

        // Entry 0 plays coo-coo.wav, entry 2 plays bell.wav and entry 3 plays big-bell.wav.
        // `stops` counts calls to the player's stop.
        QTest::newRow("twice: starts, stops")
            << 0 << QStringList{"click", "click"} << QStringList{"coo-coo.wav"} << 1 << false;
        // Once, and the sound ends by itself: the next click only stops, silently; the one
        // after plays again.
        QTest::newRow("ended by itself, then twice")
            << 2 << QStringList{"click", "click", "click"} << QStringList{"bell.wav", "bell.wav"}
            << 1 << true;
        // A double click acts as one click plus one more: the first press starts the sound and the
        // later one stops it.
        QTest::newRow("double click: a click and one more")
            << 3 << QStringList{"double"} << QStringList{"big-bell.wav"} << 1 << false;
    }
    void speaker() {
        QFETCH(int, entry);
        QFETCH(QStringList, presses);
        QFETCH(QStringList, played);
        QFETCH(int, stops);
        QFETCH(bool, playing);

        OptionsClient c(ini());
        frmOptions* w = c.open();
        if (entry != 0) chooseFromList(w->cbxOpt[4], entry);
        ImageBox* speaker = w->imgSpeaker[4];
        QVERIFY(speaker->isVisibleTo(w));
        // The speaker's cursor has its hot spot at (12, 1).
        QCOMPARE(speaker->cursor().hotSpot(), QPoint(12, 1));
        for (const QString& p : presses) {
            if (p == QLatin1String("double"))
                doubleClick(speaker);
            else
                QTest::mouseClick(speaker, Qt::LeftButton);
        }
        // The recording player lists every file it was asked to play, in order.
        QCOMPARE(c.tp.sound->played, played);
        QCOMPARE(c.tp.sound->stops, stops);
        QCOMPARE(w->Sound_Playing, playing);
    }

    // A list value that names no sound selects nothing; the preview then plays what an alert
    // would play, the first sound, and the record keeps its value until the member chooses.
    void listValueNamingNoSound() {
        const QByteArray file(
            "[Accessibility]\r\n#Screen Blinking=0\r\n#Talking Alerts=0\r\n"
            "[Set Alarm]\r\n@Alarm Sound=7\r\n");
        OptionsClient c(ini(), &file);
        // With no sound matching 7, the alarm falls back to the first file.
        QCOMPARE(c.settings.alarmSoundFile(), QStringLiteral("coo-coo.wav"));
        frmOptions* w = c.open();
        // The list selects nothing, yet the record keeps its value of 7.
        QCOMPARE(w->cbxOpt[4]->currentIndex(), -1);
        QCOMPARE(TextUtil::trimBlanks(c.settings.Options[4].Value), QStringLiteral("7"));
        QTest::mouseClick(w->imgSpeaker[4], Qt::LeftButton);
        QCOMPARE(c.tp.sound->played, QStringList{"coo-coo.wav"});
        // Choosing an entry writes its index into the record and the flag at once, without waiting
        // for Close.
        chooseFromList(w->cbxOpt[4], 1);
        QCOMPARE(TextUtil::trimBlanks(c.settings.Options[4].Value), QStringLiteral("1"));
        QCOMPARE(int(c.settings.Opt_Alarm_Sound), 1);
    }

    // A settings file that cannot be written: the window closes as usual, the old file stays
    // whole, and the member is told once, without a modal box.
    void fileNotWritable_data() {
        QTest::addColumn<bool>("folder");
        QTest::newRow("a folder in the file's place") << true;
        QTest::newRow("an unchangeable file") << false;
    }
    void fileNotWritable() {
        QFETCH(bool, folder);
        const QByteArray old(
            "[Accessibility]\r\n#Screen Blinking=0\r\n#Talking Alerts=0\r\n"
            "[Set Alarm]\r\n@Alarm Sound=1\r\n");
        std::unique_ptr<OptionsClient> c;
        std::unique_ptr<ImmutableFile> lock;
        if (folder) {
            // A folder made at the file's path means the save cannot write a file there.
            QVERIFY(QDir().mkpath(ini()));
            c = std::make_unique<OptionsClient>(ini());
        } else {
            c = std::make_unique<OptionsClient>(ini(), &old);
            lock = std::make_unique<ImmutableFile>(ini());
            // The test is skipped rather than failed when the file system cannot set the flag.
            if (!lock->ok) QSKIP("this file system cannot make a file unchangeable");
        }
        frmOptions* w = c->open();
        QTest::mouseClick(w->lblYesOpt[1], Qt::LeftButton);
        QTest::mouseClick(w->cmdClose, Qt::LeftButton);

        QVERIFY(!w->isVisible());
        // The failed save does not stop the choice from being applied, and the old file or folder
        // stays exactly as it was.
        QCOMPARE(int(c->settings.Opt_Screen_Blinking), 1);  // applied all the same
        if (folder)
            QVERIFY(QFileInfo(ini()).isDir());
        else
            QCOMPARE(fileBytes(ini()), old);
        QMessageBox* notice = w->notSavedNotice();
        QVERIFY(notice);
        QVERIFY(notice->isVisible());
        // The notice must not block the member: it is neither modal nor application modal.
        QVERIFY(!notice->isModal());
        QCOMPARE(notice->windowModality(), Qt::NonModal);
        QVERIFY(notice->text().contains(QStringLiteral("could not be saved")));

        // Closed again while the notice is still open: still one notice.
        c->open();
        // Showing the window and closing it again while the notice is open must reuse the same
        // notice rather than add a second visible one.
        QTest::mouseClick(w->cmdClose, Qt::LeftButton);
        QCOMPARE(w->notSavedNotice(), notice);
        int notices = 0;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (qobject_cast<QMessageBox*>(top) && top->isVisible()) ++notices;
        QCOMPARE(notices, 1);
        notice->close();
        // Once the notice has closed, the window stops pointing at it.
        QTRY_VERIFY(!w->notSavedNotice());

        // Writable again: the next Close saves and tells nothing.
        lock.reset();
        // Clearing the flag, or removing the folder, makes the path writable again, so the next
        // Close saves without a notice.
        if (folder) QVERIFY(QDir(ini()).removeRecursively());
        c->open();
        QTest::mouseClick(w->cmdClose, Qt::LeftButton);
        QVERIFY(!w->notSavedNotice());
        QVERIFY(fileBytes(ini()).contains("#Screen Blinking=1\r\n"));
    }

    // The main window's options button: on top when opened; Close hides and keeps the state,
    // the title bar unloads and the next opening starts afresh.
    void launcher() {
        // The full Application reads corvane.ini from the current folder, not from this test's
        // temporary folder, so any leftover file there is removed first.
        QFile::remove(QStringLiteral("corvane.ini"));
        TestPlatform tp;
        Application app(tp.make());
        auto* main = app.forms().loadAs<frmMainlayout>(FormId::frmMainlayout);
        main->show();
        // `ui(main)` gives access to the main window's controls.
        QTest::mouseClick(ui(main).cmdOptions, Qt::LeftButton);
        QPointer<frmOptions> w = app.forms().formAs<frmOptions>(FormId::frmOptions);
        QVERIFY(w && w->isVisible());
        // The window opens topmost, sized 507 by 310.
        QVERIFY(WindowZOrder::isTopmost(w));
        QCOMPARE(w->windowTitle(), QStringLiteral("Corvane - Options"));
        QCOMPARE(w->size(), QSize(507, 310));

        // After scrolling by one, row 3 holds Alarm Sound, so the click starts a preview.
        w->vsbOpt->setValue(1);
        QTest::mouseClick(w->imgSpeaker[3], Qt::LeftButton);
        QVERIFY(w->Sound_Playing);
        QTest::mouseClick(w->cmdClose, Qt::LeftButton);
        QVERIFY(!w->isVisible());
        // Close saved the records, still at their defaults, while the sound kept playing.
        QCOMPARE(fileBytes(QStringLiteral("corvane.ini")),
                 QByteArray("[Accessibility]\r\n#Screen Blinking=0\r\n#Talking Alerts=0\r\n"
                            "[Set Alarm]\r\n@Alarm Sound=0\r\n"));

        QTest::mouseClick(ui(main).cmdOptions, Qt::LeftButton);
        // Reopening after Close reuses the same window, with its scroll position and playing state
        // intact.
        QCOMPARE(app.forms().formAs<frmOptions>(FormId::frmOptions), w.data());
        QVERIFY(w->isVisible() && WindowZOrder::isTopmost(w));
        QCOMPARE(w->vsbOpt->value(), 1);
        QVERIFY(w->Sound_Playing);

        // After a title-bar close the next opening builds a new window, at scroll 0 with no sound
        // playing.
        w->close();
        QTRY_VERIFY(!w);
        QTest::mouseClick(ui(main).cmdOptions, Qt::LeftButton);
        w = app.forms().formAs<frmOptions>(FormId::frmOptions);
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->vsbOpt->value(), 0);
        QVERIFY(!w->Sound_Playing);
    }
};

int main(int argc, char** argv) {
    // As in the other test programs, shared OpenGL contexts must be set before the QApplication
    // exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TstOptions t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_options.moc"
