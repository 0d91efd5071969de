/*
 * Derives every published text from the minutes since the epoch. Ten-minute blocks choose the
 * signals, thirty-minute steps the admin message and five-minute periods the message line.
 * signalText turns a block number into a pair, direction and prices, and blockTag turns the same
 * number into its time of day, so a block always yields the same text. No state is kept between
 * calls.
 */
#include "SignalBoard.h"

namespace SignalBoard {
namespace {

struct Pair {
    const char* name;
    double price;  // a plausible level to write prices around
    int decimals;
};

constexpr Pair kPairs[] = {
    {"EUR/USD", 1.0850, 4}, {"GBP/USD", 1.2710, 4}, {"USD/JPY", 151.20, 2}, {"AUD/USD", 0.6590, 4},
    {"USD/CHF", 0.8820, 4}, {"USD/CAD", 1.3560, 4}, {"NZD/USD", 0.6110, 4}, {"EUR/GBP", 0.8540, 4},
};
constexpr int kPairCount = int(sizeof(kPairs) / sizeof(kPairs[0]));

qint64 minutesSinceEpoch(const QDateTime& utc) {
    return utc.toSecsSinceEpoch() / 60;
}

QString price(const Pair& p, int pips) {
    // Two-decimal pairs move 0.01 per pip, all others 0.0001. Example: EUR/USD at 6 pips gives
    // 1.0850 + 0.0006, written "1.0856".
    const double pip = p.decimals == 2 ? 0.01 : 0.0001;
    return QString::number(p.price + pips * pip, 'f', p.decimals);
}

// One signal of the ten-minute block `block` (counted from the epoch), tagged at `tag`.
QString signalText(qint64 block, const QTime& tag) {
    // The pair cycles with block % 8. The direction alternates from block to block, except that
    // the first block of each round of eight repeats the previous direction. The offset runs from
    // 0 to 18 pips in steps of three.
    const Pair& p = kPairs[block % kPairCount];
    const bool up = (block / kPairCount + block) % 2 == 0;
    const int shift = int(block % 7) * 3;
    // For an up signal, the entry lies shift pips above the level, the target 30 pips beyond it
    // and the stop 30 pips below it; down signals mirror this.
    if (up)
        return QStringLiteral("%1 Up_ Buy above %2 target %3 stop %4 at %5")
            .arg(QLatin1String(p.name), price(p, shift), price(p, shift + 30), price(p, shift - 30),
                 timeTag(tag));
    return QStringLiteral("%1 Down_ Sell below %2 target %3 stop %4 at %5")
        .arg(QLatin1String(p.name), price(p, -shift), price(p, -shift - 30), price(p, -shift + 30),
             timeTag(tag));
}

QTime blockTag(qint64 block) {
    // block * 10 minutes is the block's start, plus 3, reduced modulo a day. For example, the
    // block starting at 14:30 gets 14:33.
    return QTime(0, 0).addSecs(int((block * 10 + 3) % (24 * 60)) * 60);
}

}  // namespace

QString timeTag(const QTime& t) {
    return QStringLiteral("%1h%2GMT")
        .arg(t.hour(), 2, 10, QLatin1Char('0'))
        .arg(t.minute(), 2, 10, QLatin1Char('0'));
}

QString serverTimeStamp(const QDateTime& utc) {
    return timeTag(utc.toUTC().time());
}

QTime currentSignalTime(const QDateTime& utc) {
    // At 14:27 the running block starts at 14:20, so the next one starts at 14:30 and its tag is
    // 14:33.
    return blockTag(minutesSinceEpoch(utc.toUTC()) / 10 + 1);
}

QString currentSignal(const QDateTime& utc) {
    const qint64 next = minutesSinceEpoch(utc.toUTC()) / 10 + 1;
    return signalText(next, blockTag(next));
}

QStringList activeSignals(const QDateTime& utc) {
    const qint64 block = minutesSinceEpoch(utc.toUTC()) / 10;
    QStringList out;
    // The running block and the four before it, newest first.
    for (int k = 0; k < 5; ++k) out.append(signalText(block - k, blockTag(block - k)));
    return out;
}

QStringList expiredSignals(const QDateTime& utc) {
    const qint64 block = minutesSinceEpoch(utc.toUTC()) / 10;
    QStringList out;
    for (int k = 0; k < 6; ++k) {
        // Six past signals taken at b = block - 6, - 9, and so on down to - 21. A signal wins when
        // (b * 7 + 3) % 5 < 3, and its pips are 10 to 40, chosen by b % 4.
        const qint64 b = block - 6 - 3 * k;
        const bool win = (b * 7 + 3) % 5 < 3;
        const int pips = 10 + int(b % 4) * 10;
        out.append(signalText(b, blockTag(b)) +
                   (win ? QStringLiteral(" - closed WIN +%1 pips").arg(pips)
                        : QStringLiteral(" - closed LOSS -%1 pips").arg(pips)));
    }
    return out;
}

QString adminMessage(const QDateTime& utc) {
    static const char* const messages[] = {
        "Welcome to Corvane. Signals are posted every ten minutes.",
        "Reminder: trade with care, and always set a stop.",
        "Our new video tutorials are online: open them from the video icons.",
    };
    // The message changes every 30 minutes and cycles through the three texts.
    return QString::fromLatin1(messages[(minutesSinceEpoch(utc.toUTC()) / 30) % 3]);
}

QList<TagText::LineEntry> messageLine(const QDateTime& utc, const QString& baseUrl) {
    const QDateTime t = utc.toUTC();
    const qint64 period = minutesSinceEpoch(t) / 5;
    // The stamp is the start of the five-minute period, so 14:27 gives 14:25; the named pair
    // cycles with period % 8.
    const QTime stamp = QTime(0, 0).addSecs(int((period * 5) % (24 * 60)) * 60);
    const Pair& p = kPairs[period % kPairCount];
    QList<TagText::LineEntry> entries = {
        {QStringLiteral("Welcome to Corvane, your forex signal service"),
         baseUrl + QStringLiteral("/"), QStringLiteral("yellow")},
        {QStringLiteral("Free video: Learn to Bet Forex"),
         baseUrl + QStringLiteral("/forex_bet_seminar/"), QStringLiteral("Light Green")},
        {QStringLiteral("Market update %1: watch %2 this hour")
             .arg(timeTag(stamp), QLatin1String(p.name)),
         QString(), QString()},
        {QStringLiteral("New seminar: Learn to Trade Forex"),
         baseUrl + QStringLiteral("/forex_trading_seminar/"), QStringLiteral("ORANGE")},
        {QStringLiteral("Signals = 'fast' <alerts> from the desk"),
         baseUrl + QStringLiteral("/mirobox/show_ad.php?app=corvane&kw=forex"),
         QStringLiteral("gold")},
        {QStringLiteral("Get the newest client"), baseUrl + QStringLiteral("/client/"),
         QStringLiteral("cyan")},
    };
    // Rotate so that the order changes with the period too.
    const int shift = int(period % entries.size());
    QList<TagText::LineEntry> out;
    for (qsizetype i = 0; i < entries.size(); ++i)
        out.append(entries[(i + shift) % entries.size()]);
    return out;
}

}  // namespace SignalBoard
