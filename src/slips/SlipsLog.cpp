/*
 * Defines the slips logging category under the name "pabeka.slips".
 */
#include "slips/SlipsLog.h"

Q_LOGGING_CATEGORY(lcSlips, "pabeka.slips")
