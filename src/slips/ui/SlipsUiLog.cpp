/*
 * Defines the lcSlipsUi category the header declares, named pabeka.slips.ui.
 */
#include "slips/ui/SlipsUiLog.h"

Q_LOGGING_CATEGORY(lcSlipsUi, "pabeka.slips.ui")
