#pragma once
// The main window's news panel: its picture box with the thirteen news lines and the scroll
// arrows, and what the window asks of it: the news load at start-up, its part of the 25 ms
// news tick, and the pointer leaving the lines for the bare window. Owned by the main window.
#include <QObject>
#include <array>

class ImageBox;
class NewsSubsystem;
class QLabel;
class QWidget;

class NewsPanel : public QObject {
    Q_OBJECT
public:
    // Builds the panel's controls on window.
    NewsPanel(NewsSubsystem& news, QWidget* window);

    QWidget* widget() const { return picNews; }

    // Update_SL_News_Dat: loads the news (lets events run) and starts the tick.
    void Update_SL_News_Dat();
    // First in the tmrNews tick: Check_News_Update (may rebuild the news, letting events run).
    void checkNewsUpdate();
    // The panel's part of the tmrNews tick, after the icon countdowns.
    void tick();
    // The pointer moved over the bare window, off the lines.
    void pointerOffLines();

signals:
    // The news was (re)loaded: the tick may start.
    void newsLoaded();

private:
    NewsSubsystem& news;
    QWidget* picNews = nullptr;
    std::array<QLabel*, 13> slNews{};
    ImageBox* imgNewsUP = nullptr;
    ImageBox* imgNewsUP_H = nullptr;
    ImageBox* imgNewsDN = nullptr;
    ImageBox* imgNewsDN_H = nullptr;
};
