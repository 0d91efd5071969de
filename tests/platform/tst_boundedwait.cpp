// The one bounded wait: each of its four ends, no spinning, and the one-at-a-time guard.
#include <QElapsedTimer>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "TimeBounds.h"
#include "platform/BoundedWait.h"

// The waits that should end on an event have a deadline far beyond it: ending soon after the
// event (within the margin for a busy machine) cannot be the deadline's doing.

class TestBoundedWait : public QObject {
    Q_OBJECT
private slots:
    void endsWhenTheConditionHolds() {
        const int eventMs = 50;
        bool flag = false;
        QTimer::singleShot(eventMs, [&] { flag = true; });
        QElapsedTimer t;
        t.start();
        QCOMPARE(waitUntil([&] { return flag; }, TimeBounds::NeverMs), WaitEnd::Done);
        QVERIFY2(t.elapsed() < eventMs + TimeBounds::BusyMarginMs,
                 qPrintable(QString::number(t.elapsed())));
        // Already true: no event loop at all.
        QCOMPARE(waitUntil([] { return true; }, 0), WaitEnd::Done);
    }

    void endsAtItsDeadlineWithoutSpinning() {
        const int deadlineMs = 300;
        int checks = 0;
        QElapsedTimer t;
        t.start();
        QCOMPARE(waitUntil(
                     [&] {
                         ++checks;
                         return false;
                     },
                     deadlineMs),
                 WaitEnd::Deadline);
        QVERIFY(t.elapsed() >= deadlineMs - 10);
        QVERIFY2(t.elapsed() < deadlineMs + TimeBounds::BusyMarginMs,
                 qPrintable(QString::number(t.elapsed())));
        QVERIFY2(checks < 100, qPrintable(QString::number(checks)));  // no busy loop
    }

    void endsWhenTheWatchedObjectGoes() {
        const int eventMs = 50;
        auto* target = new QObject;
        QTimer::singleShot(eventMs, [target] { delete target; });
        QElapsedTimer t;
        t.start();
        QCOMPARE(waitUntil([] { return false; }, TimeBounds::NeverMs, target), WaitEnd::Gone);
        QVERIFY2(t.elapsed() < eventMs + TimeBounds::BusyMarginMs,
                 qPrintable(QString::number(t.elapsed())));
    }

    void guardIsSafeWhenItsOwnerDiesDuringTheWork() {
        auto guard = std::make_unique<OneAtATime>();
        OneAtATime::Ticket first = guard->enter();
        QVERIFY(first);
        QVERIFY(!guard->enter());  // the second caller is turned away
        guard.reset();             // the window owning it is destroyed meanwhile
        first.release();           // and the work ends afterwards: no write into freed memory
        OneAtATime again;
        { auto t = again.enter(); }
        QVERIFY(again.enter());  // released at the end of its scope
    }

    // Last: a quit ends every event loop of the program, and later waits return at once.
    void endsPromptlyWhenTheProgramQuits() {
        const int quitMs = 100;
        WaitEnd end = WaitEnd::Done;
        QElapsedTimer t;
        QTimer::singleShot(0, [&] {
            t.start();
            end = waitUntil([] { return false; }, TimeBounds::NeverMs);
        });
        QTimer::singleShot(quitMs, [] { QCoreApplication::quit(); });
        QCoreApplication::exec();
        QCOMPARE(end, WaitEnd::Quit);
        QVERIFY2(t.elapsed() < quitMs + TimeBounds::BusyMarginMs,
                 qPrintable(QString::number(t.elapsed())));
    }
};

QTEST_MAIN(TestBoundedWait)
#include "tst_boundedwait.moc"
