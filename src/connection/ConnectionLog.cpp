/*
 * Defines the corvane.connection logging category that the header declares.
 */
#include "connection/ConnectionLog.h"

Q_LOGGING_CATEGORY(lcConnection, "corvane.connection")
