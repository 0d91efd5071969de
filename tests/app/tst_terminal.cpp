// What the real program prints on its terminal: nothing but warnings by default (no WebEngine
// start-up report, no info lines of ours, no Chromium log), and the detail when asked for.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The process ids of pid's children and their children.
QList<qint64> descendants(qint64 pid) {
    QList<qint64> out;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString& t : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile f(tasks.filePath(t + QStringLiteral("/children")));
        if (!f.open(QIODevice::ReadOnly)) continue;
        for (const QByteArray& c : f.readAll().split(' ')) {
            bool ok = false;
            const qint64 child = c.trimmed().toLongLong(&ok);
            if (!ok) continue;
            out << child << descendants(child);
        }
    }
    return out;
}

bool webEngineRunning(qint64 pid) {
    for (qint64 p : descendants(pid)) {
        QFile f(QStringLiteral("/proc/%1/comm").arg(p));
        if (f.open(QIODevice::ReadOnly) && f.readAll().startsWith("QtWebEngineProc")) return true;
    }
    return false;
}

// Runs the client until WebEngine is up (its start-up report comes before its helper processes
// start) and, when given, until its stderr holds awaited; returns what it wrote to stderr.
QString runClient(const QMap<QString, QString>& extraEnv, const QString& awaited = QString()) {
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
    p.start(QStringLiteral(CORVANE_BINARY_DIR "/src/app/corvane"), {});
    if (!p.waitForStarted(5000)) return QStringLiteral("<did not start>");
    QByteArray err;
    QObject::connect(&p, &QProcess::readyReadStandardError,
                     [&] { err += p.readAllStandardError(); });
    const bool up = QTest::qWaitFor(
        [&] {
            return webEngineRunning(p.processId()) &&
                   (awaited.isEmpty() || err.contains(awaited.toLatin1()));
        },
        30000);
    QTest::qWait(300);  // whatever the start-up still writes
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

void TstTerminal::quietByDefault() {
    const QString err = runClient({});
    QVERIFY2(!err.startsWith(QLatin1Char('<')), qPrintable(err));
    QVERIFY2(!err.contains(QStringLiteral("Init Parameters")), qPrintable(err));
    QVERIFY2(!err.contains(QStringLiteral("Sandboxing disabled")), qPrintable(err));
    QVERIFY2(linesOf(err, QStringLiteral("corvane.")).isEmpty(), qPrintable(err));
    QVERIFY2(!err.contains(QStringLiteral(":INFO:")) && !err.contains(QStringLiteral(":ERROR:")),
             qPrintable(err));
}

void TstTerminal::detailWhenAsked() {
    // Our own lines come as the start-up goes on (the voice, for one).
    const QString err = runClient({{QStringLiteral("CORVANE_VERBOSE"), QStringLiteral("1")}},
                                  QStringLiteral("\ncorvane."));
    QVERIFY2(!err.startsWith(QLatin1Char('<')), qPrintable(err));
    QVERIFY2(err.contains(QStringLiteral("Init Parameters")), qPrintable(err));
    // Single categories through Qt's own rules, on top of the quiet default.
    const QString one = runClient(
        {{QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qt.webenginecontext.info=true")}});
    QVERIFY2(one.contains(QStringLiteral("Init Parameters")), qPrintable(one));
    QVERIFY2(linesOf(one, QStringLiteral("corvane.")).isEmpty(), qPrintable(one));
}

QTEST_GUILESS_MAIN(TstTerminal)
#include "tst_terminal.moc"
