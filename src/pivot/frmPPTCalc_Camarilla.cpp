#include "pivot/frmPPTCalc_Camarilla.h"

#include <cmath>

#include "pivot/mod_Pivot_Calc_Defs1.h"
#include "platform/FormRegistry.h"
#include "services/AppContext.h"
#include "services/Helpers.h"
#include "services/NumberText.h"
#include "services/TextUtil.h"

frmPPTCalc_Camarilla::frmPPTCalc_Camarilla(AppContext& c, mod_Pivot_Calc_Defs1& d)
    : PivotCalcForm(c, d, FormId::frmPPTCalc_Camarilla, QStringLiteral("QN Pivot Calc (Camarilla)"),
                    QStringLiteral(":/assets/pivot/ppt_camarilla_bg.svg"),
                    QStringLiteral(":/assets/pivot/ppt_camarilla_icon.svg")) {
    placeProfileControls(8, 128, 8, 112, 113);
    cmdStandard = makeButton(QStringLiteral("Stan&dard"), 8, 224, 129, 25, 0x00FFC0C0, true);
    Label11 = makeLabel(QStringLiteral("H4"), 168, 8, 25, 17, 0x0000C000);
    txtH4 = makeResultBox(192, 8);
    Label4 = makeLabel(QStringLiteral("H3"), 168, 48, 25, 17, 0x0000C000);
    txtH3 = makeResultBox(192, 48);
    Label5 = makeLabel(QStringLiteral("H2"), 168, 88, 25, 17, 0x00008000);
    txtH2 = makeResultBox(192, 88);
    Label6 = makeLabel(QStringLiteral("H1"), 168, 128, 25, 17, 0x00004000);
    txtH1 = makeResultBox(192, 128);
    Label12->setGeometry(168, 168, 25, 17);
    txtCPivot->setGeometry(192, 168, 105, 19);
    Label7 = makeLabel(QStringLiteral("L1"), 168, 208, 25, 17, 0x00000040);
    txtL1 = makeResultBox(192, 208);
    Label8 = makeLabel(QStringLiteral("L2"), 168, 248, 25, 17, 0x00000080);
    txtL2 = makeResultBox(192, 248);
    Label9 = makeLabel(QStringLiteral("L3"), 168, 288, 25, 17, 0x000000C0);
    txtL3 = makeResultBox(192, 288);
    Label10 = makeLabel(QStringLiteral("L4"), 168, 328, 25, 17, 0x000000C0);
    txtL4 = makeResultBox(192, 328);

    txtH1->setObjectName(QStringLiteral("txtH1"));
    txtH2->setObjectName(QStringLiteral("txtH2"));
    txtH3->setObjectName(QStringLiteral("txtH3"));
    txtH4->setObjectName(QStringLiteral("txtH4"));
    txtL1->setObjectName(QStringLiteral("txtL1"));
    txtL2->setObjectName(QStringLiteral("txtL2"));
    txtL3->setObjectName(QStringLiteral("txtL3"));
    txtL4->setObjectName(QStringLiteral("txtL4"));
    Label4->setObjectName(QStringLiteral("Label4"));
    Label5->setObjectName(QStringLiteral("Label5"));
    Label6->setObjectName(QStringLiteral("Label6"));
    Label7->setObjectName(QStringLiteral("Label7"));
    Label8->setObjectName(QStringLiteral("Label8"));
    Label9->setObjectName(QStringLiteral("Label9"));
    Label10->setObjectName(QStringLiteral("Label10"));
    Label11->setObjectName(QStringLiteral("Label11"));
    cmdStandard->setObjectName(QStringLiteral("cmdStandard"));

    // Boxes above the labels that touch them.
    for (QLineEdit* box : numberBoxes()) box->raise();

    txtHigh->keyPress = [this](int& k) { txtHigh_KeyPress(k); };
    txtLow->keyPress = [this](int& k) { txtLow_KeyPress(k); };
    txtClose->keyPress = [this](int& k) { txtClose_KeyPress(k); };
    connect(cmdStandard, &QPushButton::clicked, this, [this] { cmdStandard_Click(); });

    const QList<QWidget*> order{txtHigh,    txtLow,      txtClose,       cmdCalcPPT, cmdClose,
                                txtH4,      txtH3,       txtH2,          txtH1,      txtL1,
                                txtL2,      txtL3,       txtL4,          txtCPivot,  cmdResetCalc,
                                cbxProfile, cmdStandard, cmdClearProfile};
    for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

QList<QLineEdit*> frmPPTCalc_Camarilla::numberBoxes() const {
    return {txtHigh, txtLow, txtClose, txtCPivot, txtH1, txtH2,
            txtH3,   txtH4,  txtL1,    txtL2,     txtL3, txtL4};
}

void frmPPTCalc_Camarilla::Calc_Pivots() {
    Calc_High = NumberText::readNumber(txtHigh->text());
    Calc_Low = NumberText::readNumber(txtLow->text());
    Calc_Close = NumberText::readNumber(txtClose->text());
    if (!(Calc_High != 0 && Calc_Low != 0 && Calc_Close != 0)) return;

    const double H = Calc_High, L = Calc_Low, C = Calc_Close;
    const double Rg = std::abs(H - L);
    const double P = (H + L + C) / 3;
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
    defs.PPT_Calc_Type = 0;
    ctx.forms.hide(FormId::frmPPTCalc_Camarilla);
    if (Form* other = ctx.forms.show(FormId::frmPPTCalc)) ctx.helpers.Set_Window_Topmost(other);
}

int& frmPPTCalc_Camarilla::profileIdx() {
    return defs.PPT_C_Profile_Idx;
}
int& frmPPTCalc_Camarilla::slotIdx() {
    return defs.PPT_C_Slot_Idx;
}
QString& frmPPTCalc_Camarilla::profileName() {
    return defs.PPT_C_Profile_Name;
}
QString& frmPPTCalc_Camarilla::profileText() {
    return defs.PPT_C_Profile_Text;
}
QString frmPPTCalc_Camarilla::storedName(int profile) const {
    return defs.PPT_C_Profiles[profile].Name;
}
ProfileFile& frmPPTCalc_Camarilla::profileFile() {
    return defs.pptCFile;
}
void frmPPTCalc_Camarilla::initProfiles() {
    defs.Init_PPT_C_Profiles();
}
bool frmPPTCalc_Camarilla::loadProfiles() {
    return defs.Load_PPT_C_Profiles();
}
void frmPPTCalc_Camarilla::saveProfiles() {
    defs.Save_PPT_C_Profiles();
}
void frmPPTCalc_Camarilla::clearProfile(int index) {
    defs.Clear_PPT_C_Profile(index);
}
void frmPPTCalc_Camarilla::storeResult() {
    defs.Store_PPT_C_Result();
}
void frmPPTCalc_Camarilla::fillList() {
    defs.Fill_PPT_C_Profile_List();
}
void frmPPTCalc_Camarilla::showProfile(int profile, int slot) {
    defs.Show_PPT_C_Profile(profile, slot);
}
void frmPPTCalc_Camarilla::renameSelected(const QString& text) {
    defs.PPT_C_Profiles[defs.PPT_C_Profile_Idx].Name =
        TextUtil::fixedText(text, PivotProfiles::NameChars);
}
