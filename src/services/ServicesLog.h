#pragma once
// The logging category of the shared services (settings file, speech voice, helpers).
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcServices)
