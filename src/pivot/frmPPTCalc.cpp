#include "pivot/frmPPTCalc.h"

#include <cmath>

#include "pivot/mod_Pivot_Calc_Defs1.h"
#include "platform/FormRegistry.h"
#include "services/AppContext.h"
#include "services/Helpers.h"
#include "services/NumberText.h"
#include "services/TextUtil.h"

frmPPTCalc::frmPPTCalc(AppContext& c, mod_Pivot_Calc_Defs1& d)
    : PivotCalcForm(c, d, FormId::frmPPTCalc, QStringLiteral("QN Pivot Calc Vr. 1.28"),
                    QStringLiteral(":/assets/pivot/ppt_standard_bg.svg"),
                    QStringLiteral(":/assets/pivot/ppt_standard_icon.svg")) {
    Label11 = makeLabel(QStringLiteral("R3"), 8, 112, 25, 17, 0x0000C000);
    txtR3 = makeResultBox(32, 112);
    Label10 = makeLabel(QStringLiteral("R2"), 8, 128, 25, 17, 0x00008000);
    txtR2 = makeResultBox(32, 128);
    Label9 = makeLabel(QStringLiteral("R1"), 8, 168, 25, 17, 0x00004000);
    txtR1 = makeResultBox(32, 168);
    Label5 = makeLabel(QStringLiteral("Resistance:"), 16, 208, 105, 17, 0x00000000);
    Label12->setGeometry(16, 224, 25, 17);
    txtCPivot->setGeometry(40, 224, 105, 19);
    Label4 = makeLabel(QStringLiteral("Support:"), 16, 240, 105, 17, 0x00000000);
    Label6 = makeLabel(QStringLiteral("S1"), 8, 280, 25, 17, 0x00000040);
    txtS1 = makeResultBox(32, 280);
    Label7 = makeLabel(QStringLiteral("S2"), 8, 320, 25, 17, 0x00000080);
    txtS2 = makeResultBox(32, 320);
    Label8 = makeLabel(QStringLiteral("S3"), 8, 336, 25, 17, 0x000000C0);
    txtS3 = makeResultBox(32, 336);

    placeProfileControls(176, 24, 200, 8, 113);
    cmdCamarilla = makeButton(QStringLiteral("Ca&marilla"), 176, 120, 129, 25, 0x00FFC0C0, true);
    Label16 = makeLabel(QStringLiteral("M4"), 176, 144, 25, 17, 0x00004040);
    txtM4 = makeResultBox(200, 144);
    Label15 = makeLabel(QStringLiteral("M3"), 176, 200, 25, 17, 0x00008080);
    txtM3 = makeResultBox(200, 200);
    Label14 = makeLabel(QStringLiteral("M2"), 176, 256, 25, 17, 0x00008080);
    txtM2 = makeResultBox(200, 256);
    Label13 = makeLabel(QStringLiteral("M1"), 176, 304, 25, 17, 0x00004040);
    txtM1 = makeResultBox(200, 304);

    txtR1->setObjectName(QStringLiteral("txtR1"));
    txtR2->setObjectName(QStringLiteral("txtR2"));
    txtR3->setObjectName(QStringLiteral("txtR3"));
    txtS1->setObjectName(QStringLiteral("txtS1"));
    txtS2->setObjectName(QStringLiteral("txtS2"));
    txtS3->setObjectName(QStringLiteral("txtS3"));
    txtM1->setObjectName(QStringLiteral("txtM1"));
    txtM2->setObjectName(QStringLiteral("txtM2"));
    txtM3->setObjectName(QStringLiteral("txtM3"));
    txtM4->setObjectName(QStringLiteral("txtM4"));
    Label4->setObjectName(QStringLiteral("Label4"));
    Label5->setObjectName(QStringLiteral("Label5"));
    Label6->setObjectName(QStringLiteral("Label6"));
    Label7->setObjectName(QStringLiteral("Label7"));
    Label8->setObjectName(QStringLiteral("Label8"));
    Label9->setObjectName(QStringLiteral("Label9"));
    Label10->setObjectName(QStringLiteral("Label10"));
    Label11->setObjectName(QStringLiteral("Label11"));
    Label13->setObjectName(QStringLiteral("Label13"));
    Label14->setObjectName(QStringLiteral("Label14"));
    Label15->setObjectName(QStringLiteral("Label15"));
    Label16->setObjectName(QStringLiteral("Label16"));
    cmdCamarilla->setObjectName(QStringLiteral("cmdCamarilla"));

    // Boxes above the labels that touch them ("Support:" reaches into the pivot box).
    for (QLineEdit* box : numberBoxes()) box->raise();

    txtHigh->keyPress = [this](int& k) { txtHigh_KeyPress(k); };
    txtLow->keyPress = [this](int& k) { txtLow_KeyPress(k); };
    txtClose->keyPress = [this](int& k) { txtClose_KeyPress(k); };
    connect(cmdCamarilla, &QPushButton::clicked, this, [this] { cmdCamarilla_Click(); });

    const QList<QWidget*> order{txtHigh, txtLow,     txtClose,        cmdCalcPPT,   cmdClose,
                                txtS1,   txtS2,      txtS3,           txtR1,        txtR2,
                                txtR3,   txtCPivot,  txtM1,           txtM2,        txtM3,
                                txtM4,   cbxProfile, cmdClearProfile, cmdResetCalc, cmdCamarilla};
    for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

QList<QLineEdit*> frmPPTCalc::numberBoxes() const {
    return {txtHigh, txtLow, txtClose, txtCPivot, txtR1, txtR2, txtR3,
            txtS1,   txtS2,  txtS3,    txtM1,     txtM2, txtM3, txtM4};
}

void frmPPTCalc::Calc_Pivots() {
    Calc_High = NumberText::readNumber(txtHigh->text());
    Calc_Low = NumberText::readNumber(txtLow->text());
    Calc_Close = NumberText::readNumber(txtClose->text());
    if (!(Calc_High != 0 && Calc_Low != 0 && Calc_Close != 0)) return;

    const double H = Calc_High, L = Calc_Low, C = Calc_Close;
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

void frmPPTCalc::cmdCamarilla_Click() {
    defs.PPT_Calc_Type = 1;
    ctx.forms.hide(FormId::frmPPTCalc);
    if (Form* other = ctx.forms.show(FormId::frmPPTCalc_Camarilla))
        ctx.helpers.Set_Window_Topmost(other);
}

int& frmPPTCalc::profileIdx() {
    return defs.PPT_Profile_Idx;
}
int& frmPPTCalc::slotIdx() {
    return defs.PPT_Slot_Idx;
}
QString& frmPPTCalc::profileName() {
    return defs.PPT_Profile_Name;
}
QString& frmPPTCalc::profileText() {
    return defs.PPT_Profile_Text;
}
QString frmPPTCalc::storedName(int profile) const {
    return defs.PPT_Profiles[profile].Name;
}
ProfileFile& frmPPTCalc::profileFile() {
    return defs.pptFile;
}
void frmPPTCalc::initProfiles() {
    defs.Init_PPT_Profiles();
}
bool frmPPTCalc::loadProfiles() {
    return defs.Load_PPT_Profiles();
}
void frmPPTCalc::saveProfiles() {
    defs.Save_PPT_Profiles();
}
void frmPPTCalc::clearProfile(int index) {
    defs.Clear_PPT_Profile(index);
}
void frmPPTCalc::storeResult() {
    defs.Store_PPT_Result();
}
void frmPPTCalc::fillList() {
    defs.Fill_PPT_Profile_List();
}
void frmPPTCalc::showProfile(int profile, int slot) {
    defs.Show_PPT_Profile(profile, slot);
}
void frmPPTCalc::renameSelected(const QString& text) {
    defs.PPT_Profiles[defs.PPT_Profile_Idx].Name =
        TextUtil::fixedText(text, PivotProfiles::NameChars);
}
