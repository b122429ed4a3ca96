#pragma once
#include <QLoggingCategory>

// Backup, restore, flat import, delete and compact log here.
Q_DECLARE_LOGGING_CATEGORY(lcMaintenance)
