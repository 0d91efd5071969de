/*
 * Defines the declared category; its name is what logging rules match.
 */
#include "news/NewsLog.h"

Q_LOGGING_CATEGORY(lcNews, "corvane.news")
