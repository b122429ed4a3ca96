#pragma once
#include <QLoggingCategory>

// The entry form's own notes: commands it was asked for that it cannot carry out here.
Q_DECLARE_LOGGING_CATEGORY(lcSlipsUi)
