#pragma once
// The service's plain pages: home, advert, the two tutorial-video pages, the client page and the
// password reminder. Small self-made HTML with links on this host only.
#include <QString>

namespace SitePages {

// A complete page with a title and a body fragment (the fragment is inserted as it stands).
QString simplePage(const QString& title, const QString& bodyHtml);

QString home(const QString& baseUrl);
// /mirobox/show_ad.php?app=..&kw=..; app and kw are shown escaped.
QString advert(const QString& app, const QString& keyword, const QString& baseUrl);
QString betSeminar(const QString& baseUrl);
QString tradingSeminar(const QString& baseUrl);
QString clientPage(const QString& baseUrl);
// /sorrel/index.php?forgot_pw=yes shows the form; a submitted e-mail gets the same answer
// whether or not it belongs to a member.
QString passwordReminder(bool submitted);

}  // namespace SitePages
