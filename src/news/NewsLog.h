#pragma once
// The logging category of the news and sponsor ticker.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcNews)
