// The one bounded wait: each of its four ends, no spinning, and the one-at-a-time guard.
#include <QElapsedTimer>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "platform/BoundedWait.h"

class TestBoundedWait : public QObject {
    Q_OBJECT
private slots:
    void endsWhenTheConditionHolds() {
        bool flag = false;
        QTimer::singleShot(50, [&] { flag = true; });
        QElapsedTimer t;
        t.start();
        QCOMPARE(waitUntil([&] { return flag; }, 3000), WaitEnd::Done);
        QVERIFY(t.elapsed() < 1000);
        // Already true: no event loop at all.
        QCOMPARE(waitUntil([] { return true; }, 0), WaitEnd::Done);
    }

    void endsAtItsDeadlineWithoutSpinning() {
        int checks = 0;
        QElapsedTimer t;
        t.start();
        QCOMPARE(waitUntil(
                     [&] {
                         ++checks;
                         return false;
                     },
                     300),
                 WaitEnd::Deadline);
        QVERIFY(t.elapsed() >= 290);
        QVERIFY(t.elapsed() < 2000);
        QVERIFY2(checks < 100, qPrintable(QString::number(checks)));  // no busy loop
    }

    void endsWhenTheWatchedObjectGoes() {
        auto* target = new QObject;
        QTimer::singleShot(50, [target] { delete target; });
        QElapsedTimer t;
        t.start();
        QCOMPARE(waitUntil([] { return false; }, 3000, target), WaitEnd::Gone);
        QVERIFY(t.elapsed() < 1000);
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
        WaitEnd end = WaitEnd::Done;
        QElapsedTimer t;
        QTimer::singleShot(0, [&] {
            t.start();
            end = waitUntil([] { return false; }, 5000);
        });
        QTimer::singleShot(100, [] { QCoreApplication::quit(); });
        QCoreApplication::exec();
        QCOMPARE(end, WaitEnd::Quit);
        QVERIFY2(t.elapsed() < 1000, qPrintable(QString::number(t.elapsed())));
    }
};

QTEST_MAIN(TestBoundedWait)
#include "tst_boundedwait.moc"
