/*
 * Defines the logging category that reference-table failures are written under.
 */
#include "admin/ReferenceDataLog.h"

Q_LOGGING_CATEGORY(lcReferenceData, "pabeka.admin.reference")
