#pragma once
#include <QLoggingCategory>

// Failed statements that the caller passes over still land here.
Q_DECLARE_LOGGING_CATEGORY(lcDb)
