// The real program under a real X server (the test runs inside xvfb-run): keys typed through X
// as a member types them, the real voice heard on the null sink, and the program's end.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "SinkRecording.h"
#include "TimeBounds.h"
#include "platform/QtVoiceEngine.h"

namespace {

// Runs xdotool against the test's X server; its output, trimmed.
QString xdotool(const QStringList& args, bool* ok = nullptr) {
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    const bool done = p.waitForFinished(10000) && p.exitCode() == 0;
    if (ok) *ok = done;
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

// The real client, started in a folder of its own with the agreement accepted before. What it
// writes on stderr is kept line by line with the moment each line came in.
class Client {
public:
    explicit Client(const QMap<QString, QString>& extraEnv) {
        QFile marker(dir.filePath(QStringLiteral("CORVANE_LA.txt")));
        if (marker.open(QIODevice::WriteOnly))
            marker.write("Yes," +
                         QDate::currentDate().toString(QStringLiteral("MMddyy")).toLatin1());
        marker.close();
        QDir(dir.path()).mkdir(QStringLiteral("runtime"));
        QFile::setPermissions(dir.filePath(QStringLiteral("runtime")), QFileDevice::ReadOwner |
                                                                           QFileDevice::WriteOwner |
                                                                           QFileDevice::ExeOwner);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("CORVANE_VERBOSE"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("BROWSER"), QStringLiteral("true"));  // no real browser
        // A speech server of its own, started in its own runtime folder.
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.filePath(QStringLiteral("runtime")));
        env.insert(QStringLiteral("QT_LOGGING_RULES"),
                   QStringLiteral("corvane.platform.voice.debug=true\n"
                                  "corvane.platform.voice.info=true\n"
                                  "corvane.services.info=true"));
        for (auto it = extraEnv.begin(); it != extraEnv.end(); ++it)
            env.insert(it.key(), it.value());
        proc.setProcessEnvironment(env);
        proc.setWorkingDirectory(dir.path());
        clock.start();
        QObject::connect(&proc, &QProcess::readyReadStandardError, [this] {
            partial += proc.readAllStandardError();
            qsizetype nl;
            while ((nl = partial.indexOf('\n')) >= 0) {
                lines.append({clock.elapsed(), QString::fromLocal8Bit(partial.left(nl))});
                partial.remove(0, nl + 1);
            }
        });
        proc.start(QStringLiteral(CORVANE_BINARY_DIR "/src/app/corvane"), {});
    }
    ~Client() {
        if (proc.state() == QProcess::NotRunning) return;
        proc.kill();
        proc.waitForFinished(5000);
    }

    // The moment (on this client's clock) the first line containing text came in after from;
    // -1 when it did not come within ms.
    qint64 waitForLine(const QString& text, int ms, qint64 from = 0) {
        qint64 at = -1;
        return QTest::qWaitFor([&] { return (at = lineAt(text, from)) >= 0; }, ms) ? at : -1;
    }
    qint64 lineAt(const QString& text, qint64 from = 0) const {
        for (const auto& [t, line] : lines)
            if (t >= from && line.contains(text)) return t;
        return -1;
    }
    // The texts the voice was given from a moment on, in order (the blank test text left out).
    QStringList said(qint64 from) const {
        QStringList out;
        const QString mark = QStringLiteral("corvane.platform.voice: saying ");
        for (const auto& [t, line] : lines)
            if (t >= from && line.startsWith(mark) && !line.mid(mark.size()).trimmed().isEmpty())
                out << line.mid(mark.size());
        return out;
    }
    QString log() const {
        QStringList out;
        for (const auto& l : lines)
            out << QString::number(l.first) + QStringLiteral(" ") + l.second;
        return out.join(QLatin1Char('\n'));
    }

    // The newest visible top-level window of the client whose caption starts with caption;
    // empty when there is none. Each caption is read again: xdotool's own match by name also
    // finds the splash ("Corvane") for the main window.
    QString windowOf(const QString& caption) const {
        const QStringList ids = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                         QStringLiteral("--pid"), QString::number(proc.processId()),
                                         QStringLiteral("--name"), QLatin1Char('^') + caption})
                                    .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (auto it = ids.rbegin(); it != ids.rend(); ++it)
            if (xdotool({QStringLiteral("getwindowname"), *it}).startsWith(caption.trimmed()))
                return *it;
        return QString();
    }

    // That window raised and given the input focus, once it has settled: the same X window at
    // two looks a moment apart (a window gets a new X window while the start-up chain settles
    // and when it is put on top). Empty when that does not happen within ms.
    QString focusWindow(const QString& caption, int ms) const {
        QString id, last;
        const bool found = QTest::qWaitFor(
            [&] {
                id = windowOf(caption);
                const bool settled = !id.isEmpty() && id == last;
                last = id;
                if (!settled) {
                    QTest::qWait(300);
                    return false;
                }
                // Raised too: without a window manager nothing else brings it to the front.
                bool ok = false;
                xdotool({QStringLiteral("windowraise"), id}, &ok);
                if (ok) xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), id}, &ok);
                return ok;
            },
            ms);
        return found ? id : QString();
    }

    // Clicks a point of a settled window (window coordinates) once that window is the one under
    // the pointer there. False when it could not be reached.
    bool clickAt(const QString& caption, int x, int y) const {
        const QString id = focusWindow(caption, 20000);
        if (id.isEmpty()) return false;
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), id, QString::number(x),
                 QString::number(y)});
        if (!xdotool({QStringLiteral("getmouselocation"), QStringLiteral("--shell")})
                 .split(QLatin1Char('\n'))
                 .contains(QStringLiteral("WINDOW=") + id))
            return false;
        xdotool({QStringLiteral("click"), QStringLiteral("1")});
        return true;
    }

    // The program's end: the main window's Exit shows the exit advert and closes the main
    // window; the advert's Close ends the program. Returns how long the program took to end
    // after the Close: -1 when it did not end within ms, -2 when the main window did not go on
    // Exit, -3 when the advert's Close could not be reached.
    qint64 exitThroughTheAdvert(int ms) {
        const QString main = QStringLiteral("Corvane Vr");
        if (!clickAt(main, 492, 452)) return -2;  // Exit
        if (!QTest::qWaitFor([&] { return windowOf(main).isEmpty(); }, 20000)) return -2;
        QElapsedTimer t;
        t.start();
        if (!clickAt(QStringLiteral(" Thank you"), 304, 428)) return -3;  // Close
        if (!proc.waitForFinished(ms)) return -1;
        return t.elapsed();
    }

    QTemporaryDir dir;
    QProcess proc;

private:
    QElapsedTimer clock;
    QByteArray partial;
    QList<std::pair<qint64, QString>> lines;
};

}  // namespace

class TstXClient : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void quickReadModeKeysAreHeardInOrder();
    void endsWhileTheSpeechServerHangs();
};

void TstXClient::initTestCase() {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) QSKIP("no X server (run under xvfb-run)");
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        QSKIP("xdotool is not installed");
}

// A member walking the read mode presses the next key while the voice still speaks the last
// one: the earlier text is cut off and the later one is heard, last and alone.
void TstXClient::quickReadModeKeysAreHeardInOrder() {
    QString why;
    if (!sinkReachable(&why)) QSKIP(qPrintable(why));
    Client c({});
    QVERIFY(c.dir.isValid());
    // Slow is logged; only a voice that never comes up fails.
    const qint64 ready = c.waitForLine(QStringLiteral("the speech voice"), TimeBounds::SlowNeverMs);
    qInfo("the voice reported %lld ms after the start", ready);
    QVERIFY2(c.lineAt(QStringLiteral("speech voice is ready")) >= 0, qPrintable(c.log()));
    QVERIFY2(!c.focusWindow(QStringLiteral("Corvane Vr"), 20000).isEmpty(), qPrintable(c.log()));

    SinkRecording rec(QStringLiteral("xclient-monitor.wav"));
    QVERIFY(rec.start());
    // F1: the news section's help, a long text.
    const qint64 f1 = rec.now();
    xdotool({QStringLiteral("key"), QStringLiteral("F1")});
    const QString newsHelp = QStringLiteral("Read Mode, News");
    QVERIFY2(c.waitForLine(newsHelp, 10000) >= 0, qPrintable(c.log()));
    QTest::qWait(1500);  // well into it
    // F1 and F2, 20 ms apart: the signals section's help (long), then "No current Signal"
    // (short), both asked for before the voice can have settled from the first stop.
    const qint64 keys = rec.now();
    const qint64 helpSaid = c.lineAt(newsHelp);
    xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("20"),
             QStringLiteral("F1"), QStringLiteral("F2")});
    const QString noSignal = QStringLiteral("No current Signal");
    const qint64 saidAt = c.waitForLine(noSignal, 10000, helpSaid);
    QVERIFY2(saidAt >= 0, qPrintable(c.log()));
    const qint64 shortText = rec.now();
    // Long enough for the signals help to be heard, had it been queued behind.
    QTest::qWait(9000);
    const qint64 end = rec.now();
    QVERIFY(rec.stop());

    const QStringList said = c.said(helpSaid);
    qInfo("the voice was given, from the first F1 on: %s",
          qPrintable(said.join(QStringLiteral(" | "))));
    qInfo("loudness /1000 per 100 ms from the first F1: %s", qPrintable(rec.envelope(f1, end)));
    QVERIFY2(said.first().startsWith(newsHelp), qPrintable(c.log()));
    QVERIFY2(said.last() == noSignal, qPrintable(c.log()));
    QVERIFY2(!said.mid(said.indexOf(noSignal))
                  .join(QString())
                  .contains(QStringLiteral("Read Mode, Signals")),
             qPrintable(c.log()));
    // Heard: the news help before the keys, the short text after them, and then silence where
    // the signals help would be.
    QVERIFY(rec.peak(f1, keys) > 1000);
    QVERIFY(rec.peak(keys, shortText + 4000) > 1000);
    const int after = rec.peak(shortText + 4500, end);
    qInfo("peak from 4.5 s after the short text on: %d", after);
    QVERIFY(after < 200);
}

// speech-dispatcher that takes the connection and never answers: the voice is never set up,
// and the program still ends promptly when the member closes it.
void TstXClient::endsWhileTheSpeechServerHangs() {
    QTemporaryDir socketDir;
    QVERIFY(socketDir.isValid());
    QLocalServer silent;
    QVERIFY(silent.listen(socketDir.filePath(QStringLiteral("speechd.sock"))));
    int connections = 0;
    connect(&silent, &QLocalServer::newConnection, this, [&] {
        while (QLocalSocket* s = silent.nextPendingConnection()) {
            s->setParent(&silent);  // held open, never answered
            ++connections;
        }
    });
    Client c({{QStringLiteral("SPEECHD_ADDRESS"),
               QStringLiteral("unix_socket:") + silent.fullServerName()}});
    QVERIFY(QTest::qWaitFor([&] { return connections > 0; }, 30000));
    QVERIFY2(!c.focusWindow(QStringLiteral("Corvane Vr"), 30000).isEmpty(), qPrintable(c.log()));
    // Still no voice: the engine is stuck in its set-up.
    QTest::qWait(500);
    QCOMPARE(c.lineAt(QStringLiteral("the speech voice")), qint64(-1));

    const qint64 ms = c.exitThroughTheAdvert(60000);
    qInfo("the program ended %lld ms after the advert's Close", ms);
    QVERIFY2(ms >= 0, qPrintable(c.log()));
    QCOMPARE(c.proc.exitStatus(), QProcess::NormalExit);
    QCOMPARE(c.proc.exitCode(), 0);
    QVERIFY2(c.lineAt(QStringLiteral("left behind")) >= 0, qPrintable(c.log()));
    // The release's own bound, with room for the rest of the shut-down (WebEngine's among it
    // took 6 s with twice as many busy loops as cores).
    QVERIFY(ms < QtVoiceEngine::ReleaseWaitMs + 15000);
}

QTEST_MAIN(TstXClient)
#include "tst_e2e_xclient.moc"
