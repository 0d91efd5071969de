#pragma once
// The PulseAudio null sink of the headless runs (scripts/headless.sh): whether it is there, and
// a recording of its monitor while a test plays speech or sound into it.
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <vector>

// True when parecord and pactl are installed and the server has the sink "nullsink"; otherwise
// false with the reason in why (for QSKIP).
inline bool sinkReachable(QString* why) {
    if (QStandardPaths::findExecutable(QStringLiteral("parecord")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("pactl")).isEmpty()) {
        *why = QStringLiteral("parecord/pactl not installed");
        return false;
    }
    QProcess p;
    p.start(QStringLiteral("pactl"),
            {QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sinks")});
    if (!p.waitForFinished(3000) || p.exitCode() != 0) {
        *why = QStringLiteral("no PulseAudio server reachable (run under scripts/headless.sh)");
        return false;
    }
    if (!p.readAllStandardOutput().contains("nullsink")) {
        *why = QStringLiteral("PulseAudio has no sink named nullsink");
        return false;
    }
    return true;
}

// Records the sink's monitor (mono, 16 bit) while the test acts. Times are taken on one clock,
// so that a moment of the test can be found in the recording (counted back from its end).
class SinkRecording {
public:
    static constexpr int Rate = 22050;

    explicit SinkRecording(const QString& file) : file(file) {}

    bool start() {
        QFile::remove(file);
        rec.start(QStringLiteral("parecord"),
                  {QStringLiteral("-d"), QStringLiteral("nullsink.monitor"),
                   QStringLiteral("--file-format=wav"), QStringLiteral("--format=s16le"),
                   QStringLiteral("--channels=1"), QStringLiteral("--rate=%1").arg(Rate),
                   QStringLiteral("--latency-msec=20"), file});
        if (!rec.waitForStarted(3000)) return false;
        QTest::qWait(400);  // let the stream connect
        clock.start();
        return true;
    }
    qint64 now() const { return clock.elapsed(); }
    bool stop() {
        endMs = clock.elapsed();
        rec.terminate();
        if (!rec.waitForFinished(3000)) {
            rec.kill();
            rec.waitForFinished(1000);
        }
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly)) return false;
        const QByteArray wav = f.readAll();
        const qsizetype data = wav.indexOf("data");
        if (data < 0) return false;
        for (qsizetype i = data + 8; i + 1 < wav.size(); i += 2)
            samples.push_back(qint16(quint8(wav[i]) | (quint8(wav[i + 1]) << 8)));
        return !samples.empty();
    }
    // Peak sample (0 to 32767) between two moments (ms on the test's clock).
    int peak(qint64 fromMs, qint64 toMs) const {
        auto index = [&](qint64 ms) {
            const qint64 i = qint64(samples.size()) - (endMs - ms) * Rate / 1000;
            return qBound<qint64>(0, i, qint64(samples.size()));
        };
        int p = 0;
        for (qint64 i = index(fromMs); i < index(toMs); ++i) p = qMax(p, qAbs(int(samples[i])));
        return p;
    }
    // Peak of the whole recording.
    int peak() const { return peak(endMs - qint64(samples.size()) * 1000 / Rate, endMs); }
    // The loudness in 100 ms steps, for the log.
    QString envelope(qint64 fromMs, qint64 toMs) const {
        QString out;
        for (qint64 t = fromMs; t < toMs; t += 100)
            out += QString::number(peak(t, t + 100) / 1000) + ' ';
        return out;
    }

private:
    const QString file;
    QProcess rec;
    QElapsedTimer clock;
    qint64 endMs = 0;
    std::vector<qint16> samples;
};
