#pragma once
// What the two calculator windows share: the price boxes and their filter, the profile list,
// name label, slot marks and captions, the Calculate, Reset, Clear Profile and Close buttons and
// their handlers, the window load, the background picture and the profile-file status in the
// caption. Each window adds its level boxes, its formulas and its switch button.
#include <QComboBox>
#include <QPixmap>
#include <QPushButton>
#include <array>

#include "pivot/PivotControls.h"
#include "platform/Form.h"

struct AppContext;
class mod_Pivot_Calc_Defs1;
class ProfileFile;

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
    PriceEdit* txtHigh;
    PriceEdit* txtLow;
    PriceEdit* txtClose;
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
    PivotCalcForm(AppContext& ctx, mod_Pivot_Calc_Defs1& defs, FormId id, QString caption,
                  const QString& background, const QString& icon);

    // The twin's own part of the module.
    virtual int& profileIdx() = 0;
    virtual int& slotIdx() = 0;
    virtual QString& profileName() = 0;
    virtual QString& profileText() = 0;
    virtual QString storedName(int profile) const = 0;
    virtual ProfileFile& profileFile() = 0;
    virtual void initProfiles() = 0;
    virtual bool loadProfiles() = 0;
    virtual void saveProfiles() = 0;
    virtual void clearProfile(int index) = 0;
    virtual void storeResult() = 0;
    virtual void fillList() = 0;
    virtual void showProfile(int profile, int slot) = 0;
    // The selected profile's Name = text, cut or blank-padded to 32 characters.
    virtual void renameSelected(const QString& text) = 0;
    virtual void Calc_Pivots() = 0;

    // The shared key-press filter of the three price boxes.
    void priceKeyPress(QLineEdit* box, int& KeyAscii);

    QLabel* makeLabel(const QString& text, int x, int y, int w, int h, quint32 back,
                      bool transparent = false);
    QLineEdit* makeResultBox(int x, int y, bool pivot = false);
    PriceEdit* makePriceBox(int y);
    QPushButton* makeButton(const QString& text, int x, int y, int w, int h, quint32 back,
                            bool italic = false);
    // Builds the controls that both windows place alike; the profile controls are placed by the
    // window through placeProfileControls.
    void buildCommonControls();
    void placeProfileControls(int nameX, int nameY, int headX, int headY, int headW);

    void paintEvent(QPaintEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    AppContext& ctx;
    mod_Pivot_Calc_Defs1& defs;
    FormId id;

private:
    QString baseCaption;
    QPixmap backgroundPicture;
    std::array<quint32, 3> slotBack{SlotIdle, SlotIdle, SlotIdle};
};
