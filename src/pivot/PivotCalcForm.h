#pragma once
// What the two calculator windows share: the price boxes and their filter, the profile list,
// name label, slot marks and captions, the Calculate, Reset, Clear Profile and Close buttons and
// their handlers, the window load, the background picture and the profile-file status in the
// caption. Each window adds its level boxes, its formulas and its switch button, and is bound to
// its calculator's state in the module.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <array>
#include <vector>

#include "platform/ClickLabel.h"
#include "platform/Form.h"
#include "platform/FormLayout.h"

struct AppContext;
class mod_Pivot_Calc_Defs1;
class PivotCalcState;
class PriceFilter;

class PivotCalcForm : public Form {
    Q_OBJECT
public:
    // Colours of the slot marks: chosen and not chosen.
    static constexpr quint32 SlotChosen = 0x00FF0000;
    static constexpr quint32 SlotIdle = 0x00000000;

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label12;
    QLabel* Label17;
    QLineEdit* txtHigh;
    QLineEdit* txtLow;
    QLineEdit* txtClose;
    QLineEdit* txtCPivot;
    QLabel* lblProfileName;
    std::array<ClickLabel*, 3> lblSlot;
    std::array<QLabel*, 3> lblInterval;
    QPushButton* cmdClearProfile;
    QPushButton* cmdCalcPPT;
    QPushButton* cmdResetCalc;
    QComboBox* cbxProfile;
    QPushButton* cmdClose;

    // The window's number boxes in the order of its history fields: High, Low, Close, CPivot,
    // then the levels.
    virtual QList<QLineEdit*> numberBoxes() const = 0;

    // True when the text holds one of "0" to "9".
    static bool Has_Digit(const QString& text);

    void Form_Load() override;

    virtual void Calc_Pivots() = 0;
    void cmdCalcPPT_Click();
    void cmdResetCalc_Click();
    void cmdClearProfile_Click();
    void cmdClose_Click();
    void cbxProfile_Change();
    void cbxProfile_Click();
    void cbxProfile_DblClick();
    void cbxProfile_KeyDown(int& KeyCode, int Shift);
    void lblSlot_Click(int Index);
    void lblSlot_DblClick(int Index);
    void txtHigh_KeyPress(int& KeyAscii) { priceKeyPress(txtHigh, KeyAscii); }
    void txtLow_KeyPress(int& KeyAscii) { priceKeyPress(txtLow, KeyAscii); }
    void txtClose_KeyPress(int& KeyAscii) { priceKeyPress(txtClose, KeyAscii); }

    // Refills the list; no Click runs while it is emptied and filled.
    void fillProfileList(const QStringList& names);
    // Sets the list's selection from code; the Click handler runs at once.
    void setListIndex(int n);
    // Slot mark `chosen` blue, the others black (-1: all black).
    void markSlot(int chosen);
    // The background colour of slot mark k, as &H00BBGGRR.
    quint32 slotBackColor(int k) const { return slotBack[k]; }

    // The base caption and, after a file problem, what went wrong ("... - profiles not saved").
    void updateFileStatus();

protected:
    PivotCalcForm(AppContext& ctx, mod_Pivot_Calc_Defs1& defs, PivotCalcState& calc, FormId id,
                  QString caption, const QString& background, const QString& icon);

    // Where the controls that the two windows place differently stand.
    struct Places {
        QPoint profileHead;  // "Profile:"
        QPoint profileName;  // the name label; slot marks, captions and Clear Profile below it
        QPoint pivot;        // "C.P."; the pivot box beside it
    };
    // Builds the window from the shared rows and the window's own, which are created between
    // the shared upper rows and the bottom row.
    void buildLayout(const Places& at, const std::vector<FormLayout::Control>& own);
    // Rows of the window's own controls: a level's label (white on back, 25 wide unless told),
    // a number box (105 x 19, black on white), and the switch button.
    static FormLayout::Control label(const char* name, const char* caption, QRect place,
                                     uint32_t back, QLabel*& control);
    static FormLayout::Control numberBox(const char* name, QPoint at, QLineEdit*& control);
    static FormLayout::Control switchButton(const char* name, const char* caption, QPoint at,
                                            QPushButton*& control);

    void paintEvent(QPaintEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    AppContext& ctx;
    mod_Pivot_Calc_Defs1& defs;
    PivotCalcState& calc;
    FormId id;

private:
    // The shared key-press filter of the three price boxes.
    void priceKeyPress(QLineEdit* box, int& KeyAscii);
    std::vector<FormLayout::Control> sharedRows(const Places& at);
    void setUpControls();

    QString baseCaption;
    QPixmap backgroundPicture;
    std::array<quint32, 3> slotBack{SlotIdle, SlotIdle, SlotIdle};
};
