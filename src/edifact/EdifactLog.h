#pragma once
#include <QLoggingCategory>

// Flat files, the translator runs and the build/cancel workflow log here.
Q_DECLARE_LOGGING_CATEGORY(lcEdifact)
