/*
 * Defines the maintenance logging category, "pabeka.maintenance", that the header declares.
 */
#include "maintenance/MaintenanceLog.h"

Q_LOGGING_CATEGORY(lcMaintenance, "pabeka.maintenance")
