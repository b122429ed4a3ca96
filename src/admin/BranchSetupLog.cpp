/*
 * Defines the logging category the header declares for user and setting failures.
 */
#include "admin/BranchSetupLog.h"

Q_LOGGING_CATEGORY(lcBranchSetup, "pabeka.admin.setup")
