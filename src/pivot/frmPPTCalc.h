/*
 * The public widget members are filled in by the constructor's layout; the private Calc_ fields
 * keep the last accepted calculation.
 */
#pragma once
// The standard pivot-point calculator: its level boxes, formulas and the switch to Camarilla.
#include "pivot/PivotCalcForm.h"

class frmPPTCalc : public PivotCalcForm {
    Q_OBJECT
public:
    frmPPTCalc(AppContext& ctx, mod_Pivot_Calc_Defs1& defs);

    QLineEdit* txtR1;
    QLineEdit* txtR2;
    QLineEdit* txtR3;
    QLineEdit* txtS1;
    QLineEdit* txtS2;
    QLineEdit* txtS3;
    QLineEdit* txtM1;
    QLineEdit* txtM2;
    QLineEdit* txtM3;
    QLineEdit* txtM4;
    QLabel *Label4, *Label5, *Label6, *Label7, *Label8, *Label9, *Label10, *Label11, *Label13,
        *Label14, *Label15, *Label16;
    QPushButton* cmdCamarilla;

    // Returns 14 boxes in PPT_Slot_Type::Fields order.
    QList<QLineEdit*> numberBoxes() const override;

    void cmdCamarilla_Click();

    void Calc_Pivots() override;

private:
    void Display_Pivots();

    // Zero until the first calculation with three non-zero inputs; a rejected input leaves these
    // values unchanged.
    double Calc_High = 0, Calc_Low = 0, Calc_Close = 0, Calc_CPivot = 0;
    double Calc_R1 = 0, Calc_R2 = 0, Calc_R3 = 0, Calc_S1 = 0, Calc_S2 = 0, Calc_S3 = 0;
    double Calc_M1 = 0, Calc_M2 = 0, Calc_M3 = 0, Calc_M4 = 0;
};
