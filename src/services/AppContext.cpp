/*
 * Builds service addresses on the configured base, with its trailing slash stripped.
 */
#include "services/AppContext.h"

#include "platform/PlatformServices.h"

QUrl AppContext::serviceUrl(const QString& pathAndQuery) const {
    return QUrl(platform.serviceBase.toString(QUrl::StripTrailingSlash) + pathAndQuery);
}
