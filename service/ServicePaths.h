#pragma once
// The addresses the client uses on the service's web server.
namespace ServicePaths {
inline constexpr char Home[] = "/";
inline constexpr char MemberScript[] = "/corvane/index.php";
inline constexpr char SmsScript[] = "/corvane/send_corvane_sms.php";
inline constexpr char NewsFeed[] = "/mirobox/rss_fd.php";  // ?rss_slot=1..3
inline constexpr char SponsorFeed[] = "/mirobox/qn_ads_fd.php";
inline constexpr char Advert[] = "/mirobox/show_ad.php";  // ?app=corvane&kw=forex
inline constexpr char Story[] = "/mirobox/story.php";     // targets of the news links
inline constexpr char SponsorTarget[] = "/mirobox/sponsor.php";
inline constexpr char BetSeminar[] = "/forex_bet_seminar/";
inline constexpr char TradingSeminar[] = "/forex_trading_seminar/";
inline constexpr char ClientPage[] = "/client/";
inline constexpr char PasswordReminder[] = "/sorrel/index.php";  // ?forgot_pw=yes
}  // namespace ServicePaths
