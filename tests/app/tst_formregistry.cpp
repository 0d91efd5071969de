// The window registry: single instances, load/show/hide/unload, query-unload cancelling, a fresh
// instance after an unload, and closes through the title bar.
#include <QPointer>
#include <QtTest>

#include "platform/FormRegistry.h"

namespace {

// Shared by every ProbeForm the tests' factories make, so the tallies outlive each window and show
// how many instances existed and which handlers ran.
struct Counters {
    int created = 0;
    int loads = 0;
    int queries = 0;
    int unloads = 0;
};

// A window that records each handler the registry calls. Setting refuse makes its query-unload
// cancel, and keptState tells a reused instance from a freshly built one.
class ProbeForm : public Form {
    Q_OBJECT
public:
    explicit ProbeForm(Counters& c) : counters(c) { ++counters.created; }
    void Form_Load() override {
        ++counters.loads;
        // Records whether the registry ran the load handler before the window was shown.
        loadSawHidden = !isVisible();
    }
    void Form_QueryUnload(int& cancel, UnloadMode mode) override {
        ++counters.queries;
        lastMode = mode;
        // The tests veto by setting cancel to 1, both for unloads asked by code and for title-bar
        // closes.
        if (refuse) cancel = 1;
    }
    void Form_Unload(int&) override { ++counters.unloads; }

    Counters& counters;
    bool refuse = false;
    bool loadSawHidden = false;
    UnloadMode lastMode = UnloadMode::FormCode;
    int keptState = 0;
};

}  // namespace

class TestFormRegistry : public QObject {
    Q_OBJECT

private:
    Counters counters;
    FormRegistry* registry = nullptr;

    // The loaded window for the id, cast to ProbeForm. It is null when that window is not loaded
    // or is of another class.
    ProbeForm* probe(FormId id = FormId::frmOptions) { return registry->formAs<ProbeForm>(id); }

private slots:
    // Typed access checks the window's type: a window of another class is no match.
    void typedAccessChecksTheType() {
        // frmHelp gets a plain Form, so the ProbeForm lookups must come back null while the Form
        // lookup finds it.
        registry->setFactory(FormId::frmHelp, [] { return new Form; });
        QVERIFY(registry->load(FormId::frmHelp));
        QCOMPARE(registry->formAs<ProbeForm>(FormId::frmHelp), nullptr);
        QCOMPARE(registry->loadAs<ProbeForm>(FormId::frmHelp), nullptr);
        QVERIFY(registry->formAs<Form>(FormId::frmHelp));
    }

    // Runs before each test: zeroed counters and a new registry in which only frmOptions has a
    // factory.
    void init() {
        counters = Counters();
        registry = new FormRegistry;
        registry->setFactory(FormId::frmOptions, [this] { return new ProbeForm(counters); });
    }
    void cleanup() {
        delete registry;
        registry = nullptr;
    }

    void windowWithoutFactoryDoesNothing() {
        // frmSMSProfile has no factory here. Load and show return null, hide does nothing, and
        // unload still returns true.
        QCOMPARE(registry->load(FormId::frmSMSProfile), nullptr);
        QCOMPARE(registry->show(FormId::frmSMSProfile), nullptr);
        registry->hide(FormId::frmSMSProfile);
        QVERIFY(registry->unload(FormId::frmSMSProfile));
    }

    void loadCreatesHiddenOnceAndRunsLoadHandler() {
        Form* a = registry->load(FormId::frmOptions);
        QVERIFY(a);
        QVERIFY(!a->isVisible());
        // Form_Load ran while the window was still hidden.
        QVERIFY(probe()->loadSawHidden);
        // A second load returns the same instance and does not run Form_Load again.
        QCOMPARE(registry->load(FormId::frmOptions), a);
        QCOMPARE(counters.created, 1);
        QCOMPARE(counters.loads, 1);
    }

    void showLoadsFirstAndHideKeepsState() {
        Form* a = registry->show(FormId::frmOptions);
        QVERIFY(a && a->isVisible());
        // Marks the instance so the second show can prove it was hidden, not rebuilt.
        probe()->keptState = 42;
        registry->hide(FormId::frmOptions);
        QVERIFY(!a->isVisible());
        QCOMPARE(registry->show(FormId::frmOptions), a);
        QCOMPARE(probe()->keptState, 42);
        QCOMPARE(counters.created, 1);
    }

    void unloadGivesFreshInstanceNextTime() {
        // QPointer turns null once the Form is destroyed, which is how the later deletion is seen.
        QPointer<Form> a = registry->show(FormId::frmOptions);
        probe()->keptState = 7;
        QVERIFY(registry->unload(FormId::frmOptions));
        // The registry forgets the window at once, before its object is deleted.
        QCOMPARE(registry->form(FormId::frmOptions), nullptr);
        QCOMPARE(counters.queries, 1);
        QCOMPARE(counters.unloads, 1);
        QTRY_VERIFY(a.isNull());  // destroyed later, never under a running handler
        Form* b = registry->load(FormId::frmOptions);
        QVERIFY(b);
        // keptState back at 0 and created at 2 show that the next load built a new instance.
        QCOMPARE(probe()->keptState, 0);
        QCOMPARE(counters.created, 2);
    }

    void queryUnloadMayCancel() {
        registry->show(FormId::frmOptions);
        probe()->refuse = true;
        // The refusal makes unload return false and skips Form_Unload, so the window stays
        // registered.
        QVERIFY(!registry->unload(FormId::frmOptions));
        QVERIFY(registry->form(FormId::frmOptions));
        QCOMPARE(counters.unloads, 0);
    }

    void titleBarCloseUnloadsUnlessCancelled() {
        int unloadedSeen = 0;
        // Must fire once, with the window's id, and only for the close that goes through.
        registry->onUnloaded = [&](FormId id) {
            QCOMPARE(id, FormId::frmOptions);
            ++unloadedSeen;
        };
        Form* a = registry->show(FormId::frmOptions);
        probe()->refuse = true;
        // A cancelled close returns false, and the query handler was told the close came from the
        // control menu.
        QVERIFY(!a->close());
        QVERIFY(registry->form(FormId::frmOptions));
        QCOMPARE(probe()->lastMode, UnloadMode::FormControlMenu);

        probe()->refuse = false;
        QPointer<Form> guard = a;
        QVERIFY(a->close());
        QCOMPARE(registry->form(FormId::frmOptions), nullptr);
        QCOMPARE(unloadedSeen, 1);
        QTRY_VERIFY(guard.isNull());
    }

    void unloadAllExceptKeepsTheNamedWindow() {
        registry->setFactory(FormId::frmExit_Ad, [this] { return new ProbeForm(counters); });
        registry->show(FormId::frmOptions);
        Form* exitAd = registry->show(FormId::frmExit_Ad);
        // Every loaded window but frmExit_Ad is unloaded, and the kept one is still the same
        // instance.
        registry->unloadAllExcept(FormId::frmExit_Ad);
        QCOMPARE(registry->form(FormId::frmOptions), nullptr);
        QCOMPARE(registry->form(FormId::frmExit_Ad), exitAd);
    }

    void destroyAllDeletesAtOnce() {
        QPointer<Form> a = registry->show(FormId::frmOptions);
        // Unlike unload, destroyAll deletes at once: the QPointer is null with no turn of the
        // event loop.
        registry->destroyAll();
        QVERIFY(a.isNull());
        QCOMPARE(registry->form(FormId::frmOptions), nullptr);
    }
};

// Runs each private slot as a test, with init before it and cleanup after it.
QTEST_MAIN(TestFormRegistry)
#include "tst_formregistry.moc"
