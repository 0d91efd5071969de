// Renders both calculators with a profile chosen after a calculation and saves them as the
// documentation's pictures. Run under Xvfb with QT_QPA_PLATFORM=xcb:
//   pivot_screenshots <folder for the pictures>
#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "PivotHarness.h"

static void fill(PivotCalcForm* w, const QString& hi, const QString& lo, const QString& cl) {
    enterPrices(w, hi, lo, cl);
    calculate(w);
}

static bool grab(QWidget* w, const QString& path) {
    w->raise();
    w->activateWindow();
    if (!QTest::qWaitForWindowExposed(w, 3000)) qWarning("window not exposed");
    QTest::qWait(300);
    QPixmap shot;
    // The whole window with its frame when the screen can give it, else the client area.
    if (QScreen* s = w->screen()) {
        const QRect frame = w->frameGeometry();
        shot = s->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    }
    if (shot.isNull()) shot = w->grab();
    return shot.save(path);
}

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString out =
        QDir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath()).absolutePath();
    QTemporaryDir work;
    QDir::setCurrent(work.path());  // the profile files go here, not into the docs

    int rc = 0;
    {
        PivotHarness h;
        auto* s = h.standard();
        chooseEntry(s, 1);
        fill(s, "1.2512", "1.2388", "1.2467");
        fill(s, "1.2561", "1.2430", "1.2498");
        s->cmdCalcPPT->setFocus();
        if (!grab(s, out + QStringLiteral("/pivot-standard.png"))) rc = 1;

        QTest::mouseClick(s->cmdCamarilla, Qt::LeftButton);
        auto* c = h.forms.formAs<frmPPTCalc_Camarilla>(FormId::frmPPTCalc_Camarilla);
        chooseEntry(c, 2);
        fill(c, "110.5", "108.25", "109.8");
        fill(c, "111.2", "109.05", "110.65");
        c->cmdCalcPPT->setFocus();
        if (!grab(c, out + QStringLiteral("/pivot-camarilla.png"))) rc = 1;
    }
    return rc;
}
