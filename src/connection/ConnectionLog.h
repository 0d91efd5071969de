#pragma once
// The logging category of the member connection (request, reply, polling, alerts, main window).
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcConnection)
