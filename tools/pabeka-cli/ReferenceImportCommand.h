#pragma once
#include "admin/ReferenceImport.h"

#include <QStringList>

// What `kpbc import` and `importir import` share: reading the file, opening the data folder,
// running the import and telling the result. `what` names the data in the messages ("KPBC",
// "Importir"). Exit code 0 when every row was stored, 1 when a row was refused or nothing could
// be stored, 2 for bad usage.
int runReferenceImport(const QString& command, const QString& what, const QStringList& args,
                       ReferenceImport::Report (ReferenceImport::*import)(const QByteArray&));
