/*
 * Builds the options window from one FormLayout table and redraws its nine rows from
 * ctx.settings.Options on load, on activation and whenever the scroll bar moves. Row r shows the
 * record at the scroll value plus r. The first character of the record's Name picks what the row
 * shows: '@' a list with a speaker, '#' a YES/NO pair, '$' a text field, and anything else a
 * centred heading. YES, NO and list choices write straight into the record. Close applies and
 * saves the settings, hides the window and, when saving failed, shows a single non-modal warning.
 */
#include "windows/frmOptions.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <limits>

#include "platform/FormLayout.h"
#include "platform/FormRegistry.h"
#include "platform/ImageBox.h"
#include "platform/MessageBoxes.h"
#include "platform/Style.h"
#include "services/AppContext.h"
#include "services/Helpers.h"
#include "services/Settings.h"
#include "services/TextUtil.h"
#include "windows/WindowsSubsystem.h"

namespace {

constexpr uint32_t WindowBlue = 0x00400000;
constexpr uint32_t Black = 0x00000000;
constexpr uint32_t White = 0x00FFFFFF;
constexpr uint32_t YesGreen = 0x0000C000;
constexpr uint32_t NoRed = 0x00000080;
constexpr uint32_t ButtonGrey = 0x00E0E0E0;

const QString kAsset = QStringLiteral(":/assets/windows/");

// A record whose Name is empty or starts with a NUL character marks the end of the used table, and
// Display_Options stops drawing at the first one.
bool isNul(const QString& name) {
    return name.isEmpty() || name[0] == QChar(0);
}

// The whole number of a record's value, read as the option flags read it: a number that does
// not fit 32 bits counts as 0, so the grid never shows a choice the flags do not make.
qint64 optionNumber(const QString& value) {
    const qint64 v = TextUtil::wholeNumber(value);
    // For example, a value read as 3000000000 lies above 2147483647, so it counts as 0: a '#' row
    // then shows NO.
    if (v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<qint32>::max()) return 0;
    return v;
}

void setBorder(QLabel* l, bool single) {
    // The line width is set on every call, so a label's look depends only on the last call and not
    // on earlier ones.
    l->setFrameStyle(single ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame);
    l->setLineWidth(1);
}

// Filled: opaque in its own colour, no border. Hollow: the row shows through, single border.
void drawChoice(QLabel* filled, QLabel* hollow) {
    filled->setAutoFillBackground(true);
    setBorder(filled, false);
    hollow->setAutoFillBackground(false);
    setBorder(hollow, true);
    // Both labels are shown because clearRow hid them. Which of the two is filled decides which
    // answer reads as chosen.
    filled->show();
    hollow->show();
}

}  // namespace

frmOptions::frmOptions(AppContext& c, QWidget* parent) : Form(parent), ctx(c) {
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("Corvane - Options"));
    setWindowIcon(QIcon(kAsset + QStringLiteral("options-icon.svg")));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(507, 310);
    FormLayout::paint(this, White, WindowBlue);
    setAutoFillBackground(false);  // the background picture covers the client area
    setFont(Style::sansFont(8.25, true));
    // Drawn from the top-left corner; the window shows only part of it.
    background = Style::renderSvg(kAsset + QStringLiteral("options-background.svg"), {800, 800});

    buildControls();
    FormLayout::centre(this);
}

void frmOptions::buildControls() {
    using namespace FormLayout;
    const QFont big = Style::sansFont(12, true);
    const QFont text = Style::textFont();
    // Row r starts 24 pixels below row r-1, beginning at y 24 inside the frame; for example, row 3
    // starts at y 24 + 72 = 96.
    auto row = [](int x, int r, int w, int h) { return QRect(x, 24 + 24 * r, w, h); };

    // The frame is the first entry, and every row control names it as its container.
    std::vector<Control> table{
        {.kind = Kind::Frame,
         .name = "fraOptions",
         .geometry = {8, 24, 481, 249},
         .caption = "Options",
         .fore = White,
         .back = WindowBlue,
         .font = big,
         .bind = into(fraOptions)},
    };
    // Each row's bar lies behind the other controls of its row, so all bars come first.
    for (size_t r = 0; r < Rows; ++r)
        table.push_back({.kind = Kind::Label,
                         .name = "lblOpt",
                         .geometry = row(8, int(r), 449, 25),
                         .fore = White,
                         .back = WindowBlue,
                         .font = big,
                         .container = "fraOptions",
                         .align = Qt::AlignLeft | Qt::AlignVCenter,
                         .bind = into(lblOpt, r)});
    for (size_t r = 0; r < Rows; ++r) {
        const int i = int(r);
        // One row's speaker, list, text field, YES and NO. The text field and the YES label share
        // x 296, but a given row kind shows at most one of them.
        table.insert(table.end(), {{.kind = Kind::Image,
                                    .name = "imgSpeaker",
                                    .geometry = row(192, i, 24, 22),
                                    .container = "fraOptions",
                                    .picture = kAsset + "speaker.svg",
                                    .hidden = true,
                                    .bind = into(imgSpeaker, r)},
                                   {.kind = Kind::ComboBox,
                                    .name = "cbxOpt",
                                    .geometry = row(216, i, 153, 24),
                                    .fore = Black,
                                    .back = White,
                                    .font = text,
                                    .container = "fraOptions",
                                    .hidden = true,
                                    .bind = into(cbxOpt, r)},
                                   {.kind = Kind::TextBox,
                                    .name = "txtOpt",
                                    .geometry = row(296, i, 161, 25),
                                    .fore = Black,
                                    .back = White,
                                    .font = big,
                                    .container = "fraOptions",
                                    .hidden = true,
                                    .bind = into(txtOpt, r)},
                                   {.kind = Kind::Label,
                                    .name = "lblYesOpt",
                                    .geometry = row(296, i, 65, 25),
                                    .caption = "YES",
                                    .fore = White,
                                    .back = YesGreen,
                                    .font = big,
                                    .container = "fraOptions",
                                    .align = Qt::AlignCenter,
                                    .hidden = true,
                                    .bind = into(lblYesOpt, r)},
                                   {.kind = Kind::Label,
                                    .name = "lblNoOpt",
                                    .geometry = row(384, i, 65, 25),
                                    .caption = "NO",
                                    .fore = White,
                                    .back = NoRed,
                                    .font = big,
                                    .container = "fraOptions",
                                    .align = Qt::AlignCenter,
                                    .hidden = true,
                                    .bind = into(lblNoOpt, r)}});
    }
    table.insert(table.end(), {{.kind = Kind::VScrollBar,
                                .name = "vsbOpt",
                                .geometry = {456, 24, 17, 217},
                                .container = "fraOptions",
                                .bind = into(vsbOpt)},
                               {.kind = Kind::Button,
                                .name = "cmdClose",
                                .geometry = {408, 280, 81, 25},
                                .caption = "&Close",
                                .fore = Black,
                                .back = ButtonGrey,
                                .font = text,
                                .bind = into(cmdClose)}});
    // The code below works on the control arrays, so it runs only after build has filled them
    // through the into bindings.
    build(this, table);

    // What a row cannot say.
    QPixmap cursorPicture =
        Style::renderSvg(kAsset + QStringLiteral("speaker-cursor.svg"), QSize(32, 32));
    // The hot spot sits at 12,1 in the 32-by-32 picture.
    const QCursor speakerCursor(cursorPicture, 12, 1);
    for (int r = 0; r < Rows; ++r) {
        setBorder(lblOpt[r], true);
        imgSpeaker[r]->setCursor(speakerCursor);
        // YES and NO are plain labels without a click signal, so their mouse events come to this
        // window's eventFilter.
        for (QLabel* l : {lblYesOpt[r], lblNoOpt[r]}) l->installEventFilter(this);
        connect(imgSpeaker[r], &ImageBox::Click, this, [this, r] { imgSpeaker_Click(r); });
        connect(imgSpeaker[r], &ImageBox::DblClick, this, [this, r] { imgSpeaker_DblClick(r); });
        // A choice by the member; a selection set while drawing runs the handler from there.
        connect(cbxOpt[r], &QComboBox::activated, this, [this, r] { cbxOpt_Click(r); });
    }
    // A step and a page are both 1, so each move shifts the grid by one record. Value p shows
    // records p to p+8, and drawing stops at the table end.
    vsbOpt->setRange(0, 100);
    vsbOpt->setSingleStep(1);
    vsbOpt->setPageStep(1);
    vsbOpt->setValue(0);
    // Dragging moves the value too (tracking), so one connection serves Change and Scroll.
    connect(vsbOpt, &QScrollBar::valueChanged, this, [this] { vsbOpt_Change(); });
    connect(cmdClose, &QPushButton::clicked, this, &frmOptions::cmdClose_Click);
}

void frmOptions::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The window colour is filled first, so any transparent part of the picture shows that colour.
    p.fillRect(rect(), Style::bgr(WindowBlue));
    p.drawPixmap(0, 0, background);
}

// The YES and NO labels click as the classic label does: a press and a release over it. The
// second press of a double click is no click.
bool frmOptions::eventFilter(QObject* watched, QEvent* event) {
    auto* label = qobject_cast<QLabel*>(watched);
    // Events for anything that is not a label go straight to Form. Events for labels are also
    // passed on to Form after being noted here.
    if (!label) return Form::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            // Only a left press starts a possible click, on the label it landed on.
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) pressedLabel = label;
            break;
        case QEvent::MouseButtonDblClick:
            // Clearing here means the release that follows a double click finds no pressed label
            // and is not taken as a click.
            pressedLabel = nullptr;
            break;
        case QEvent::MouseButtonRelease: {
            auto* me = static_cast<QMouseEvent*>(event);
            // For example, a press on YES, a drag off it and a release outside its rect gives no
            // click. A press on NO with a release on YES gives no click either.
            const bool click = pressedLabel == label && me->button() == Qt::LeftButton &&
                               label->rect().contains(me->position().toPoint());
            pressedLabel = nullptr;
            if (!click) break;
            // The clicked label is matched against each row's YES and NO to find its row.
            for (int r = 0; r < Rows; ++r) {
                if (label == lblYesOpt[r]) lblYesOpt_Click(r);
                if (label == lblNoOpt[r]) lblNoOpt_Click(r);
            }
            break;
        }
        default:
            break;
    }
    return Form::eventFilter(watched, event);
}

void frmOptions::Form_Load() {
    // Both load and activation redraw, so changes made to the table elsewhere show each time the
    // window comes forward.
    Display_Options();
}

void frmOptions::Form_Activate() {
    Display_Options();
}

// Resets a row to neutral: every control hidden, the list and the text emptied, the bar boxed on
// black and left-aligned, and YES/NO without a border. Display_Options then turns on only what the
// record's kind needs.
void frmOptions::clearRow(int r) {
    imgSpeaker[r]->hide();
    cbxOpt[r]->clear();
    cbxOpt[r]->hide();
    txtOpt[r]->clear();
    txtOpt[r]->hide();
    QLabel* bar = lblOpt[r];
    bar->clear();
    setBorder(bar, true);
    FormLayout::paint(bar, FormLayout::Keep, Black);
    bar->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (QLabel* l : {lblYesOpt[r], lblNoOpt[r]}) {
        l->hide();
        setBorder(l, false);
    }
}

void frmOptions::Display_Options() {
    // The scroll position is read once and serves as the record offset for all nine rows.
    const int p = vsbOpt->value();
    // Every row is cleared first, so the rows after the last drawn record stay blank.
    for (int r = 0; r < Rows; ++r) clearRow(r);

    Settings& settings = ctx.settings;
    for (int r = 0; r < Rows; ++r) {
        const int i = p + r;
        if (i >= Settings::FileRows || isNul(settings.Options[i].Name)) break;
        const Option_Type& rec = settings.Options[i];
        // The first character is the kind, and the rest, trimmed, is the caption. For example, "#
        // Sound" gives kind '#' and caption "Sound".
        const QChar kind = rec.Name[0];
        const QString caption = TextUtil::trimBlanks(rec.Name.mid(1));
        QLabel* bar = lblOpt[r];

        if (kind == QLatin1Char('@')) {
            bar->setText(caption);
            FormLayout::paint(bar, FormLayout::Keep, WindowBlue);
            // The caption names the list, and each '|'-separated piece becomes one entry;
            // "Bell|Chime" gives two entries.
            cbxOpt[r]->addItems(settings.Get_Option_List(caption).split(QLatin1Char('|')));
            // A value that names no entry selects none: the list cannot show it.
            const qint64 chosen = optionNumber(rec.Value);
            // For example, a value of 5 with three entries selects index -1, which means nothing
            // is selected.
            cbxOpt[r]->setCurrentIndex(chosen >= 0 && chosen < cbxOpt[r]->count() ? int(chosen)
                                                                                  : -1);
            cbxOpt[r]->show();
            imgSpeaker[r]->show();
            // With no entry selected, cbxOpt_Click writes nothing.
            cbxOpt_Click(r);  // setting the selection counts as a choice
        } else if (kind == QLatin1Char('#')) {
            bar->setText(caption);
            setBorder(bar, false);
            FormLayout::paint(bar, FormLayout::Keep, WindowBlue);
            // Odd values count as yes and even values as no. A value of 3 fills YES, and 2 fills
            // NO. -1 also counts as yes, because -1 % 2 is -1.
            if (optionNumber(rec.Value) % 2 != 0)
                drawChoice(lblYesOpt[r], lblNoOpt[r]);
            else
                drawChoice(lblNoOpt[r], lblYesOpt[r]);
        } else if (kind == QLatin1Char('$')) {
            bar->setText(caption);
            setBorder(bar, false);
            FormLayout::paint(bar, FormLayout::Keep, WindowBlue);
            txtOpt[r]->show();
        } else {
            // Any other first character makes a heading: the whole name, that character included,
            // centred on the black bar.
            bar->setText(TextUtil::trimBlanks(rec.Name));
            bar->setAlignment(Qt::AlignCenter);
        }
    }
}

void frmOptions::vsbOpt_Change() {
    Display_Options();
}

void frmOptions::vsbOpt_Scroll() {
    // Scroll only forwards to Change, so both end in one redraw.
    vsbOpt_Change();
}

void frmOptions::lblYesOpt_Click(int r) {
    // Row r maps to record scroll value + r. The check keeps a row past the table end from
    // writing.
    const int i = vsbOpt->value() + r;
    if (i >= Settings::FileRows) return;
    // "1" and "0" match the odd/even reading in Display_Options, and the redraw then moves the
    // filled colour to the new answer.
    ctx.settings.Options[i].setValue(QStringLiteral("1"));
    Display_Options();
}

void frmOptions::lblNoOpt_Click(int r) {
    const int i = vsbOpt->value() + r;
    if (i >= Settings::FileRows) return;
    ctx.settings.Options[i].setValue(QStringLiteral("0"));
    Display_Options();
}

void frmOptions::cbxOpt_Click(int r) {
    const int i = vsbOpt->value() + r;
    const int chosen = cbxOpt[r]->currentIndex();
    // Nothing is written while no entry is selected.
    if (chosen < 0 || i > 10) return;
    ctx.settings.Options[i].setValue(QString::number(chosen));
    // The next alert uses the new sound even before Close.
    ctx.settings.Opt_Alarm_Sound = static_cast<uint8_t>(chosen);
}

void frmOptions::imgSpeaker_Click(int r) {
    // The flag toggles: a click while it is true only stops the sound and clears it, and the next
    // click plays again.
    if (Sound_Playing) {
        ctx.helpers.Stop_Sound();
        Sound_Playing = false;
        return;
    }
    // With no entry selected the preview plays what an alert would play then: the first sound.
    const int chosen = cbxOpt[r]->currentIndex();
    const auto& files = ctx.settings.Alarm_Sound_Files;
    // For example, index 7 with three sound files plays the first file.
    ctx.helpers.Play_Sound(files[chosen >= 0 && chosen < int(files.size()) ? chosen : 0]);
    Sound_Playing = true;
}

void frmOptions::imgSpeaker_DblClick(int r) {
    // A double click counts as one more click and toggles the preview again.
    imgSpeaker_Click(r);
}

void frmOptions::cmdClose_Click() {
    // Options are applied before saving. Success is judged by lastFileError being empty after
    // Save_Options.
    ctx.settings.Apply_Options();
    ctx.settings.Save_Options();
    const bool saved = ctx.settings.lastFileError.isEmpty();
    // The window is hidden before the notice appears, so the notice does not depend on it staying
    // visible.
    ctx.forms.hide(FormId::frmOptions);
    if (!saved) tellNotSaved();
}

QMessageBox* frmOptions::notSavedNotice() const {
    // The QPointer turns null once the box is deleted on close.
    return notice.data();
}

// One notice, not modal: the window still closes and the program goes on with the settings in
// force. A notice still open is brought forward rather than joined by another.
void frmOptions::tellNotSaved() {
    qCWarning(lcWindows) << "options not saved:" << ctx.settings.lastFileError;
    if (notice) {
        notice->raise();
        notice->activateWindow();
        return;
    }
    // The main layout window owns the notice when it exists; otherwise this hidden window does.
    QWidget* owner = ctx.forms.form(FormId::frmMainlayout);
    auto* box =
        new QMessageBox(QMessageBox::Warning, MessageBoxes::programTitle(),
                        QStringLiteral("Your options could not be saved to the file \"%1\".\n\n"
                                       "They stay in force until Corvane ends.")
                            .arg(ctx.settings.fileName),
                        QMessageBox::Ok, owner ? owner : this);
    box->setObjectName(QStringLiteral("msgOptionsNotSaved"));
    // Deleted on close, so the notice pointer turns null and a later failure builds a fresh box.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    notice = box;
    box->show();
}
