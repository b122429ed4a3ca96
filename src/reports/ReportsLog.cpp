/*
 * Defines the logging category that the reports code writes its warnings to.
 */
#include "reports/ReportsLog.h"

Q_LOGGING_CATEGORY(lcReports, "pabeka.reports")
