#pragma once
#include <QLoggingCategory>

// Windows of the main program: what they pass over without telling the user lands here.
Q_DECLARE_LOGGING_CATEGORY(lcApp)
