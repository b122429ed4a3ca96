#pragma once
#include <QLoggingCategory>

// Users and settings: failures of the database that the windows report only as a refusal.
Q_DECLARE_LOGGING_CATEGORY(lcBranchSetup)
