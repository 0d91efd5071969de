#include "news/NewsPanel.h"

#include <QLabel>
#include <QWidget>

#include "platform/FormLayout.h"
#include "platform/ImageBox.h"
#include "platform/Style.h"

namespace {
const QString kAsset = QStringLiteral(":/assets/main/");
}

NewsPanel::NewsPanel(NewsSubsystem& n, QWidget* window) : QObject(window), news(n) {
    using namespace FormLayout;
    std::vector<Control> table{
        {.kind = Kind::Panel, .name = "picNews", .geometry = {536, 88, 177, 237}, .fore = 0x00FFFFFF,
         .back = 0x00404040, .bind = into(picNews)}};
    for (size_t i = 0; i < slNews.size(); ++i) {
        const int top = i < 12 ? 16 + 16 * int(i) : 209;
        table.push_back({.kind = Kind::Label, .name = "slNews", .geometry = {0, top, 177, 17},
                         .fore = 0x00FFFFFF, .back = 0x00400000,
                         .font = Style::sansFont(9.75, false), .container = "picNews",
                         .bind = into(slNews, i)});
    }
    // The arrows lie above the lines, the pressed twins above the plain arrows.
    table.push_back({.kind = Kind::Image, .name = "imgNewsUP", .geometry = {0, 0, 177, 17},
                     .container = "picNews", .picture = kAsset + "news-up.svg",
                     .bind = into(imgNewsUP)});
    table.push_back({.kind = Kind::Image, .name = "imgNewsUP_H", .geometry = {0, 0, 177, 17},
                     .container = "picNews", .picture = kAsset + "news-up-pressed.svg",
                     .hidden = true, .bind = into(imgNewsUP_H)});
    table.push_back({.kind = Kind::Image, .name = "imgNewsDN", .geometry = {0, 216, 177, 17},
                     .container = "picNews", .picture = kAsset + "news-down.svg",
                     .bind = into(imgNewsDN)});
    table.push_back({.kind = Kind::Image, .name = "imgNewsDN_H", .geometry = {0, 216, 177, 17},
                     .container = "picNews", .picture = kAsset + "news-down-pressed.svg",
                     .hidden = true, .bind = into(imgNewsDN_H)});
    build(window, table);
    picNews->setFocusPolicy(Qt::TabFocus);
    const QCursor link = Style::linkCursor();
    for (QLabel* line : slNews) line->setCursor(link);
    for (ImageBox* arrow : {imgNewsUP, imgNewsUP_H, imgNewsDN, imgNewsDN_H}) arrow->setCursor(link);
}

void NewsPanel::Update_SL_News_Dat() {
    emit newsLoaded();
}

void NewsPanel::checkNewsUpdate() {}

void NewsPanel::tick() {}

void NewsPanel::pointerOffLines() {}
