#include "news/NewsPanel.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QWidget>
#include <algorithm>

#include "news/NewsLog.h"
#include "news/NewsSubsystem.h"
#include "platform/FormLayout.h"
#include "platform/ImageBox.h"
#include "platform/Style.h"
#include "services/AppContext.h"
#include "services/Helpers.h"
#include "services/TextUtil.h"

namespace {
const QString kAsset = QStringLiteral(":/assets/main/");
constexpr int32_t kLineBack = 0x00400000;
constexpr int32_t kLineFore = 0x00FFFFFF;
constexpr int kShowMaximised = 3;
constexpr int kHoldMode = 255;
}  // namespace

NewsPanel::NewsPanel(NewsSubsystem& n, QWidget* window) : QObject(window), news(n) {
    using namespace FormLayout;
    std::vector<Control> table{{.kind = Kind::Panel,
                                .name = "picNews",
                                .geometry = {536, 88, 177, 237},
                                .fore = 0x00FFFFFF,
                                .back = 0x00404040,
                                .bind = into(picNews)}};
    for (size_t i = 0; i < slNews.size(); ++i) {
        const int top = i < 12 ? 16 + 16 * int(i) : 209;
        table.push_back({.kind = Kind::Label,
                         .name = "slNews",
                         .geometry = {0, top, 177, 17},
                         .fore = kLineFore,
                         .back = kLineBack,
                         .font = Style::sansFont(9.75, false),
                         .container = "picNews",
                         .bind = into(slNews, i)});
    }
    // The arrows lie above the lines, the pressed twins above the plain arrows.
    table.push_back({.kind = Kind::Image,
                     .name = "imgNewsUP",
                     .geometry = {0, 0, 177, 17},
                     .container = "picNews",
                     .picture = kAsset + "news-up.svg",
                     .bind = into(imgNewsUP)});
    table.push_back({.kind = Kind::Image,
                     .name = "imgNewsUP_H",
                     .geometry = {0, 0, 177, 17},
                     .container = "picNews",
                     .picture = kAsset + "news-up-pressed.svg",
                     .hidden = true,
                     .bind = into(imgNewsUP_H)});
    table.push_back({.kind = Kind::Image,
                     .name = "imgNewsDN",
                     .geometry = {0, 216, 177, 17},
                     .container = "picNews",
                     .picture = kAsset + "news-down.svg",
                     .bind = into(imgNewsDN)});
    table.push_back({.kind = Kind::Image,
                     .name = "imgNewsDN_H",
                     .geometry = {0, 216, 177, 17},
                     .container = "picNews",
                     .picture = kAsset + "news-down-pressed.svg",
                     .hidden = true,
                     .bind = into(imgNewsDN_H)});
    build(window, table);
    picNews->setFocusPolicy(Qt::TabFocus);
    const QCursor link = Style::linkCursor();
    for (size_t i = 0; i < slNews.size(); ++i) {
        QLabel* line = slNews[i];
        line->setCursor(link);
        line->setMouseTracking(true);  // pointer moves without a button held
        line->installEventFilter(this);
        // The panel draws the lines (see paintLines): a line is see-through to the toolkit, so
        // a scroll step is one drawing of the panel, not one of the panel and of every line.
        line->setAutoFillBackground(false);
        shown[i] = {kLineFore, kLineBack};
    }
    picNews->installEventFilter(this);
    // The lines cover nearly all of the panel: it fills only the bare rows (see paintLines)
    // rather than its whole ground before every step.
    picNews->setAutoFillBackground(false);
    picNews->setAttribute(Qt::WA_OpaquePaintEvent);
    for (ImageBox* arrow : {imgNewsUP, imgNewsUP_H, imgNewsDN, imgNewsDN_H}) arrow->setCursor(link);
    connect(imgNewsDN, &ImageBox::MouseDown, this, &NewsPanel::imgNewsDN_MouseDown);
    connect(imgNewsDN, &ImageBox::MouseUp, this, &NewsPanel::imgNewsDN_MouseUp);
    connect(imgNewsUP, &ImageBox::MouseDown, this, &NewsPanel::imgNewsUP_MouseDown);
    connect(imgNewsUP, &ImageBox::MouseUp, this, &NewsPanel::imgNewsUP_MouseUp);
    defs().setTimerControl(this);
}

NewsPanel::~NewsPanel() {
    // A rebuild still running (this window closed while pages loaded) must not call us back.
    defs().setTimerControl(nullptr);
}

ScrollLabelDefs1& NewsPanel::defs() {
    return news.scroll();
}

void NewsPanel::setNewsTimerEnabled(bool on) {
    if (on)
        emit newsLoaded();
    else
        emit newsPaused();
}

void NewsPanel::Update_SL_News_Dat() {
    defs().Update_SL_News_Dat();  // switches the tick off and on again through us
}

void NewsPanel::checkNewsUpdate() {
    defs().Check_News_Update();
}

void NewsPanel::tick() {
    ScrollLabelDefs1& d = defs();
    d.News_Tick_Phase = uint8_t(1 - d.News_Tick_Phase);
    if (d.News_Tick_Phase != 0) return;
    const int32_t mode = d.News_Scroll_Mode;
    if (mode != kHoldMode) {
        const int32_t step = mode == 2 ? -5 : mode == 1 ? 5 : 1;
        // Without a shown list the span is 0 or -1: no divisor, and the offset stays at 0.
        News_Offset = d.News_Span > 0 ? (News_Offset + step) % d.News_Span : 0;
    }
    if (News_Offset < 0 || News_Offset > d.News_Span) News_Offset = 0;
    if (mode != kHoldMode) Display_SL_News(News_Offset);
}

int32_t NewsPanel::brightened(int32_t back) {
    switch (back) {
        case 0x00400000:
            return 0x00800000;
        case 0x00404000:
            return 0x00808000;
        case 0x0000CCFF:
            return 0x0000FFFF;
        case 0x00000000:
            return 0x00404040;
        case 0x00000040:
            return 0x00000080;
        case 0x00004000:
            return 0x00008000;
        default:
            return back;
    }
}

void NewsPanel::Clear_SL_News_Win() {
    for (SL_News_Win_Type& w : defs().SL_News_Win) {
        w.Is_Ad = false;
        w.Back_Color = kLineBack;
        w.Caption.clear();
        w.Fore_Color = kLineFore;
        w.Link.clear();
        w.Assigned = true;
    }
}

bool NewsPanel::Fill::still(const ScrollLabelDefs1& d, int32_t atFirst, int32_t atRows,
                            const QString& atHovered) const {
    if (!valid || first != atFirst || rows != atRows || hovered != atHovered) return false;
    for (const auto& [row, text] : read)
        if (d.SL_News_Dat[size_t(row)] != text) return false;
    return true;
}

void NewsPanel::Display_SL_News(int32_t offset) {
    ScrollLabelDefs1& d = defs();
    const int32_t rows = d.SL_News_Row_Count;
    if (rows <= 0) return;
    static const QString na = QStringLiteral("N/A");
    const QString hovered = d.News_Hover_Line >= 0 && d.News_Hover_Line < Lines
                                ? d.SL_News_Win[size_t(d.News_Hover_Line)].Link
                                : na;
    // Offsets are never negative here; qAbs keeps a stray one from indexing before row 0.
    const int32_t first = (qAbs(offset) / LineHeight) % rows;
    const int32_t y0 = 16 - qAbs(offset) % LineHeight;

    // Sixteen of every seventeen steps show the same rows one pixel higher: the lines are then
    // only moved, and the rows are read again only when one of them, the first row shown, the
    // row count or the hovered link changed.
    if (fill.still(d, first, rows, hovered)) {
        d.SL_News_Win = fill.window;
    } else {
        fill = {first, rows, hovered};
        Clear_SL_News_Win();
        int tries = 0;
        int32_t r = first;
        for (int l = 0; l < Lines; ++l) {
            QStringList fields;
            bool filled = false;
            while (++tries <= MaxTries) {
                if (r > rows || r >= ScrollLabelDefs1::Rows) r = 0;
                fill.read.emplace_back(r, d.SL_News_Dat[size_t(r)]);
                fields = d.SL_News_Dat[size_t(r)].split(QLatin1Char('|'));
                if (fields.size() >= 6) {
                    filled = true;
                    break;
                }
                r = 0;  // the list's empty row, or a malformed one: back to the top
            }
            if (!filled) break;
            SL_News_Win_Type& w = d.SL_News_Win[size_t(l)];
            w.Is_Ad = fields[1].startsWith(QLatin1Char('t'), Qt::CaseInsensitive);
            w.Link = TextUtil::trimBlanks(
                TextUtil::trimBlanks(fields[5]).left(SL_News_Win_Type::LinkWidth));
            w.Back_Color = int32_t(TextUtil::wholeNumber(fields[2]));
            if (hovered != na && hovered == w.Link) w.Back_Color = brightened(w.Back_Color);
            w.Caption = TextUtil::trimBlanks(fields[3]).left(SL_News_Win_Type::CaptionWidth);
            w.Fore_Color = int32_t(TextUtil::wholeNumber(fields[4]));
            ++r;
        }
        fill.window = d.SL_News_Win;
        for (int l = 0; l < Lines; ++l) {
            // A news line shows the first 24 characters of its blank-padded caption; a sponsor
            // line the whole caption (the label shows what fits).
            const SL_News_Win_Type& w = fill.window[size_t(l)];
            fill.captions[size_t(l)] = w.Is_Ad
                                           ? TextUtil::trimBlanks(w.Caption)
                                           : w.Caption.left(NewsCaptionChars)
                                                 .leftJustified(NewsCaptionChars, QLatin1Char(' '));
        }
        fill.valid = true;
    }
    for (int l = 0; l < Lines; ++l) drawLine(l, LineHeight * l + y0);
}

void NewsPanel::drawLine(int index, int top) {
    const SL_News_Win_Type& w = defs().SL_News_Win[size_t(index)];
    QLabel* label = slNews[size_t(index)];
    Shown& s = shown[size_t(index)];
    label->move(0, top);
    if (s.fore != w.Fore_Color || s.back != w.Back_Color) {
        FormLayout::paint(label, uint32_t(w.Fore_Color), uint32_t(w.Back_Color));
        s = {w.Fore_Color, w.Back_Color};
    }
    const QString& caption = fill.captions[size_t(index)];
    if (label->text() != caption) label->setText(caption);
}

void NewsPanel::setBorder(int index, bool framed) {
    QLabel* label = slNews[size_t(index)];
    const int style = framed ? int(QFrame::Box | QFrame::Plain) : int(QFrame::NoFrame);
    if (label->frameStyle() != style) label->setFrameStyle(style);
}

void NewsPanel::slNews_MouseMove(int index) {
    ScrollLabelDefs1& d = defs();
    d.News_Scroll_Mode = kHoldMode;
    d.News_Hover_Line = index;
    Display_SL_News(News_Offset);
    for (int l = 0; l < Lines; ++l) setBorder(l, l == index);
}

void NewsPanel::pointerOffLines() {
    ScrollLabelDefs1& d = defs();
    d.News_Scroll_Mode = 0;
    d.News_Hover_Line = -1;
    for (int l = 0; l < Lines; ++l) setBorder(l, false);
}

void NewsPanel::slNews_Click(int index) {
    const SL_News_Win_Type& w = defs().SL_News_Win[size_t(index)];
    if (!w.Assigned) return;  // never drawn
    // The shell opener hands on http and https addresses only.
    news.context().helpers.Open_With_Shell(picNews->window(), TextUtil::trimBlanks(w.Link),
                                           kShowMaximised, 0);
}

void NewsPanel::slNews_DblClick(int index) {
    slNews_Click(index);
}

void NewsPanel::imgNewsDN_MouseDown() {
    imgNewsDN_H->show();
    defs().News_Scroll_Mode = 1;
    defs().News_Hover_Line = -1;
}

void NewsPanel::imgNewsDN_MouseUp() {
    imgNewsDN_H->hide();
    defs().News_Scroll_Mode = 0;
}

void NewsPanel::imgNewsUP_MouseDown() {
    imgNewsUP_H->show();
    defs().News_Scroll_Mode = 2;
    defs().News_Hover_Line = -1;
}

void NewsPanel::imgNewsUP_MouseUp() {
    imgNewsUP_H->hide();
    defs().News_Scroll_Mode = 0;
}

const QPixmap& NewsPanel::linePicture(int index) {
    QLabel* label = slNews[size_t(index)];
    LinePicture& pic = pictures[size_t(index)];
    const qint64 palette = label->palette().cacheKey();
    if (!pic.pixmap.isNull() && pic.text == label->text() && pic.palette == palette &&
        pic.frame == label->frameStyle() && pic.size == label->size())
        return pic.pixmap;

    // A line that takes over the row of the line below (every seventeenth scroll step) finds
    // that row's picture among the recent ones.
    const QColor back = label->palette().color(QPalette::Window);
    const QColor fore = label->palette().color(QPalette::WindowText);
    const PictureKey key{label->text(), back.rgba(), fore.rgba(), label->frameStyle(),
                         label->size()};
    QPixmap pm = recentPictures.value(key);
    if (pm.isNull()) {
        // The label's own look: its ground, a plain box when framed, its one line of text.
        const qreal dpr = label->devicePixelRatioF();
        pm = QPixmap(label->size() * dpr);
        pm.setDevicePixelRatio(dpr);
        pm.fill(back);
        QPainter p(&pm);
        p.setPen(fore);
        if (label->frameShape() == QFrame::Box) p.drawRect(label->rect().adjusted(0, 0, -1, -1));
        p.setFont(label->font());
        p.drawText(label->contentsRect(), int(label->alignment()) | Qt::TextSingleLine,
                   label->text());
        p.end();
        if (recentPictures.size() >= RecentPictures) recentPictures.clear();
        recentPictures.insert(key, pm);
    }
    pic = {pm, label->text(), palette, label->frameStyle(), label->size()};
    return pic.pixmap;
}

void NewsPanel::paintLines(const QRect& area) {
    // The lines in their stacking order, then the panel's colour where no line lies; the
    // arrows, children drawn after this, lie on top.
    QPainter painter(picNews);
    QRegion bare(area);
    for (int l = 0; l < Lines; ++l) {
        const QLabel* label = slNews[size_t(l)];
        if (label->isHidden() || !label->geometry().intersects(area)) continue;
        painter.drawPixmap(label->pos(), linePicture(l));
        bare -= label->geometry();
    }
    const QColor ground = picNews->palette().color(QPalette::Window);
    for (const QRect& r : bare) painter.fillRect(r, ground);
}

bool NewsPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == picNews) {
        if (event->type() == QEvent::Paint) paintLines(static_cast<QPaintEvent*>(event)->rect());
        return false;
    }
    const auto it = std::find(slNews.begin(), slNews.end(), watched);
    if (it == slNews.end()) return false;
    const int index = int(it - slNews.begin());
    switch (event->type()) {
        case QEvent::Paint:
            return true;  // drawn by the panel
        case QEvent::MouseMove:
            slNews_MouseMove(index);
            return false;
        case QEvent::MouseButtonPress:
            watched->setProperty("newsPressed", true);
            return false;
        case QEvent::MouseButtonRelease: {
            // A click is a press and a release over the same line.
            const bool pressed = watched->property("newsPressed").toBool();
            watched->setProperty("newsPressed", false);
            auto* me = static_cast<QMouseEvent*>(event);
            if (pressed && slNews[size_t(index)]->rect().contains(me->position().toPoint()))
                slNews_Click(index);
            return false;
        }
        case QEvent::MouseButtonDblClick:
            watched->setProperty("newsPressed", false);
            slNews_DblClick(index);
            return false;
        default:
            return false;
    }
}
