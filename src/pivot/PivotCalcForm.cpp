#include "pivot/PivotCalcForm.h"

#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QSvgRenderer>

#include "pivot/PivotLog.h"
#include "pivot/mod_Pivot_Calc_Defs1.h"
#include "platform/FormRegistry.h"
#include "platform/MessageBoxes.h"
#include "platform/PlatformServices.h"
#include "services/AppContext.h"

namespace {
constexpr int ClientWidth = 312;
constexpr int ClientHeight = 421;
constexpr quint32 Black = 0x00000000;
constexpr quint32 ButtonGrey = 0x00E0E0E0;
constexpr quint32 ResetGrey = 0x00C0C0C0;
constexpr quint32 NameColour = 0x00FFFFC0;
constexpr quint32 PivotBlue = 0x00C00000;
constexpr quint32 PivotYellow = 0x0000FFFF;

// Classic key codes the list's key handler works with.
constexpr int KeyEnter = 13;
constexpr int KeyUp = 38;
constexpr int KeyDown = 40;

QString labelStyle(quint32 back, bool transparent, bool border, quint32 fore = 0x00FFFFFF) {
    QString s = QStringLiteral("QLabel{color:%1;background:%2;")
                    .arg(PivotLook::css(fore),
                         transparent ? QStringLiteral("transparent") : PivotLook::css(back));
    if (border) s += QStringLiteral("border:1px solid #9a9a9a;");
    return s + QLatin1Char('}');
}
}  // namespace

PivotCalcForm::PivotCalcForm(AppContext& c, mod_Pivot_Calc_Defs1& d, FormId formId, QString caption,
                             const QString& background, const QString& icon)
    : Form(nullptr), ctx(c), defs(d), id(formId), baseCaption(std::move(caption)) {
    // Fixed size: the background picture is drawn for exactly this client area.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(ClientWidth, ClientHeight);
    setWindowTitle(baseCaption);
    setWindowIcon(QIcon(icon));
    setFont(PivotLook::font());

    QSvgRenderer svg(background);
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

    buildCommonControls();
}

void PivotCalcForm::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawPixmap(0, 0, backgroundPicture);
}

QLabel* PivotCalcForm::makeLabel(const QString& text, int x, int y, int w, int h, quint32 back,
                                 bool transparent) {
    auto* l = new QLabel(text, this);
    l->setGeometry(x, y, w, h);
    l->setFont(PivotLook::font(true));
    l->setAlignment(Qt::AlignCenter);
    l->setTextFormat(Qt::PlainText);
    l->setStyleSheet(labelStyle(back, transparent, false));
    return l;
}

QLineEdit* PivotCalcForm::makeResultBox(int x, int y, bool pivot) {
    auto* e = new QLineEdit(this);
    e->setGeometry(x, y, 105, 19);
    e->setReadOnly(true);  // locked: selectable and copyable, not editable
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setFont(PivotLook::font(pivot));
    e->setStyleSheet(QStringLiteral("QLineEdit{color:%1;background:%2;border:1px solid #7a7a7a;"
                                    "padding:0 2px;selection-background-color:#3060c0;}")
                         .arg(PivotLook::css(pivot ? PivotYellow : 0x00000000),
                              PivotLook::css(pivot ? Black : 0x00FFFFFF)));
    return e;
}

PriceEdit* PivotCalcForm::makePriceBox(int y) {
    auto* e = new PriceEdit(this);
    e->setGeometry(8, y, 105, 19);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setFont(PivotLook::font());
    e->setStyleSheet(
        QStringLiteral("QLineEdit{color:black;background:white;border:1px solid "
                       "#7a7a7a;padding:0 2px;selection-background-color:#3060c0;}"));
    e->keyPress = [this, e](int& keyAscii) { priceKeyPress(e, keyAscii); };
    return e;
}

QPushButton* PivotCalcForm::makeButton(const QString& text, int x, int y, int w, int h,
                                       quint32 back, bool italic) {
    auto* b = new QPushButton(text, this);
    b->setGeometry(x, y, w, h);
    b->setFont(PivotLook::font(true, italic));
    const QColor bg = PivotLook::vbColor(back);
    b->setStyleSheet(
        QStringLiteral("QPushButton{color:black;background:%1;border:1px solid #303030;"
                       "border-radius:2px;}"
                       "QPushButton:hover{background:%2;}"
                       "QPushButton:pressed{background:%3;}"
                       "QPushButton:focus{border:2px solid #000000;}")
            .arg(bg.name(), bg.lighter(106).name(), bg.darker(118).name()));
    return b;
}

void PivotCalcForm::buildCommonControls() {
    Label1 = makeLabel(QStringLiteral("High:"), 8, 8, 105, 17, Black);
    txtHigh = makePriceBox(24);
    Label2 = makeLabel(QStringLiteral("Low:"), 8, 40, 105, 17, Black);
    txtLow = makePriceBox(56);
    Label3 = makeLabel(QStringLiteral("Close:"), 8, 72, 105, 17, Black);
    txtClose = makePriceBox(88);

    Label17 = makeLabel(QStringLiteral("Profile:"), 0, 0, 113, 17, Black);
    lblProfileName = makeLabel(QString(), 0, 0, 137, 17, Black, true);
    lblProfileName->setStyleSheet(labelStyle(Black, true, true, NameColour));
    for (int k = 0; k < 3; ++k) {
        auto* mark = new ClickLabel(QStringLiteral("%1.").arg(k + 1), this);
        mark->setFont(PivotLook::font(true));
        mark->setAlignment(Qt::AlignCenter);
        mark->setStyleSheet(labelStyle(SlotIdle, false, true));
        mark->setCursor(Qt::PointingHandCursor);
        connect(mark, &ClickLabel::clicked, this, [this, k] { lblSlot_Click(k); });
        connect(mark, &ClickLabel::doubleClicked, this, [this, k] { lblSlot_DblClick(k); });
        lblSlot[k] = mark;
        lblInterval[k] = makeLabel(QString(), 0, 0, 113, 17, Black, true);
        lblInterval[k]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        lblInterval[k]->setStyleSheet(labelStyle(Black, true, true) +
                                      QStringLiteral("QLabel{padding-left:3px;}"));
    }
    cmdClearProfile = makeButton(QStringLiteral("C&lear Profile"), 0, 0, 129, 25, ButtonGrey);

    Label12 = makeLabel(QStringLiteral("C.P."), 0, 0, 25, 17, PivotBlue);
    txtCPivot = makeResultBox(0, 0, true);

    cmdCalcPPT =
        makeButton(QStringLiteral("C&alculate Pivot Points"), 32, 360, 241, 25, ButtonGrey);
    cmdResetCalc = makeButton(QStringLiteral("&Reset"), 24, 392, 57, 25, ResetGrey);

    cbxProfile = new QComboBox(this);
    cbxProfile->setGeometry(88, 392, 153, 24);
    cbxProfile->setEditable(true);
    cbxProfile->setInsertPolicy(QComboBox::NoInsert);
    cbxProfile->setCompleter(nullptr);
    cbxProfile->setMaxVisibleItems(11);
    cbxProfile->setFont(PivotLook::font(true));
    QPalette pal = cbxProfile->palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, Qt::black);
    cbxProfile->setPalette(pal);
    cbxProfile->installEventFilter(this);
    cbxProfile->lineEdit()->installEventFilter(this);

    cmdClose = makeButton(QStringLiteral("&Close"), 248, 392, 57, 25, ButtonGrey);

    for (auto [w, name] : std::initializer_list<std::pair<QObject*, const char*>>{
             {Label1, "Label1"},
             {Label2, "Label2"},
             {Label3, "Label3"},
             {Label12, "Label12"},
             {Label17, "Label17"},
             {txtHigh, "txtHigh"},
             {txtLow, "txtLow"},
             {txtClose, "txtClose"},
             {txtCPivot, "txtCPivot"},
             {lblProfileName, "lblProfileName"},
             {cmdClearProfile, "cmdClearProfile"},
             {cmdCalcPPT, "cmdCalcPPT"},
             {cmdResetCalc, "cmdResetCalc"},
             {cbxProfile, "cbxProfile"},
             {cmdClose, "cmdClose"}})
        w->setObjectName(QLatin1String(name));
    for (int k = 0; k < 3; ++k) {
        lblSlot[k]->setObjectName(QStringLiteral("lblSlot(%1)").arg(k));
        lblInterval[k]->setObjectName(QStringLiteral("lblInterval(%1)").arg(k));
    }

    connect(cmdCalcPPT, &QPushButton::clicked, this, [this] { cmdCalcPPT_Click(); });
    connect(cmdResetCalc, &QPushButton::clicked, this, [this] { cmdResetCalc_Click(); });
    connect(cmdClearProfile, &QPushButton::clicked, this, [this] { cmdClearProfile_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    // A pick by the member (mouse, wheel, page keys); picks made by code go through setListIndex.
    connect(cbxProfile, &QComboBox::activated, this, [this](int) { cbxProfile_Click(); });
    connect(cbxProfile->lineEdit(), &QLineEdit::textEdited, this,
            [this](const QString&) { cbxProfile_Change(); });
}

void PivotCalcForm::placeProfileControls(int nameX, int nameY, int headX, int headY, int headW) {
    Label17->setGeometry(headX, headY, headW, 17);
    lblProfileName->setGeometry(nameX, nameY, 137, 17);
    for (int k = 0; k < 3; ++k) {
        lblSlot[k]->setGeometry(nameX, nameY + 16 * (k + 1), 25, 17);
        lblInterval[k]->setGeometry(nameX + 24, nameY + 16 * (k + 1), 113, 17);
    }
    cmdClearProfile->setGeometry(nameX, nameY + 72, 129, 25);
}

bool PivotCalcForm::Has_Digit(const QString& text) {
    for (QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) return true;
    return false;
}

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

void PivotCalcForm::updateFileStatus() {
    const QString& status = profileFile().status();
    setWindowTitle(status.isEmpty() ? baseCaption : baseCaption + QStringLiteral(" - ") + status);
}

void PivotCalcForm::Form_Load() {
    initProfiles();
    if (!loadProfiles()) saveProfiles();
    updateFileStatus();
    fillList();
    setListIndex(0);
    slotIdx() = 0;

    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    txtHigh->setFocus();
}

void PivotCalcForm::cmdCalcPPT_Click() {
    Calc_Pivots();
    if (profileIdx() != mod_Pivot_Calc_Defs1::OnTheFly) {
        // Stored even when nothing was calculated: the boxes are taken as they stand.
        storeResult();
        lblSlot_Click(0);
        saveProfiles();
        updateFileStatus();
    }
}

void PivotCalcForm::cmdResetCalc_Click() {
    for (QLineEdit* box : numberBoxes()) box->setText(QString());
}

void PivotCalcForm::cmdClearProfile_Click() {
    if (profileIdx() == mod_Pivot_Calc_Defs1::OnTheFly) return;
    clearProfile(profileIdx());
    saveProfiles();
    updateFileStatus();
}

void PivotCalcForm::cmdClose_Click() {
    ctx.forms.hide(id);
}

void PivotCalcForm::cbxProfile_Change() {
    profileText() = cbxProfile->lineEdit()->text();
}

void PivotCalcForm::cbxProfile_Click() {
    const int n = cbxProfile->currentIndex();
    if (n >= 1) {
        profileIdx() = n - 1;
        profileName() = storedName(n - 1);
        showProfile(profileIdx(), slotIdx());
        return;
    }
    profileIdx() = mod_Pivot_Calc_Defs1::OnTheFly;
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
    if (KeyCode == KeyUp || KeyCode == KeyDown) {
        KeyCode = 0;
        return;
    }
    if (KeyCode != KeyEnter || profileIdx() == mod_Pivot_Calc_Defs1::OnTheFly) return;
    const QString prompt = QStringLiteral("Change this profile name\r\nFrom: ") + profileName() +
                           QStringLiteral("\r\nTo: ") + profileText();
    if (ctx.platform.messageBoxes->msgBox(this, prompt, MessageBoxes::YesNo) != MessageBoxes::Yes)
        return;
    renameSelected(profileText());
    fillList();
    setListIndex(profileIdx() + 1);
    saveProfiles();
    updateFileStatus();
}

void PivotCalcForm::lblSlot_Click(int Index) {
    if (Index < 0 || Index > 2) return;
    slotIdx() = Index;
    showProfile(profileIdx(), Index);
}

void PivotCalcForm::lblSlot_DblClick(int Index) {
    lblSlot_Click(Index);
}

void PivotCalcForm::fillProfileList(const QStringList& names) {
    cbxProfile->clear();
    cbxProfile->addItem(QStringLiteral("*On the fly"));
    cbxProfile->addItems(names);
}

void PivotCalcForm::setListIndex(int n) {
    {
        QSignalBlocker block(cbxProfile);
        cbxProfile->setCurrentIndex(n);
    }
    cbxProfile_Click();
}

void PivotCalcForm::markSlot(int chosen) {
    for (int k = 0; k < 3; ++k) {
        slotBack[k] = k == chosen ? SlotChosen : SlotIdle;
        lblSlot[k]->setStyleSheet(labelStyle(slotBack[k], false, true));
    }
}

bool PivotCalcForm::eventFilter(QObject* watched, QEvent* event) {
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
        cbxProfile_KeyDown(code, 0);
        // The classic list does nothing with Enter; the toolkit's would pick a matching entry.
        return true;
    }
    return Form::eventFilter(watched, event);
}
