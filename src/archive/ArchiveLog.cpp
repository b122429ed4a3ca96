/*
 * Defines the logging category that archive code writes its warnings under.
 */
#include "archive/ArchiveLog.h"

Q_LOGGING_CATEGORY(lcArchive, "pabeka.archive")
