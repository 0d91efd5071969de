/*
 * Builds and runs a fixed-size pivot calculator window: its background picture, a control table of
 * shared rows, the form's own controls and a bottom button row, and the handlers of those
 * controls. buildLayout passes the table to FormLayout::build, which binds the member pointers,
 * and setUpControls then styles and wires them. Profiles live in calc: the list shows an
 * on-the-fly entry first and the stored profiles after it, so a list index is always the profile
 * index plus one. Key handlers get codes by reference and refuse a key by setting it to 0.
 */
#include "pivot/PivotCalcForm.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QSvgRenderer>

#include "pivot/PivotCalcState.h"
#include "pivot/PivotControls.h"
#include "pivot/PivotLog.h"
#include "platform/FormRegistry.h"
#include "platform/MessageBoxes.h"
#include "platform/PlatformServices.h"
#include "platform/Style.h"
#include "services/AppContext.h"

namespace {
constexpr int ClientWidth = 312;
constexpr int ClientHeight = 421;
constexpr quint32 Black = 0x00000000;
constexpr quint32 White = 0x00FFFFFF;
constexpr quint32 ButtonGrey = 0x00E0E0E0;
constexpr quint32 ResetGrey = 0x00C0C0C0;
constexpr quint32 SwitchPink = 0x00FFC0C0;
constexpr quint32 NameColour = 0x00FFFFC0;
constexpr quint32 PivotBlue = 0x00C00000;
constexpr quint32 PivotYellow = 0x0000FFFF;
constexpr quint32 BorderGrey = 0x009A9A9A;
constexpr quint32 SelectionBlue = 0x00C06030;
constexpr Qt::Alignment Centred = Qt::AlignCenter;
constexpr Qt::Alignment LeftMiddle = Qt::AlignLeft | Qt::AlignVCenter;

// Classic key codes the list's key handler works with.
constexpr int KeyEnter = 13;
// Up and Down are swallowed by cbxProfile_KeyDown, and Enter starts a rename there.
constexpr int KeyUp = 38;
constexpr int KeyDown = 40;

// A single grey line around a label, drawn by the frame from the palette's shade colours.
void singleBorder(QLabel* l) {
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setLineWidth(1);
    QPalette pal = l->palette();
    // With Light and Dark set to the same grey, the sunken panel's two shades draw as one even
    // line.
    pal.setColor(QPalette::Light, Style::bgr(BorderGrey));
    pal.setColor(QPalette::Dark, Style::bgr(BorderGrey));
    l->setPalette(pal);
}

// A number box: right-aligned with the numbers a little in from the frame, its selection in the
// calculators' blue.
void numberBoxLook(QLineEdit* box) {
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setTextMargins(0, 0, 2, 0);
    QPalette pal = box->palette();
    pal.setColor(QPalette::Highlight, Style::bgr(SelectionBlue));
    box->setPalette(pal);
}
}  // namespace

PivotCalcForm::PivotCalcForm(AppContext& c, mod_Pivot_Calc_Defs1& d, PivotCalcState& state,
                             FormId formId, QString caption, const QString& background,
                             const QString& icon)
    : Form(nullptr), ctx(c), defs(d), calc(state), id(formId), baseCaption(std::move(caption)) {
    // Fixed size: the background picture is drawn for exactly this client area.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(ClientWidth, ClientHeight);
    setWindowTitle(baseCaption);
    setWindowIcon(QIcon(icon));
    setFont(PivotLook::font());

    // A missing or unreadable picture leaves the black fill as the background and only logs a
    // warning.
    QSvgRenderer svg(background);
    // Rendered at twice the client size (624 by 842) and given a pixel ratio of 2, so it paints as
    // 312 by 421 logical pixels and stays sharp on dense screens.
    QImage img(QSize(ClientWidth, ClientHeight) * 2, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::black);
    if (svg.isValid()) {
        QPainter p(&img);
        svg.render(&p);
    } else {
        qCWarning(lcPivot) << "background picture missing:" << background;
    }
    backgroundPicture = QPixmap::fromImage(img);
    backgroundPicture.setDevicePixelRatio(2.0);
}

void PivotCalcForm::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Drawn from the client origin, where its pixel ratio makes it cover exactly the fixed client
    // area.
    p.drawPixmap(0, 0, backgroundPicture);
}

// Each label made here has bold, centred white text on the given back colour, with place as its
// whole rectangle.
FormLayout::Control PivotCalcForm::label(const char* name, const char* caption, QRect place,
                                         uint32_t back, QLabel*& control) {
    return {.kind = FormLayout::Kind::Label,
            .name = name,
            .geometry = place,
            .caption = caption,
            .fore = White,
            .back = back,
            .font = PivotLook::font(true),
            .align = Centred,
            .bind = FormLayout::into(control)};
}

// Every number box has the same 105 by 19 size, and only its position varies.
FormLayout::Control PivotCalcForm::numberBox(const char* name, QPoint at, QLineEdit*& control) {
    return {.kind = FormLayout::Kind::TextBox,
            .name = name,
            .geometry = {at, QSize(105, 19)},
            .fore = Black,
            .back = White,
            .font = PivotLook::font(),
            .bind = FormLayout::into(control)};
}

// A pink 129 by 25 button in the bold variant of the font, bound into control.
FormLayout::Control PivotCalcForm::switchButton(const char* name, const char* caption, QPoint at,
                                                QPushButton*& control) {
    return {.kind = FormLayout::Kind::Button,
            .name = name,
            .geometry = {at, QSize(129, 25)},
            .caption = caption,
            .fore = Black,
            .back = SwitchPink,
            .font = PivotLook::font(true, true),
            .bind = FormLayout::into(control)};
}

// These are the controls every calculator shares: the High, Low and Close inputs at fixed places,
// and the profile block and pivot box, which are placed from at so that each form can move them.
std::vector<FormLayout::Control> PivotCalcForm::sharedRows(const Places& at) {
    using namespace FormLayout;
    const QFont bold = PivotLook::font(true);
    const QPoint name = at.profileName;
    // Each label sits 16 pixels above its box, with labels at y 8, 40 and 72 and boxes at 24, 56
    // and 88.
    std::vector<Control> rows{
        label("Label1", "High:", {8, 8, 105, 17}, Black, Label1),
        numberBox("txtHigh", {8, 24}, txtHigh),
        label("Label2", "Low:", {8, 40, 105, 17}, Black, Label2),
        numberBox("txtLow", {8, 56}, txtLow),
        label("Label3", "Close:", {8, 72, 105, 17}, Black, Label3),
        numberBox("txtClose", {8, 88}, txtClose),
        label("Label17", "Profile:", {at.profileHead, QSize(113, 17)}, Black, Label17),
        {.kind = Kind::Label,
         .name = "lblProfileName",
         .geometry = {name, QSize(137, 17)},
         .fore = NameColour,
         .font = bold,
         .align = Centred,
         .transparent = true,
         .bind = into(lblProfileName)},
    };
    static constexpr const char* SlotNames[] = {"lblSlot(0)", "lblSlot(1)", "lblSlot(2)"};
    static constexpr const char* IntervalNames[] = {"lblInterval(0)", "lblInterval(1)",
                                                    "lblInterval(2)"};
    static constexpr const char* SlotCaptions[] = {"1.", "2.", "3."};
    // Slot k sits 16 * (k + 1) below the profile name, so a name at y 200 puts the slots at 216,
    // 232 and 248. The 25-wide slot and the 113-wide interval start 24 apart, so they share one
    // border pixel and together span the name's 137 width.
    for (size_t k = 0; k < 3; ++k) {
        const int y = name.y() + 16 * (int(k) + 1);
        rows.push_back({.kind = Kind::ClickLabel,
                        .name = SlotNames[k],
                        .geometry = {name.x(), y, 25, 17},
                        .caption = SlotCaptions[k],
                        .fore = White,
                        .back = SlotIdle,
                        .font = bold,
                        .align = Centred,
                        .bind = into(lblSlot, k)});
        rows.push_back({.kind = Kind::Label,
                        .name = IntervalNames[k],
                        .geometry = {name.x() + 24, y, 113, 17},
                        .fore = White,
                        .font = bold,
                        .align = LeftMiddle,
                        .transparent = true,
                        .bind = into(lblInterval, k)});
    }
    // The offset of 72 below the name clears the third slot, which ends at name.y + 65.
    rows.push_back({.kind = Kind::Button,
                    .name = "cmdClearProfile",
                    .geometry = {name + QPoint(0, 72), QSize(129, 25)},
                    .caption = "C&lear Profile",
                    .fore = Black,
                    .back = ButtonGrey,
                    .font = bold,
                    .bind = into(cmdClearProfile)});
    // The pivot box starts 24 right of this 25-wide label, so the two share one border column as
    // the slot rows do.
    rows.push_back(label("Label12", "C.P.", {at.pivot, QSize(25, 17)}, PivotBlue, Label12));
    rows.push_back({.kind = Kind::TextBox,
                    .name = "txtCPivot",
                    .geometry = {at.pivot + QPoint(24, 0), QSize(105, 19)},
                    .fore = PivotYellow,
                    .back = Black,
                    .font = bold,
                    .bind = into(txtCPivot)});
    return rows;
}

// The shared rows come first, then own, then the bottom row. setUpControls uses the pointers that
// FormLayout::build binds, so it has to run after it.
void PivotCalcForm::buildLayout(const Places& at, const std::vector<FormLayout::Control>& own) {
    using namespace FormLayout;
    const QFont bold = PivotLook::font(true);
    std::vector<Control> table = sharedRows(at);
    table.insert(table.end(), own.begin(), own.end());
    // The bottom row has the wide calculate button at y 360, then Reset, the profile list and
    // Close side by side at y 392.
    table.insert(table.end(), {{.kind = Kind::Button,
                                .name = "cmdCalcPPT",
                                .geometry = {32, 360, 241, 25},
                                .caption = "C&alculate Pivot Points",
                                .fore = Black,
                                .back = ButtonGrey,
                                .font = bold,
                                .bind = into(cmdCalcPPT)},
                               {.kind = Kind::Button,
                                .name = "cmdResetCalc",
                                .geometry = {24, 392, 57, 25},
                                .caption = "&Reset",
                                .fore = Black,
                                .back = ResetGrey,
                                .font = bold,
                                .bind = into(cmdResetCalc)},
                               {.kind = Kind::ComboBox,
                                .name = "cbxProfile",
                                .geometry = {88, 392, 153, 24},
                                .fore = Black,
                                .font = bold,
                                .bind = into(cbxProfile)},
                               {.kind = Kind::Button,
                                .name = "cmdClose",
                                .geometry = {248, 392, 57, 25},
                                .caption = "&Close",
                                .fore = Black,
                                .back = ButtonGrey,
                                .font = bold,
                                .bind = into(cmdClose)}});
    FormLayout::build(this, table);
    setUpControls();
}

void PivotCalcForm::setUpControls() {
    for (QLineEdit* box : numberBoxes()) {
        numberBoxLook(box);
        // Boxes above the labels that touch them ("Support:" reaches into the pivot box).
        box->raise();
    }
    // Locked: selectable and copyable, not editable.
    for (QLineEdit* box : numberBoxes().mid(3)) box->setReadOnly(true);
    // Each input box gets a filter that hands its key code by reference to the matching handler,
    // and a handler that sets the code to 0, as priceKeyPress does, refuses the key.
    for (auto [box, handler] : {std::pair{txtHigh, &PivotCalcForm::txtHigh_KeyPress},
                                {txtLow, &PivotCalcForm::txtLow_KeyPress},
                                {txtClose, &PivotCalcForm::txtClose_KeyPress}})
        (new PriceFilter(box))->keyPress = [this, handler](int& k) { (this->*handler)(k); };

    singleBorder(lblProfileName);
    for (int k = 0; k < 3; ++k) {
        singleBorder(lblSlot[k]);
        singleBorder(lblInterval[k]);
        lblInterval[k]->setIndent(6);  // the caption stands a little in from the border
        lblSlot[k]->setCursor(Qt::PointingHandCursor);
        // A click and a double click both choose the slot.
        connect(lblSlot[k], &ClickLabel::Click, this, [this, k] { lblSlot_Click(k); });
        connect(lblSlot[k], &ClickLabel::DblClick, this, [this, k] { lblSlot_DblClick(k); });
    }

    // With no insert policy and no completer, typing only changes the text, which is kept in
    // Profile_Text, and never adds or picks an entry. A rename happens only through Enter.
    cbxProfile->setEditable(true);
    cbxProfile->setInsertPolicy(QComboBox::NoInsert);
    cbxProfile->setCompleter(nullptr);
    cbxProfile->setMaxVisibleItems(11);
    QPalette pal = cbxProfile->palette();
    pal.setColor(QPalette::Base, Style::bgr(White));
    cbxProfile->setPalette(pal);
    // Both the list and its line edit are filtered, because an editable list's key presses reach
    // the line edit.
    cbxProfile->installEventFilter(this);
    cbxProfile->lineEdit()->installEventFilter(this);

    connect(cmdCalcPPT, &QPushButton::clicked, this, [this] { cmdCalcPPT_Click(); });
    connect(cmdResetCalc, &QPushButton::clicked, this, [this] { cmdResetCalc_Click(); });
    connect(cmdClearProfile, &QPushButton::clicked, this, [this] { cmdClearProfile_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    // A pick by the member (mouse, wheel, page keys); picks made by code go through setListIndex.
    connect(cbxProfile, &QComboBox::activated, this, [this](int) { cbxProfile_Click(); });
    connect(cbxProfile->lineEdit(), &QLineEdit::textEdited, this,
            [this](const QString&) { cbxProfile_Change(); });
}

// Counts only the ASCII digits 0 to 9.
bool PivotCalcForm::Has_Digit(const QString& text) {
    for (QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) return true;
    return false;
}

// Digits and backspace (8) always pass, and a point passes only once. A minus passes only while
// the text holds no digit, minus or point, so it goes into "" but not into "12". The checks read
// the whole text, not the caret position, and any other key is refused.
void PivotCalcForm::priceKeyPress(QLineEdit* box, int& KeyAscii) {
    const QString text = box->text();
    if (KeyAscii >= '0' && KeyAscii <= '9') return;
    if (KeyAscii == 8) return;
    if (KeyAscii == '-') {
        if (Has_Digit(text) || text.contains(QLatin1Char('-')) || text.contains(QLatin1Char('.')))
            KeyAscii = 0;
        return;
    }
    if (KeyAscii == '.') {
        if (text.contains(QLatin1Char('.'))) KeyAscii = 0;
        return;
    }
    KeyAscii = 0;
}

// Without a file status the title is the base caption alone; otherwise " - " and the status are
// appended to it.
void PivotCalcForm::updateFileStatus() {
    const QString& status = calc.file.status();
    setWindowTitle(status.isEmpty() ? baseCaption : baseCaption + QStringLiteral(" - ") + status);
}

void PivotCalcForm::Form_Load() {
    calc.Init_Profiles();
    // When the profiles cannot be loaded, the freshly initialised set is saved in their place.
    if (!calc.Load_Profiles()) calc.Save_Profiles();
    updateFileStatus();
    calc.Fill_Profile_List();
    // Index 0 is the on-the-fly entry, so the form opens with empty boxes and no marked slot, and
    // the slot index is then reset to 0.
    setListIndex(0);
    calc.Slot_Idx = 0;
    FormLayout::centre(this);
    txtHigh->setFocus();
}

void PivotCalcForm::cmdCalcPPT_Click() {
    Calc_Pivots();
    // On the fly nothing is stored. Otherwise slot 0 of the profile is shown and made current, the
    // file is saved, and the title is refreshed.
    if (calc.Profile_Idx != PivotCalcState::OnTheFly) {
        // Stored even when nothing was calculated: the boxes are taken as they stand.
        calc.Store_Result();
        lblSlot_Click(0);
        calc.Save_Profiles();
        updateFileStatus();
    }
}

void PivotCalcForm::cmdResetCalc_Click() {
    // Both inputs and results are cleared, while the profile and slot stay as they are.
    for (QLineEdit* box : numberBoxes()) box->setText(QString());
}

void PivotCalcForm::cmdClearProfile_Click() {
    // The on-the-fly entry has no stored profile to clear.
    if (calc.Profile_Idx == PivotCalcState::OnTheFly) return;
    calc.Clear_Profile(calc.Profile_Idx);
    calc.Save_Profiles();
    updateFileStatus();
}

void PivotCalcForm::cmdClose_Click() {
    ctx.forms.hide(id);
}

void PivotCalcForm::cbxProfile_Change() {
    // Kept for the rename on Enter, because typing never changes which profile is selected.
    calc.Profile_Text = cbxProfile->lineEdit()->text();
}

void PivotCalcForm::cbxProfile_Click() {
    const int n = cbxProfile->currentIndex();
    // Entry n is stored profile n - 1, so picking entry 3 shows profile 2 in the current slot.
    // Index -1, on an empty list, falls to the on-the-fly branch like entry 0.
    if (n >= 1) {
        calc.Profile_Idx = n - 1;
        calc.Profile_Name = calc.storedName(n - 1);
        calc.Show_Profile(calc.Profile_Idx, calc.Slot_Idx);
        return;
    }
    // Going on the fly clears every box, interval caption and the name, and markSlot(-1) leaves
    // all three slots idle.
    calc.Profile_Idx = PivotCalcState::OnTheFly;
    for (QLineEdit* box : numberBoxes()) box->setText(QString());
    for (QLabel* caption : lblInterval) caption->setText(QString());
    markSlot(-1);
    lblProfileName->setText(QString());
}

void PivotCalcForm::cbxProfile_DblClick() {
    cbxProfile_Click();
}

void PivotCalcForm::cbxProfile_KeyDown(int& KeyCode, int Shift) {
    Q_UNUSED(Shift);
    // Arrow keys are dropped so that they never step through the profiles.
    if (KeyCode == KeyUp || KeyCode == KeyDown) {
        KeyCode = 0;
        return;
    }
    // Enter renames the selected stored profile to the typed text, but only after a Yes. On the
    // fly there is nothing to rename.
    if (KeyCode != KeyEnter || calc.Profile_Idx == PivotCalcState::OnTheFly) return;
    const QString prompt = QStringLiteral("Change this profile name\r\nFrom: ") +
                           calc.Profile_Name + QStringLiteral("\r\nTo: ") + calc.Profile_Text;
    if (ctx.platform.messageBoxes->msgBox(this, prompt, MessageBoxes::YesNo) != MessageBoxes::Yes)
        return;
    calc.renameSelected(calc.Profile_Text);
    calc.Fill_Profile_List();
    // The entry is chosen again one above its profile index because of the on-the-fly entry, and
    // choosing it shows the profile once more.
    setListIndex(calc.Profile_Idx + 1);
    calc.Save_Profiles();
    updateFileStatus();
}

void PivotCalcForm::lblSlot_Click(int Index) {
    // Only slots 0 to 2 exist, and any other index is ignored.
    if (Index < 0 || Index > 2) return;
    calc.Slot_Idx = Index;
    calc.Show_Profile(calc.Profile_Idx, Index);
}

void PivotCalcForm::lblSlot_DblClick(int Index) {
    lblSlot_Click(Index);
}

void PivotCalcForm::fillProfileList(const QStringList& names) {
    cbxProfile->clear();
    // This entry always comes first, which is why each list index is the profile index plus one.
    cbxProfile->addItem(QStringLiteral("*On the fly"));
    cbxProfile->addItems(names);
}

void PivotCalcForm::setListIndex(int n) {
    {
        // Signals are blocked while the index changes, and the click handler then runs once
        // directly, so picks made by code end the same way as the member's.
        QSignalBlocker block(cbxProfile);
        cbxProfile->setCurrentIndex(n);
    }
    cbxProfile_Click();
}

void PivotCalcForm::markSlot(int chosen) {
    for (int k = 0; k < 3; ++k) {
        // The chosen slot gets SlotChosen and the others SlotIdle; with -1 all three stay idle.
        slotBack[k] = k == chosen ? SlotChosen : SlotIdle;
        FormLayout::paint(lblSlot[k], FormLayout::Keep, slotBack[k]);
    }
}

bool PivotCalcForm::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses on the list or its line edit are handled here, and every other event goes
    // to the form.
    if ((watched == cbxProfile || watched == cbxProfile->lineEdit()) &&
        event->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(event);
        int code = 0;
        switch (ke->key()) {
            case Qt::Key_Up:
                code = KeyUp;
                break;
            case Qt::Key_Down:
                code = KeyDown;
                break;
            case Qt::Key_Return:
            case Qt::Key_Enter:
                code = KeyEnter;
                break;
            default:
                return Form::eventFilter(watched, event);
        }
        // Up, Down and Enter are consumed even when the handler leaves them unused, for example
        // Enter on the fly.
        cbxProfile_KeyDown(code, 0);
        // The classic list does nothing with Enter; the toolkit's would pick a matching entry.
        return true;
    }
    return Form::eventFilter(watched, event);
}
