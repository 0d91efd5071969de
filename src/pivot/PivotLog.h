#pragma once
// Logging category of the pivot calculators.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcPivot)
