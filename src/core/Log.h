#pragma once
#include <QLoggingCategory>

// One logging category per subsystem; failures that the user is not told about still land here.
Q_DECLARE_LOGGING_CATEGORY(lcCore)
