/*
 * Builds the standard calculator window and computes its levels. Calc_Pivots reads High, Low and
 * Close from the inherited boxes and derives the pivot, three resistances, three supports and four
 * mid-levels. It stores them in the Calc_ members and has Display_Pivots write them to the boxes.
 * numberBoxes gives the profile code the boxes in PPT_Slot_Type::Fields order, which is how a
 * stored slot maps onto the window. The Camarilla button changes the shared calculator type and
 * swaps which window is shown.
 */
#include "pivot/frmPPTCalc.h"

#include <cmath>

#include "pivot/mod_Pivot_Calc_Defs1.h"
#include "platform/FormRegistry.h"
#include "services/AppContext.h"
#include "services/Helpers.h"
#include "services/NumberText.h"

// Binds the window to the standard table in the shared state (d.ppt) and to its own registry id;
// the strings after the title name the background and icon resources.
frmPPTCalc::frmPPTCalc(AppContext& c, mod_Pivot_Calc_Defs1& d)
    : PivotCalcForm(c, d, d.ppt, FormId::frmPPTCalc, QStringLiteral("QN Pivot Calc Vr. 1.28"),
                    QStringLiteral(":/assets/pivot/ppt_standard_bg.svg"),
                    QStringLiteral(":/assets/pivot/ppt_standard_icon.svg")) {
    buildLayout({.profileHead = {200, 8}, .profileName = {176, 24}, .pivot = {16, 224}},
                {label("Label11", "R3", {8, 112, 25, 17}, 0x0000C000, Label11),
                 numberBox("txtR3", {32, 112}, txtR3),
                 label("Label10", "R2", {8, 128, 25, 17}, 0x00008000, Label10),
                 numberBox("txtR2", {32, 128}, txtR2),
                 label("Label9", "R1", {8, 168, 25, 17}, 0x00004000, Label9),
                 numberBox("txtR1", {32, 168}, txtR1),
                 label("Label5", "Resistance:", {16, 208, 105, 17}, 0x00000000, Label5),
                 label("Label4", "Support:", {16, 240, 105, 17}, 0x00000000, Label4),
                 label("Label6", "S1", {8, 280, 25, 17}, 0x00000040, Label6),
                 numberBox("txtS1", {32, 280}, txtS1),
                 label("Label7", "S2", {8, 320, 25, 17}, 0x00000080, Label7),
                 numberBox("txtS2", {32, 320}, txtS2),
                 label("Label8", "S3", {8, 336, 25, 17}, 0x000000C0, Label8),
                 numberBox("txtS3", {32, 336}, txtS3),
                 switchButton("cmdCamarilla", "Ca&marilla", {176, 120}, cmdCamarilla),
                 label("Label16", "M4", {176, 144, 25, 17}, 0x00004040, Label16),
                 numberBox("txtM4", {200, 144}, txtM4),
                 label("Label15", "M3", {176, 200, 25, 17}, 0x00008080, Label15),
                 numberBox("txtM3", {200, 200}, txtM3),
                 label("Label14", "M2", {176, 256, 25, 17}, 0x00008080, Label14),
                 numberBox("txtM2", {200, 256}, txtM2),
                 label("Label13", "M1", {176, 304, 25, 17}, 0x00004040, Label13),
                 numberBox("txtM1", {200, 304}, txtM1)});
    connect(cmdCamarilla, &QPushButton::clicked, this, [this] { cmdCamarilla_Click(); });
    // Focus moves in this list's order: the three inputs, the calculate and close buttons, then
    // the supports before the resistances.
    FormLayout::setTabOrder({txtHigh, txtLow,     txtClose,        cmdCalcPPT,   cmdClose,
                             txtS1,   txtS2,      txtS3,           txtR1,        txtR2,
                             txtR3,   txtCPivot,  txtM1,           txtM2,        txtM3,
                             txtM4,   cbxProfile, cmdClearProfile, cmdResetCalc, cmdCamarilla});
}

// Must stay in PPT_Slot_Type::Fields order, because storeResult and showProfile pair box f with
// field f; swapping two entries would file or show each level under the other's name.
QList<QLineEdit*> frmPPTCalc::numberBoxes() const {
    return {txtHigh, txtLow, txtClose, txtCPivot, txtR1, txtR2, txtR3,
            txtS1,   txtS2,  txtS3,    txtM1,     txtM2, txtM3, txtM4};
}

void frmPPTCalc::Calc_Pivots() {
    Calc_High = NumberText::readNumber(txtHigh->text());
    Calc_Low = NumberText::readNumber(txtLow->text());
    Calc_Close = NumberText::readNumber(txtClose->text());
    // A zero for any of the three inputs stops here, leaving the Calc_ members and every level box
    // as they were.
    if (!(Calc_High != 0 && Calc_Low != 0 && Calc_Close != 0)) return;

    const double H = Calc_High, L = Calc_Low, C = Calc_Close;
    // Example: High 110, Low 90 and Close 100 give P 100, R1 110, S1 90, R2 120, S2 80, R3 130 and
    // S3 70, and mid-levels M1 85, M2 95, M3 105 and M4 115.
    const double P = (H + L + C) / 3;
    const double R1 = P + P - L;
    const double S1 = P + P - H;
    const double R2 = (R1 - S1) + P;
    const double S2 = P - (R1 - S1);
    const double R3 = 2 * (P - L) + H;
    const double S3 = L - 2 * (H - P);
    const double M1 = std::abs(S2 - S1) / 2 + S2;
    const double M2 = std::abs(P - S1) / 2 + S1;
    const double M3 = std::abs(P - R1) / 2 + P;
    const double M4 = std::abs(R1 - R2) / 2 + R1;
    // Unreachable with 14-character inputs; a level out of range is treated like a zero input.
    for (double v : {P, R1, S1, R2, S2, R3, S3, M1, M2, M3, M4})
        if (!std::isfinite(v)) return;

    using NumberText::roundFourDecimals;
    // The members are overwritten only after every level has proved finite, so a rejected input
    // never leaves a partial set stored.
    Calc_CPivot = roundFourDecimals(P);
    Calc_R1 = roundFourDecimals(R1);
    Calc_S1 = roundFourDecimals(S1);
    Calc_R2 = roundFourDecimals(R2);
    Calc_S2 = roundFourDecimals(S2);
    Calc_R3 = roundFourDecimals(R3);
    Calc_S3 = roundFourDecimals(S3);
    Calc_M1 = roundFourDecimals(M1);
    Calc_M2 = roundFourDecimals(M2);
    Calc_M3 = roundFourDecimals(M3);
    Calc_M4 = roundFourDecimals(M4);
    Display_Pivots();
}

// Shows the stored rounded members rather than the fresh locals, so the boxes hold the values a
// later storeResult reads back.
void frmPPTCalc::Display_Pivots() {
    using NumberText::fourDecimals;
    txtCPivot->setText(fourDecimals(Calc_CPivot));
    txtR1->setText(fourDecimals(Calc_R1));
    txtR2->setText(fourDecimals(Calc_R2));
    txtR3->setText(fourDecimals(Calc_R3));
    txtS1->setText(fourDecimals(Calc_S1));
    txtS2->setText(fourDecimals(Calc_S2));
    txtS3->setText(fourDecimals(Calc_S3));
    txtM1->setText(fourDecimals(Calc_M1));
    txtM2->setText(fourDecimals(Calc_M2));
    txtM3->setText(fourDecimals(Calc_M3));
    txtM4->setText(fourDecimals(Calc_M4));
}

// Records Camarilla as the calculator the main window's icon opens, hides this window first, and
// raises the other only when the registry returns it.
void frmPPTCalc::cmdCamarilla_Click() {
    defs.PPT_Calc_Type = 1;
    ctx.forms.hide(FormId::frmPPTCalc);
    if (Form* other = ctx.forms.show(FormId::frmPPTCalc_Camarilla))
        ctx.helpers.Set_Window_Topmost(other);
}
