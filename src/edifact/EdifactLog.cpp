/*
 * Defines the logging category that EdifactLog.h declares.
 */
#include "edifact/EdifactLog.h"

Q_LOGGING_CATEGORY(lcEdifact, "pabeka.edifact")
