// Opening links: only web addresses reach the browser.
#include "platform/ShellOpener.h"

#include <QLoggingCategory>
#include <QStringList>

Q_LOGGING_CATEGORY(lcShell, "corvane.platform.shell")

bool ShellOpener::isWebAddress(const QString& target) {
    const QUrl url(target.trimmed(), QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

namespace {

// The scheme of a refused target, for the log: a known one by name, anything else as "other"
// ("none" without one). The text before a ":" may be anything, a token among them.
QString schemeForLog(const QString& target) {
    static const QStringList known = {
        QStringLiteral("http"), QStringLiteral("https"),      QStringLiteral("file"),
        QStringLiteral("ftp"),  QStringLiteral("ftps"),       QStringLiteral("mailto"),
        QStringLiteral("tel"),  QStringLiteral("javascript"), QStringLiteral("vbscript"),
        QStringLiteral("data"), QStringLiteral("about"),      QStringLiteral("blob"),
        QStringLiteral("smb"),  QStringLiteral("ssh"),        QStringLiteral("news"),
        QStringLiteral("irc"),  QStringLiteral("magnet"),     QStringLiteral("ws"),
        QStringLiteral("wss")};
    const QString scheme = QUrl(target.trimmed()).scheme().toLower();
    if (scheme.isEmpty()) return QStringLiteral("none");
    return known.contains(scheme) ? scheme : QStringLiteral("other");
}

}  // namespace

bool ShellOpener::open(const QString& target) {
    if (!isWebAddress(target)) {
        // Only the kind and length of the target go to the log: links come from the service
        // and may carry tokens.
        qCInfo(lcShell).noquote() << "refused to open a target that is not a web address (scheme"
                                  << schemeForLog(target) << "," << target.size() << "characters)";
        return false;
    }
    const QUrl url(target.trimmed(), QUrl::TolerantMode);
    qCDebug(lcShell) << "opening a link to" << url.host();
    openUrl(url);
    return true;
}
