#include "news/NewsSubsystem.h"

NewsSubsystem::NewsSubsystem(AppContext& c) : ctx(c) {}
