#pragma once
#include <QLoggingCategory>

// Failures of slip entry that the user is not told about (or is told about in fewer words).
Q_DECLARE_LOGGING_CATEGORY(lcSlips)
