#pragma once
// The news and sponsor ticker's module state and its window-free procedures: the row tables and
// their loaders, the word wrap, the record store, the quarter-hour schedule, the rebuild and
// merge, and the spoken news list. One instance lives in the application object.
#include <QString>
#include <QUrl>
#include <array>
#include <cstdint>
#include <functional>

#include "platform/BoundedWait.h"

class Clock;
class mod_JX_Web_Defs_1;

// What the rebuild switches off while it runs and on again at its end: the panel's timer.
class NewsTimerControl {
public:
    virtual ~NewsTimerControl() = default;
    virtual void setNewsTimerEnabled(bool on) = 0;
};

// One line of the news panel as last drawn. Caption and Link are fixed texts of 80 and 1024
// characters: kept here cut to that width and without their padding blanks; Assigned is false
// until the first assignment (the line was never drawn).
struct SL_News_Win_Type {
    static constexpr int CaptionWidth = 80;
    static constexpr int LinkWidth = 1024;
    bool Is_Ad = false;
    int32_t Fore_Color = 0;
    int32_t Back_Color = 0;
    QString Caption;
    QString Link;
    bool Assigned = false;
};

class ScrollLabelDefs1 {
public:
    static constexpr int Rows = 1000;
    static constexpr int WrapWidth = 24;
    static constexpr int MaxNewsItems = 31;
    static constexpr int MaxSponsorLinks = 100;
    static constexpr int NewsPerBlock = 8;
    static constexpr int SponsorRecordsPerLink = 4;
    static constexpr int PixelsPerRow = 17;
    static constexpr int FeedSlots = 3;
    static constexpr char NewsFeedPath[] = "/mirobox/rss_fd.php";
    static constexpr char SponsorPath[] = "/mirobox/qn_ads_fd.php";
    static constexpr char EndMarker[] = "-1|";
    static constexpr char SponsorOpenDivider[] = "-{ Sponsor Link }-----------------";
    static constexpr char SponsorCloseDivider[] = "-------------------------------------------";

    // Colours &H00BBGGRR as the rows carry them.
    static constexpr int32_t HeaderBack = 0x00000000, HeaderFore = 0x00808000;
    static constexpr int32_t NewsBack = 0x00400000, HeadlineFore = 0x0000FFFF;
    static constexpr int32_t DescriptionFore = 0x00FFFFFF;
    static constexpr int32_t SponsorBack = 0x00004000, SponsorFore = 0x00FFFFFF;
    static constexpr int32_t SponsorDescriptionFore = 0x00CCCCCC;

    // serviceBase: scheme, host and port of the service's web server; portal: the fixed link of
    // the feeds' header rows.
    ScrollLabelDefs1(Clock& clock, mod_JX_Web_Defs_1& web, const QUrl& serviceBase,
                     const QString& portal = QStringLiteral("https://www.reuters.com/markets/"));

    // --- row tables -------------------------------------------------------------------------
    std::array<QString, Rows> SL_News_Dat;
    std::array<QString, Rows> SL_Ads_Dat;
    int32_t SL_News_Count = 0;
    int32_t SL_Ads_Count = 0;
    int32_t SL_News_Last = 0;
    int32_t SL_Ads_Last = 0;
    int32_t SL_News_Row_Count = 0;
    int32_t News_Span = 0;
    QString Last_News_Time;

    // --- panel state ------------------------------------------------------------------------
    static constexpr int PanelLines = 13;
    std::array<SL_News_Win_Type, PanelLines> SL_News_Win{};
    // 0 automatic, 1 down arrow held, 2 up arrow held, 255 hold (pointer on a line).
    int32_t News_Scroll_Mode = 0;
    int32_t News_Hover_Line = -1;
    uint8_t News_Tick_Phase = 0;

    // --- spoken list ------------------------------------------------------------------------
    std::array<QString, Rows> News_Speech;
    int32_t News_Speech_Count = 0;

    // --- loaders (feed slots 1, 2, 3 and the sponsor page) ----------------------------------
    void Load_And_Parse_Yahoo_News();
    void Load_And_Parse_DailyFX_News();
    void Load_And_Parse_QN_News();
    void Load_And_Parse_QN_Ads();
    // The parse and store of a loader on a page already fetched.
    void parseNewsPage(const QString& page);
    void parseSponsorPage(const QString& page);
    QString newsFeedUrl(int slot) const;
    QString sponsorUrl() const;

    // The text cut into lines of at most width characters, joined by CR LF.
    QString Word_Wrap(const QString& text, int width);

    // --- rebuild ----------------------------------------------------------------------------
    // Rebuilds when the local clock has entered a new quarter hour.
    void Check_News_Update();
    static bool isQuarterHourTag(const QString& tag);
    // The whole rebuild; returns at once (false) while another one runs.
    bool Update_SL_News_Dat();
    bool rebuilding() const { return rebuildGuard.running(); }
    int rebuildCount() const { return rebuilds; }
    void Clear_SL_News_Dat();
    void Merge_SL_News(int n);
    void Build_News_Speech_List();
    static QString speechText(const QString& line);
    // Steps of the rebuild: the empty row and end marker after a table's rows, and the count
    // of rows the panel shows.
    void closeTable(std::array<QString, Rows>& rows, int32_t& count);
    void countShownRows();

    void setTimerControl(NewsTimerControl* control) { timerControl = control; }
    // Lets pending events run once; the loaders, the store, the wrap and the merge call it.
    std::function<void()> pumpOnce;

private:
    enum class Table { News, Ads };
    void loadNews(int slot);
    void storeRecords(const QString& records, Table table);
    void pump() {
        if (pumpOnce) pumpOnce();
    }

    Clock& clock;
    mod_JX_Web_Defs_1& web;
    QUrl serviceBase;
    QString portal;
    NewsTimerControl* timerControl = nullptr;
    OneAtATime rebuildGuard;
    int rebuilds = 0;
    // The minute of the day and the tag Check_News_Update last wrote out.
    int checkedMinute = -1;
    QString checkedTag;
};
