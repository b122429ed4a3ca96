#pragma once
#include <QLoggingCategory>

// Failures around the reference tables (offices, importers, document codes) that reach the user
// in fewer words than the database gave.
Q_DECLARE_LOGGING_CATEGORY(lcReferenceData)
