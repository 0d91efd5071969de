#pragma once
// The main window's news panel: its picture box with the thirteen news lines and the scroll
// arrows, and what the window asks of it: the news load at start-up, its part of the 25 ms
// news tick, and the pointer leaving the lines for the bare window. Owned by the main window.
#include <QColor>
#include <QHash>
#include <QObject>
#include <QPixmap>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "news/ScrollLabelDefs1.h"

class ImageBox;
class NewsSubsystem;
class QLabel;
class QRect;
class QWidget;

class NewsPanel : public QObject, public NewsTimerControl {
    Q_OBJECT
public:
    static constexpr int Lines = ScrollLabelDefs1::PanelLines;
    static constexpr int LineHeight = ScrollLabelDefs1::PixelsPerRow;
    static constexpr int MaxTries = 24;
    static constexpr int NewsCaptionChars = 24;

    // Builds the panel's controls on window.
    NewsPanel(NewsSubsystem& news, QWidget* window);
    ~NewsPanel() override;

    QWidget* widget() const { return picNews; }
    QLabel* line(int index) const { return slNews[size_t(index)]; }

    // Update_SL_News_Dat: loads the news (lets events run) and starts the tick.
    void Update_SL_News_Dat();
    // First in the tmrNews tick: Check_News_Update (may rebuild the news, letting events run).
    void checkNewsUpdate();
    // The panel's part of the tmrNews tick, after the icon countdowns: every second tick one
    // scroll step and a drawing.
    void tick();
    // The pointer moved over the bare window, off the lines.
    void pointerOffLines();

    // The scroll offset in pixels.
    int32_t News_Offset = 0;

    void Clear_SL_News_Win();
    void Display_SL_News(int32_t offset);
    // The back colour of a line of the hovered record.
    static int32_t brightened(int32_t back);

    // Pointer handlers of the lines and arrows (public for tests and the window's wiring).
    void slNews_MouseMove(int index);
    void slNews_Click(int index);
    void slNews_DblClick(int index);
    void imgNewsDN_MouseDown();
    void imgNewsDN_MouseUp();
    void imgNewsUP_MouseDown();
    void imgNewsUP_MouseUp();

    // NewsTimerControl: the rebuild pauses the tick while it runs.
    void setNewsTimerEnabled(bool on) override;

signals:
    // The news was (re)loaded: the tick may start.
    void newsLoaded();
    // A rebuild began: the tick stops until newsLoaded.
    void newsPaused();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ScrollLabelDefs1& defs();
    void setBorder(int index, bool framed);
    void drawLine(int index, int top);

    NewsSubsystem& news;
    QWidget* picNews = nullptr;
    std::array<QLabel*, Lines> slNews{};
    ImageBox* imgNewsUP = nullptr;
    ImageBox* imgNewsUP_H = nullptr;
    ImageBox* imgNewsDN = nullptr;
    ImageBox* imgNewsDN_H = nullptr;

    // What the last reading of the rows found, and what it read: a step that would read the
    // same rows again reuses it.
    struct Fill {
        int32_t first = -1;
        int32_t rows = -1;
        QString hovered;
        std::vector<std::pair<int32_t, QString>> read;  // row and its text, in reading order
        std::array<SL_News_Win_Type, Lines> window{};
        std::array<QString, Lines> captions{};
        bool valid = false;
        bool still(const ScrollLabelDefs1& d, int32_t first, int32_t rows,
                   const QString& hovered) const;
    };
    Fill fill;

    // What each label shows now, so a step touches only what changed.
    struct Shown {
        int32_t fore = -1;
        int32_t back = -1;
    };
    std::array<Shown, Lines> shown{};

    // Each line's picture, drawn again only when its text, colours, frame or size changed: a
    // scroll step moves the lines, and the panel then only copies each picture rather than
    // laying out its text again.
    struct LinePicture {
        QPixmap pixmap;
        QString text;
        qint64 palette = 0;
        int frame = -1;
        QSize size;
    };
    std::array<LinePicture, Lines> pictures{};

    // The pictures drawn lately, by what they show.
    struct PictureKey {
        QString text;
        QRgb back = 0;
        QRgb fore = 0;
        int frame = 0;
        QSize size;
        bool operator==(const PictureKey&) const = default;
        friend size_t qHash(const PictureKey& k, size_t seed = 0) {
            return qHashMulti(seed, k.text, k.back, k.fore, k.frame, k.size.width(),
                              k.size.height());
        }
    };
    static constexpr int RecentPictures = 4 * Lines;
    QHash<PictureKey, QPixmap> recentPictures;
    const QPixmap& linePicture(int index);
    void paintLines(const QRect& area);
};
