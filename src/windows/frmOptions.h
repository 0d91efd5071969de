#pragma once
// The options window: a grid of nine rows over the settings table, each row a section header,
// a yes/no choice, a list choice with a sound preview, or a text field. The table is not the
// window's: every change goes straight into Settings::Options. Close applies and saves the table
// and hides the window; a title-bar close unloads it without either.
#include <QPixmap>
#include <QPointer>
#include <array>

#include "platform/Form.h"

class ImageBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMessageBox;
class QPushButton;
class QScrollBar;
struct AppContext;

class frmOptions : public Form {
    Q_OBJECT
public:
    static constexpr int Rows = 9;

    explicit frmOptions(AppContext& ctx, QWidget* parent = nullptr);

    void Form_Load() override;
    void Form_Activate() override;

    // Redraws the nine rows from the settings table at the scroll position.
    void Display_Options();

    void vsbOpt_Change();
    void vsbOpt_Scroll();
    void lblYesOpt_Click(int r);
    void lblNoOpt_Click(int r);
    void cbxOpt_Click(int r);
    void imgSpeaker_Click(int r);
    void imgSpeaker_DblClick(int r);
    void cmdClose_Click();

    // True after the speaker started a preview, false after it stopped one; it does not follow
    // the sound itself, which ends by itself.
    bool Sound_Playing = false;

    QGroupBox* fraOptions = nullptr;
    std::array<QLabel*, Rows> lblOpt{};
    std::array<ImageBox*, Rows> imgSpeaker{};
    std::array<QComboBox*, Rows> cbxOpt{};
    std::array<QLineEdit*, Rows> txtOpt{};
    std::array<QLabel*, Rows> lblYesOpt{};
    std::array<QLabel*, Rows> lblNoOpt{};
    QScrollBar* vsbOpt = nullptr;
    QPushButton* cmdClose = nullptr;

    // The notice that the settings file could not be written; null when none is open.
    QMessageBox* notSavedNotice() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void clearRow(int r);
    void tellNotSaved();

    AppContext& ctx;
    QPixmap background;
    QPointer<QMessageBox> notice;
    QLabel* pressedLabel = nullptr;  // the YES/NO label a click began on
};
