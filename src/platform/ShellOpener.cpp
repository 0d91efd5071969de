// Opening links: only web addresses reach the browser.
#include "platform/ShellOpener.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcShell, "corvane.platform.shell")

bool ShellOpener::isWebAddress(const QString& target) {
    const QUrl url(target.trimmed(), QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

bool ShellOpener::open(const QString& target) {
    if (!isWebAddress(target)) {
        // Only the kind of target goes to the log: a refused text may hold anything.
        const QString scheme = QUrl(target.trimmed()).scheme().left(16);
        qCInfo(lcShell) << "refused to open a target that is not a web address (scheme"
                        << (scheme.isEmpty() ? QStringLiteral("none") : scheme) << ","
                        << target.size() << "characters)";
        return false;
    }
    const QUrl url(target.trimmed(), QUrl::TolerantMode);
    qCDebug(lcShell) << "opening a link to" << url.host();
    openUrl(url);
    return true;
}
