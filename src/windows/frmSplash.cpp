#include "windows/frmSplash.h"

#include <QLabel>
#include <QPainter>
#include <QTimer>

#include "member/SorrelDefs1.h"
#include "platform/BoundedWait.h"
#include "platform/FormLayout.h"
#include "platform/FormRegistry.h"
#include "platform/Style.h"
#include "services/AppContext.h"

using FormLayout::into;
using FormLayout::Kind;

frmSplash::frmSplash(AppContext& c, SorrelDefs1& s, QWidget* parent)
    : Form(parent), ctx(c), sorrel(s) {
    setObjectName(QStringLiteral("frmSplash"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("Corvane"));
    setFixedSize(341, 316);
    FormLayout::paint(this, 0x00FFFFFF, 0x00000000);
    setAutoFillBackground(true);
    // The picture is 343 pixels wide, drawn from the top-left corner: its right edge is cut.
    background = Style::renderSvg(QStringLiteral(":/assets/windows/splash.svg"), QSize(343, 257));

    const QFont text = Style::textFont();
    constexpr uint32_t Grey40 = 0x00404040, White = 0x00FFFFFF;
    FormLayout::build(this,
                      {
                          {.kind = Kind::Label,
                           .name = "lblCopyright",
                           .geometry = {0, 256, 345, 17},
                           .caption = QStringLiteral("Copyright \u00A9 2026 Corvane Signals."),
                           .fore = White,
                           .back = Grey40,
                           .font = text,
                           .align = Qt::AlignHCenter | Qt::AlignTop,
                           .bind = into(lblCopyright)},
                          {.kind = Kind::Label,
                           .name = "lblCopyright_2",
                           .geometry = {0, 272, 345, 17},
                           .caption = QStringLiteral("All rights reserved."),
                           .fore = White,
                           .back = Grey40,
                           .font = text,
                           .align = Qt::AlignHCenter | Qt::AlignTop,
                           .bind = into(lblCopyright_2)},
                          {.kind = Kind::Label,
                           .name = "lblLoading",
                           .geometry = {23, 290, 305, 17},
                           .fore = 0x0000FFFF,
                           .back = 0x00000000,
                           .font = Style::franklinGothicDemiFont(9.75, true, true),
                           .bind = into(lblLoading)},
                      });

    tmrSplash = new QTimer(this);
    tmrSplash->setInterval(500);
    connect(tmrSplash, &QTimer::timeout, this, &frmSplash::tmrSplash_Timer);
    tmrSplash->start();
    FormLayout::centre(this);
}

void frmSplash::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawPixmap(0, 0, background);
}

void frmSplash::Form_Activate() {
    if (stepsStarted) return;
    stepsStarted = true;
    // The steps let events run for a long while (the main window's start-up), so they run just
    // after this activation has been delivered, not inside Qt's activation handling, which does
    // not expect windows to be made, shown and destroyed under it.
    QTimer::singleShot(0, this, &frmSplash::activationSteps);
}

void frmSplash::activationSteps() {
    sorrel.Splash_Active = true;
    ctx.forms.load(FormId::frmExit_Ad);
    // The main window's start-up lets events run (the first news load): the caption grows
    // meanwhile, this window may be activated again, or the program may end.
    if (!ctx.forms.load(FormId::frmMainlayout) || programQuitting()) return;
    // Asked for explicitly: without a window manager nothing else would activate it, and its
    // first activation is what ends the splash.
    if (Form* main = ctx.forms.show(FormId::frmMainlayout)) main->activateWindow();
}

void frmSplash::tmrSplash_Timer() {
    lblLoading->setText(QStringLiteral("Loading") + QStringLiteral(". ").repeated(Dot_Count + 1));
    Dot_Count += 1;
    if (Dot_Count > MaxDotCount) Dot_Count = MaxDotCount;
}
