/*
 * Shows the license agreement and records its acceptance. Form_Activate goes straight to the
 * splash when an earlier acceptance is recorded. Otherwise it refills the text box and matches
 * Continue to the option buttons. Continue is enabled only while the accept option is checked.
 * Pressing it saves the acceptance with the platform clock's date, warns if the save fails, and
 * then passes to the splash. Exit hands the program's end to WindowsSubsystem.
 */
#include "windows/frmLicense.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTextCursor>

#include "platform/FormLayout.h"
#include "platform/FormRegistry.h"
#include "platform/MessageBoxes.h"
#include "platform/PlatformServices.h"
#include "platform/Style.h"
#include "services/AppContext.h"
#include "windows/WindowsSubsystem.h"
#include "windows/frmLicense_marker.h"

using FormLayout::into;
using FormLayout::Kind;

frmLicense::frmLicense(AppContext& c, QWidget* parent) : Form(parent), ctx(c) {
    setObjectName(QStringLiteral("frmLicense"));
    setWindowTitle(QStringLiteral("Corvane License Agreement"));
    // The window has a fixed size because every control below is placed at an absolute position.
    setFixedSize(485, 293);

    const QFont big = Style::sansFont(12, true);
    const QFont text = Style::textFont();
    // Both option buttons carry the name optLA and are bound into slots 0 and 1 of one array.
    // Index 0 is "do not accept" and index 1 is "accept", and the rest of the file relies on that
    // order.
    FormLayout::build(this,
                      {
                          {.kind = Kind::Label,
                           .name = "Label1",
                           .geometry = {8, 8, 457, 25},
                           .caption = QStringLiteral("License Agreement"),
                           .font = big,
                           .align = Qt::AlignHCenter | Qt::AlignTop,
                           .bind = into(Label1)},
                          {.kind = Kind::MultiLineBox,
                           .name = "txtLicense",
                           .geometry = {8, 32, 457, 185},
                           .font = text,
                           .bind = into(txtLicense)},
                          {.kind = Kind::OptionButton,
                           .name = "optLA",
                           .geometry = {8, 224, 361, 25},
                           .caption = QStringLiteral("I DO NOT accept the License Agreement."),
                           .font = big,
                           .bind = into(optLA, 0)},
                          {.kind = Kind::OptionButton,
                           .name = "optLA",
                           .geometry = {8, 248, 313, 26},
                           .caption = QStringLiteral("I accept the License Agreement."),
                           .font = big,
                           .bind = into(optLA, 1)},
                          {.kind = Kind::Button,
                           .name = "cmdContinue",
                           .geometry = {376, 224, 97, 25},
                           .caption = QStringLiteral("&Continue"),
                           .font = text,
                           .bind = into(cmdContinue)},
                          {.kind = Kind::Button,
                           .name = "cmdExit",
                           .geometry = {376, 256, 97, 25},
                           .caption = QStringLiteral("E&xit"),
                           .font = text,
                           .bind = into(cmdExit)},
                      });

    // The agreement box is an ordinary editable box with its vertical scroll bar; whatever is
    // typed in it is replaced at the next activation.
    txtLicense->setReadOnly(false);
    // The scroll bar is always shown and lines wrap at the box width, so the long paragraphs never
    // need horizontal scrolling.
    txtLicense->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtLicense->setLineWrapMode(QPlainTextEdit::WidgetWidth);

    // The window starts on "do not accept" with Continue disabled, so acceptance always needs an
    // explicit choice by the member.
    optLA[0]->setChecked(true);
    cmdContinue->setEnabled(false);

    // Two hooks are made per button: the toggled signal for single selections, and an event filter
    // for double clicks.
    for (int i = 0; i < 2; ++i) {
        // Selection by mouse or arrow keys both count as the option's click.
        connect(optLA[i], &QRadioButton::toggled, this, [this, i](bool on) {
            // toggled fires both for the button turning off and for the one turning on. Only the
            // turn-on counts, so each change of selection calls optLA_Click exactly once.
            if (on) optLA_Click(i);
        });
        // The filter is installed on the button itself, so eventFilter sees its double clicks
        // before the button does.
        optLA[i]->installEventFilter(this);
    }
    connect(cmdContinue, &QPushButton::clicked, this, &frmLicense::cmdContinue_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmLicense::cmdExit_Click);

    // Tab order as designed: E&xit first (so it has the focus while Continue is disabled).
    FormLayout::setTabOrder(QList<QWidget*>{cmdExit, cmdContinue, optLA[1], optLA[0], txtLicense});
    cmdExit->setFocus();
    FormLayout::centre(this);
}

// The texts are joined in list order. The empty entry gives a blank line between the warranty and
// liability paragraphs, and the risk heading is indented by 17 blanks. CORVANE_VERSION_TEXT must
// be a string literal, because it is joined to the literals beside it.
QString frmLicense::agreementText() {
    const QStringList lines{
        QStringLiteral("License Agreement"),
        QStringLiteral("This End-User License Agreement is a legal agreement between you (the "
                       "member) and Corvane Signals for the Corvane trading-signal client, "
                       "version " CORVANE_VERSION_TEXT
                       ", together with its help pages and sounds (the program)."),
        QStringLiteral("Please read this agreement carefully before you use the program. By "
                       "selecting \"I accept the License Agreement.\" and pressing Continue you "
                       "agree to be bound by its terms."),
        QStringLiteral("The program is owned by Corvane Signals and is protected by copyright "
                       "law and international treaties. It is licensed to you, not sold."),
        QStringLiteral("1. GRANT OF LICENSE. You may install and use the program free of charge "
                       "on any number of computers that you own or control."),
        QStringLiteral("The program gives access to premium services (trading signals, alerts "
                       "and SMS forwarding) that are available to paying members only, under "
                       "the terms of their subscription."),
        QStringLiteral("2. PERSONAL USE. Premium services and your log-in data (e-mail address "
                       "and password) are for your own use alone; you may not share, resell or "
                       "pass them on to any other person."),
        QStringLiteral("3. NO DERIVATIVE WORKS. You may not modify, translate, reverse engineer, "
                       "decompile or disassemble the program, nor create works based on it."),
        QStringLiteral("4. DISTRIBUTION."),
        QStringLiteral("You may copy the unmodified program and give it to others free of "
                       "charge, provided that this agreement and all copyright notices remain "
                       "with it."),
        QStringLiteral("You may not sell the program, bundle it with a product for sale, or "
                       "distribute it in any altered form without the written permission of "
                       "Corvane Signals."),
        QStringLiteral("5. DISCLAIMER OF WARRANTY."),
        QStringLiteral(" The program and the services are provided \"as is\", without warranty "
                       "of any kind, either express or implied, including but not limited to "
                       "fitness for a particular purpose. The whole risk of using them lies "
                       "with you."),
        QString(),
        QStringLiteral("IN NO EVENT SHALL CORVANE SIGNALS BE LIABLE FOR ANY DAMAGES WHATSOEVER, "
                       "INCLUDING LOSS OF PROFITS, TRADING LOSSES OR LOSS OF DATA, ARISING OUT "
                       "OF THE USE OF OR INABILITY TO USE THE PROGRAM OR THE SERVICES."),
        QStringLiteral("Signals are sent over the internet and may arrive late or not at all; "
                       "Corvane Signals is not liable for delays, interruptions or errors in "
                       "their delivery."),
        QStringLiteral("Copyright \u00A9 2026 Corvane Signals. All rights reserved."),
        QString(17, QLatin1Char(' ')) + QStringLiteral("RISK WARNING"),
        QStringLiteral("Trading foreign exchange on margin carries a high level of risk and may "
                       "not be suitable for all investors. You may lose some or all of your "
                       "invested capital; do not invest money that you cannot afford to lose."),
        QStringLiteral("The signals are opinions, not investment advice. Past results are no "
                       "guarantee of future results, and no signal is a promise that a trade "
                       "will be profitable."),
        QStringLiteral("Before you decide to trade, consider your investment objectives, "
                       "experience and appetite for risk, and seek advice from an independent "
                       "financial adviser if you have any doubts."),
    };
    // CR LF goes between lines, with none after the last.
    return lines.join(QStringLiteral("\r\n"));
}

void frmLicense::Form_Activate() {
    // An acceptance recorded earlier bypasses the window altogether: nothing is filled in, and the
    // window is unloaded at once.
    if (LicenseMarker::Is_License_Accepted()) {
        passToSplash();
        return;
    }
    // Continue is derived again from the accept option at each activation, rather than kept from
    // its last state.
    cmdContinue->setEnabled(optLA[1]->isChecked());
    txtLicense->setPlainText(agreementText());
    // The cursor is moved to the start and kept in view, so the box opens at the heading instead
    // of wherever the text insertion left it.
    txtLicense->moveCursor(QTextCursor::Start);
    txtLicense->ensureCursorVisible();
}

// The index is ignored: the state depends only on the accept button, so a click on either option
// sets Continue correctly.
void frmLicense::optLA_Click(int) {
    cmdContinue->setEnabled(optLA[1]->isChecked());
}

// A double click does no more than a click; the selection itself is made in eventFilter.
void frmLicense::optLA_DblClick(int Index) {
    optLA_Click(Index);
}

bool frmLicense::eventFilter(QObject* watched, QEvent* event) {
    // Only double clicks on the two option buttons are handled here. Every other event or widget
    // passes on to Form's filter.
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (int i = 0; i < 2; ++i)
            if (watched == optLA[i]) {
                // The second press of a double click selects as a click does, then the
                // double-click handler runs.
                optLA[i]->setChecked(true);
                optLA_DblClick(i);
                // Returning true stops the button from handling the press itself, so the selection
                // and handler run exactly once.
                return true;
            }
    }
    return Form::eventFilter(watched, event);
}

void frmLicense::cmdContinue_Click() {
    // The message names the file and QDir::currentPath(), the working folder, which can differ
    // from the program's folder.
    if (!LicenseMarker::Save_License_Accepted(ctx.platform.clock->now().date())) {
        // The member has accepted: this run goes on; only the next start asks again.
        ctx.platform.messageBoxes->msgBox(
            this,
            QStringLiteral("Your acceptance of the License Agreement could not be recorded: the "
                           "file %1 in the folder %2 cannot be written.\r\n\r\nYou can continue "
                           "now; the agreement will be shown again at the next start.")
                .arg(LicenseMarker::fileName(), QDir::currentPath()),
            MessageBoxes::Exclamation);
    }
    // This is reached whether or not the save worked.
    passToSplash();
}

void frmLicense::cmdExit_Click() {
    // Exit ends the program without recording anything, so the agreement is shown again at the
    // next start.
    WindowsSubsystem::endProgram(ctx.forms, FormId::frmLicense);
}

// This window is unloaded first and the splash shown after it. When show gives no window, nothing
// is activated.
void frmLicense::passToSplash() {
    ctx.forms.unload(FormId::frmLicense);
    if (Form* splash = ctx.forms.show(FormId::frmSplash)) splash->activateWindow();
}
