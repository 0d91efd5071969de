/*
 * Builds the Camarilla calculator window and computes its levels. Calc_Pivots reads High, Low and
 * Close and derives four levels above and four below Close from the High-Low range. It also
 * computes the usual pivot, stores everything in the Calc_ members and has Display_Pivots show it.
 * numberBoxes lists the boxes in PPT_C_Slot_Type::Fields order for the profile code. The Standard
 * button changes the shared calculator type back and swaps the windows.
 */
#include "pivot/frmPPTCalc_Camarilla.h"

#include <cmath>

#include "pivot/mod_Pivot_Calc_Defs1.h"
#include "platform/FormRegistry.h"
#include "services/AppContext.h"
#include "services/Helpers.h"
#include "services/NumberText.h"

// Binds the window to the Camarilla table in the shared state (d.pptC) and its registry id; the
// last two strings name the background and icon resources.
frmPPTCalc_Camarilla::frmPPTCalc_Camarilla(AppContext& c, mod_Pivot_Calc_Defs1& d)
    : PivotCalcForm(c, d, d.pptC, FormId::frmPPTCalc_Camarilla,
                    QStringLiteral("QN Pivot Calc (Camarilla)"),
                    QStringLiteral(":/assets/pivot/ppt_camarilla_bg.svg"),
                    QStringLiteral(":/assets/pivot/ppt_camarilla_icon.svg")) {
    buildLayout({.profileHead = {8, 112}, .profileName = {8, 128}, .pivot = {168, 168}},
                {switchButton("cmdStandard", "Stan&dard", {8, 224}, cmdStandard),
                 label("Label11", "H4", {168, 8, 25, 17}, 0x0000C000, Label11),
                 numberBox("txtH4", {192, 8}, txtH4),
                 label("Label4", "H3", {168, 48, 25, 17}, 0x0000C000, Label4),
                 numberBox("txtH3", {192, 48}, txtH3),
                 label("Label5", "H2", {168, 88, 25, 17}, 0x00008000, Label5),
                 numberBox("txtH2", {192, 88}, txtH2),
                 label("Label6", "H1", {168, 128, 25, 17}, 0x00004000, Label6),
                 numberBox("txtH1", {192, 128}, txtH1),
                 label("Label7", "L1", {168, 208, 25, 17}, 0x00000040, Label7),
                 numberBox("txtL1", {192, 208}, txtL1),
                 label("Label8", "L2", {168, 248, 25, 17}, 0x00000080, Label8),
                 numberBox("txtL2", {192, 248}, txtL2),
                 label("Label9", "L3", {168, 288, 25, 17}, 0x000000C0, Label9),
                 numberBox("txtL3", {192, 288}, txtL3),
                 label("Label10", "L4", {168, 328, 25, 17}, 0x000000C0, Label10),
                 numberBox("txtL4", {192, 328}, txtL4)});
    connect(cmdStandard, &QPushButton::clicked, this, [this] { cmdStandard_Click(); });
    // Focus moves in this order: inputs, the calculate and close buttons, H4 down to L4, then the
    // pivot and the profile controls.
    FormLayout::setTabOrder({txtHigh, txtLow, txtClose, cmdCalcPPT, cmdClose, txtH4, txtH3, txtH2,
                             txtH1, txtL1, txtL2, txtL3, txtL4, txtCPivot, cmdResetCalc, cbxProfile,
                             cmdStandard, cmdClearProfile});
}

// Must match PPT_C_Slot_Type::Fields order, because box f is stored to and shown from field f.
QList<QLineEdit*> frmPPTCalc_Camarilla::numberBoxes() const {
    return {txtHigh, txtLow, txtClose, txtCPivot, txtH1, txtH2,
            txtH3,   txtH4,  txtL1,    txtL2,     txtL3, txtL4};
}

void frmPPTCalc_Camarilla::Calc_Pivots() {
    Calc_High = NumberText::readNumber(txtHigh->text());
    Calc_Low = NumberText::readNumber(txtLow->text());
    Calc_Close = NumberText::readNumber(txtClose->text());
    // A zero for any input returns with the Calc_ members and boxes unchanged.
    if (!(Calc_High != 0 && Calc_Low != 0 && Calc_Close != 0)) return;

    const double H = Calc_High, L = Calc_Low, C = Calc_Close;
    // abs gives the same range if High and Low are entered the wrong way round; each level is
    // Close plus or minus the range times 1.1 divided by 2, 4, 6 or 12.
    const double Rg = std::abs(H - L);
    const double P = (H + L + C) / 3;
    // Example: High 110, Low 90 and Close 100 give range 20, scaled 22, so H4 111, H3 105.5, H2
    // 103.6667, H1 101.8333, L1 98.1667, L2 96.3333, L3 94.5 and L4 89, with pivot 100.
    const double H4 = Rg * 1.1 / 2 + C;
    const double H3 = Rg * 1.1 / 4 + C;
    const double H2 = Rg * 1.1 / 6 + C;
    const double H1 = Rg * 1.1 / 12 + C;
    const double L1 = C - Rg * 1.1 / 12;
    const double L2 = C - Rg * 1.1 / 6;
    const double L3 = C - Rg * 1.1 / 4;
    const double L4 = C - Rg * 1.1 / 2;
    // Unreachable with 14-character inputs; a level out of range is treated like a zero input.
    for (double v : {P, H4, H3, H2, H1, L1, L2, L3, L4})
        if (!std::isfinite(v)) return;

    using NumberText::roundFourDecimals;
    // These are assigned only after the finiteness check, so a rejected input stores nothing.
    Calc_CPivot = roundFourDecimals(P);
    Calc_H4 = roundFourDecimals(H4);
    Calc_H3 = roundFourDecimals(H3);
    Calc_H2 = roundFourDecimals(H2);
    Calc_H1 = roundFourDecimals(H1);
    Calc_L1 = roundFourDecimals(L1);
    Calc_L2 = roundFourDecimals(L2);
    Calc_L3 = roundFourDecimals(L3);
    Calc_L4 = roundFourDecimals(L4);
    Display_Pivots();
}

void frmPPTCalc_Camarilla::Display_Pivots() {
    using NumberText::fourDecimals;
    txtCPivot->setText(fourDecimals(Calc_CPivot));
    txtH1->setText(fourDecimals(Calc_H1));
    txtH2->setText(fourDecimals(Calc_H2));
    txtH3->setText(fourDecimals(Calc_H3));
    txtH4->setText(fourDecimals(Calc_H4));
    txtL1->setText(fourDecimals(Calc_L1));
    txtL2->setText(fourDecimals(Calc_L2));
    txtL3->setText(fourDecimals(Calc_L3));
    txtL4->setText(fourDecimals(Calc_L4));
}

void frmPPTCalc_Camarilla::cmdStandard_Click() {
    // Makes the standard calculator the one the main window's icon opens, then hides this window
    // before showing and raising the other.
    defs.PPT_Calc_Type = 0;
    ctx.forms.hide(FormId::frmPPTCalc_Camarilla);
    if (Form* other = ctx.forms.show(FormId::frmPPTCalc)) ctx.helpers.Set_Window_Topmost(other);
}
