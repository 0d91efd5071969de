#pragma once
// The logging category of the member protocol (request, reply walk, dispatch, transfer).
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcMember)
