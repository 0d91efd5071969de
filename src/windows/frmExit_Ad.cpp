#include "windows/frmExit_Ad.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

#include "platform/FormRegistry.h"
#include "services/AppContext.h"
#include "services/SpeechVoice.h"

frmExit_Ad::frmExit_Ad(AppContext& c, QWidget* parent) : Form(parent), ctx(c) {
    setObjectName(QStringLiteral("frmExit_Ad"));
    setWindowTitle(QStringLiteral(" Thank you for choosing Corvane"));
    setFixedSize(605, 449);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0, 0, 0x40));
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);

    QFont big = font();
    big.setPointSizeF(14);
    big.setBold(true);
    lblThanks = new QLabel(QStringLiteral("Thank you for choosing Corvane."), this);
    lblThanks->setFont(big);
    lblThanks->setAlignment(Qt::AlignCenter);
    lblThanks->setGeometry(16, 16, 577, 385);

    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setGeometry(256, 416, 97, 25);
    connect(cmdClose, &QPushButton::clicked, this, &frmExit_Ad::cmdClose_Click);
}

void frmExit_Ad::Form_QueryUnload(int& cancel, UnloadMode mode) {
    Q_UNUSED(cancel);
    Q_UNUSED(mode);
    ctx.speech.Release_Voice();
    ctx.forms.unloadAllExcept(FormId::frmExit_Ad);
    QCoreApplication::quit();
}

void frmExit_Ad::cmdClose_Click() {
    close();
}
