#include "platform/ShellOpener.h"

bool ShellOpener::isWebAddress(const QString& target) {
    QUrl url(target, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

bool ShellOpener::open(const QString& target) {
    if (!isWebAddress(target)) return false;
    openUrl(QUrl(target));
    return true;
}
