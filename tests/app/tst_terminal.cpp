// What the real program prints on its terminal: nothing but warnings by default (no info or
// debug lines of ours, no WebEngine start-up report, no Chromium log), and the detail when asked.
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "TimeBounds.h"

namespace {

// Runs the client until its stderr holds every awaited line (bounded) and returns what it wrote
// there. The start builds a web engine and a speech engine: seconds on a busy machine, so its
// time is logged and only a start that never ends fails.
QString runClient(const QMap<QString, QString>& extraEnv, const QStringList& awaited) {
    QTemporaryDir dir;
    QFile marker(dir.filePath(QStringLiteral("CORVANE_LA.txt")));
    if (marker.open(QIODevice::WriteOnly))
        marker.write("Yes," + QDate::currentDate().toString(QStringLiteral("MMddyy")).toLatin1());
    marker.close();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"CORVANE_VERBOSE", "QT_LOGGING_RULES", "QTWEBENGINE_CHROMIUM_FLAGS"})
        env.remove(QString::fromLatin1(name));
    for (auto it = extraEnv.begin(); it != extraEnv.end(); ++it) env.insert(it.key(), it.value());
    QProcess p;
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(dir.path());
    QElapsedTimer t;
    t.start();
    p.start(QStringLiteral(CORVANE_BINARY_DIR "/src/app/corvane"), {});
    if (!p.waitForStarted(TimeBounds::NeverMs)) return QStringLiteral("<did not start>");
    QByteArray err;
    QObject::connect(&p, &QProcess::readyReadStandardError,
                     [&] { err += p.readAllStandardError(); });
    const bool up = QTest::qWaitFor(
        [&] {
            for (const QString& line : awaited)
                if (!err.contains(line.toLatin1())) return false;
            return true;
        },
        TimeBounds::SlowNeverMs);
    if (up) qInfo("start-up reported after %lld ms", t.elapsed());
    // Not awaited: lines the client writes just after its start-up count as well.
    QTest::qWait(300);
    p.terminate();
    if (!p.waitForFinished(5000)) {
        p.kill();
        p.waitForFinished(2000);
    }
    err += p.readAllStandardError();
    const QString text = QString::fromLocal8Bit(err);
    return up ? text : QStringLiteral("<not up in time>\n") + text;
}

QStringList linesOf(const QString& text, const QString& start) {
    QStringList out;
    for (const QString& l : text.split(QLatin1Char('\n')))
        if (l.startsWith(start)) out << l;
    return out;
}

}  // namespace

class TstTerminal : public QObject {
    Q_OBJECT
private slots:
    void quietByDefault();
    void detailWhenAsked();
};

// The start-up ends with two reports, in either order: the first news load's end and the voice's
// report on whether it came up (built in the background). Two categories let through by Qt's own
// rules mark them.
const QStringList Markers{QStringLiteral("corvane.news: news rebuilt"),
                          QStringLiteral("corvane.services: the speech voice")};
const QMap<QString, QString> MarkersOnly{
    {QStringLiteral("QT_LOGGING_RULES"),
     QStringLiteral("corvane.services.info=true;corvane.news.debug=true")}};

void TstTerminal::quietByDefault() {
    const QString err = runClient(MarkersOnly, Markers);
    QVERIFY2(!err.startsWith(QLatin1Char('<')), qPrintable(err));
    // Nothing of ours but the categories asked for, and nothing from WebEngine or Chromium.
    for (const QString& line : linesOf(err, QStringLiteral("corvane.")))
        QVERIFY2(line.startsWith(QStringLiteral("corvane.services:")) ||
                     line.startsWith(QStringLiteral("corvane.news:")),
                 qPrintable(err));
    QVERIFY2(!err.contains(QStringLiteral("Init Parameters")), qPrintable(err));
    QVERIFY2(!err.contains(QStringLiteral("Sandboxing disabled")), qPrintable(err));
    QVERIFY2(!err.contains(QStringLiteral(":INFO:")) && !err.contains(QStringLiteral(":ERROR:")),
             qPrintable(err));
}

void TstTerminal::detailWhenAsked() {
    const QString err =
        runClient({{QStringLiteral("CORVANE_VERBOSE"), QStringLiteral("1")}}, Markers);
    QVERIFY2(!err.startsWith(QLatin1Char('<')), qPrintable(err));
    // Our info and debug lines of every subsystem come through.
    bool others = false;
    for (const QString& line : linesOf(err, QStringLiteral("corvane.")))
        others = others || !(line.startsWith(QStringLiteral("corvane.services:")) ||
                             line.startsWith(QStringLiteral("corvane.news:")));
    QVERIFY2(others, qPrintable(err));
}

QTEST_GUILESS_MAIN(TstTerminal)
#include "tst_terminal.moc"
