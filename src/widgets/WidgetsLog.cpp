/*
 * Defines the logging category lcWidgets, named pabeka.widgets.
 */
#include "widgets/WidgetsLog.h"

Q_LOGGING_CATEGORY(lcWidgets, "pabeka.widgets")
