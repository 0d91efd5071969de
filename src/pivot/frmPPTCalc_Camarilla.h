/*
 * The public widgets are set by the constructor's layout; the private Calc_ fields keep the last
 * accepted calculation.
 */
#pragma once
// The Camarilla calculator: its level boxes, formulas and the switch to the standard one.
#include "pivot/PivotCalcForm.h"

class frmPPTCalc_Camarilla : public PivotCalcForm {
    Q_OBJECT
public:
    frmPPTCalc_Camarilla(AppContext& ctx, mod_Pivot_Calc_Defs1& defs);

    QLineEdit* txtH1;
    QLineEdit* txtH2;
    QLineEdit* txtH3;
    QLineEdit* txtH4;
    QLineEdit* txtL1;
    QLineEdit* txtL2;
    QLineEdit* txtL3;
    QLineEdit* txtL4;
    QLabel *Label4, *Label5, *Label6, *Label7, *Label8, *Label9, *Label10, *Label11;
    QPushButton* cmdStandard;

    // Returns 12 boxes in PPT_C_Slot_Type::Fields order.
    QList<QLineEdit*> numberBoxes() const override;

    void cmdStandard_Click();

    void Calc_Pivots() override;

private:
    void Display_Pivots();

    // Zero until the first calculation with three non-zero inputs; a rejected input leaves these
    // values unchanged.
    double Calc_High = 0, Calc_Low = 0, Calc_Close = 0, Calc_CPivot = 0;
    double Calc_H1 = 0, Calc_H2 = 0, Calc_H3 = 0, Calc_H4 = 0;
    double Calc_L1 = 0, Calc_L2 = 0, Calc_L3 = 0, Calc_L4 = 0;
};
