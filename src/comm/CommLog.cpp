/*
 * Defines the logging category that communication code writes its warnings under.
 */
#include "comm/CommLog.h"

Q_LOGGING_CATEGORY(lcComm, "pabeka.comm")
