#pragma once
#include <QLoggingCategory>

// Failures of searches and reports that the user is not told about (or is told about in fewer words).
Q_DECLARE_LOGGING_CATEGORY(lcReports)
