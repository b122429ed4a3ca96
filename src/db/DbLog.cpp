/*
 * Defines the logging category lcDb under the name "pabeka.db".
 */
#include "db/DbLog.h"

Q_LOGGING_CATEGORY(lcDb, "pabeka.db")
