/*
 * Builds the service's plain web pages as HTML strings. Every page goes through simplePage, which
 * wraps a title and a body fragment in one fixed styled document. The other functions only compose
 * the body fragment, with links made by putting the given base URL in front of a path. seminar
 * turns a list of lesson names into a numbered list. passwordReminder returns either the form or a
 * fixed confirmation.
 */
#include "SitePages.h"

#include <QStringList>

#include "corvane_config.h"

namespace SitePages {

// The title is HTML-escaped and fills both %1 markers, so the same text appears in the window
// title and the heading. The body is inserted unescaped, so any caller that puts outside text into
// it must escape that text itself, as advert and seminar do.
QString simplePage(const QString& title, const QString& bodyHtml) {
    return QStringLiteral(
               "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title>\n"
               "<style>body{background:#000040;color:#fff;font-family:sans-serif;margin:16px}"
               "a{color:#ff0}h1{color:#0f0;font-size:20px}</style></head>\n<body>\n<h1>%1</"
               "h1>\n%2\n"
               "</body></html>\n")
        .arg(title.toHtmlEscaped(), bodyHtml);
}

QString home(const QString& baseUrl) {
    return simplePage(QStringLiteral("Corvane"),
                      QStringLiteral("<p>Forex trading signals, every ten minutes.</p>\n"
                                     "<p><a href=\"%1/client/\">Get the Corvane client</a></p>\n"
                                     "<p>To renew a subscription, contact the Corvane desk.</p>")
                          .arg(baseUrl));
}

QString advert(const QString& app, const QString& keyword, const QString& baseUrl) {
    return simplePage(
        QStringLiteral("Thank you for choosing Corvane"),
        QStringLiteral("<p>Product: %1 &middot; topic: %2</p>\n"
                       "<p>Learn the basics in our free seminars:</p>\n<ul>\n"
                       "<li><a href=\"%3/forex_bet_seminar/\">Learn to Bet Forex</a></li>\n"
                       "<li><a href=\"%3/forex_trading_seminar/\">Learn to Trade Forex</a></li>\n"
                       "</ul>")
            .arg(app.toHtmlEscaped(), keyword.toHtmlEscaped(), baseUrl));
}

// Lessons are numbered from 1 because n is incremented before use, so the four lessons of each
// seminar read "Lesson 1" to "Lesson 4". An empty list gives an empty ol element. The title is
// escaped later by simplePage.
static QString seminar(const QString& title, const QStringList& lessons, const QString& baseUrl) {
    QString list;
    int n = 0;
    for (const QString& l : lessons)
        list += QStringLiteral("<li>Lesson %1: %2</li>\n").arg(++n).arg(l.toHtmlEscaped());
    return simplePage(title,
                      QStringLiteral("<p>Video tutorials (demo: no video is played).</p>\n"
                                     "<ol>\n%1</ol>\n<p><a href=\"%2/\">Corvane home</a></p>")
                          .arg(list, baseUrl));
}

QString betSeminar(const QString& baseUrl) {
    return seminar(QStringLiteral("Video Tutorials: Learn to Bet Forex"),
                   {QStringLiteral("What a currency pair is"), QStringLiteral("Reading a signal"),
                    QStringLiteral("Up and down bets"), QStringLiteral("Managing your stake")},
                   baseUrl);
}

QString tradingSeminar(const QString& baseUrl) {
    return seminar(QStringLiteral("Video Tutorials: Learn to Trade Forex"),
                   {QStringLiteral("Pips, lots and leverage"), QStringLiteral("Stops and targets"),
                    QStringLiteral("Pivot points"), QStringLiteral("Trading the news")},
                   baseUrl);
}

// CORVANE_VERSION_TEXT is joined to the neighbouring literals at compile time, so it has to expand
// to a string literal.
QString clientPage(const QString& baseUrl) {
    return simplePage(
        QStringLiteral("Corvane client"),
        QStringLiteral("<p>The newest client is version " CORVANE_VERSION_TEXT ".</p>\n"
                       "<p>Update, then log in again.</p>\n"
                       "<p><a href=\"%1/\">Corvane home</a></p>")
            .arg(baseUrl));
}

QString passwordReminder(bool submitted) {
    if (submitted)
        return simplePage(QStringLiteral("Password reminder"),
                          QStringLiteral("<p>If the address belongs to a member, a reminder "
                                         "has been sent to it.</p>"));
    // The form sends a GET request back to the same script, with forgot_pw=yes and the entered
    // email as query fields.
    return simplePage(
        QStringLiteral("Password reminder"),
        QStringLiteral("<form method=\"get\" action=\"/sorrel/index.php\">\n"
                       "<input type=\"hidden\" name=\"forgot_pw\" value=\"yes\">\n"
                       "<p>E-mail address: <input type=\"text\" name=\"email\"></p>\n"
                       "<p><input type=\"submit\" value=\"Send reminder\"></p>\n</form>"));
}

}  // namespace SitePages
