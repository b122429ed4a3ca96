/*
 * Runs the user's export of checked slips into a flat file. It refuses an empty selection, asks
 * for confirmation, then hands the CAR list to a FlatFileWriter built over a TranslatorRunner of
 * the same session, and reports the outcome in a single message.
 */
#include "maintenance/FlatExport.h"

#include "core/Prompter.h"
#include "core/Session.h"
#include "edifact/FlatFileWriter.h"
#include "edifact/TranslatorRunner.h"

#include <QDir>

namespace {
const QString kTitle = QStringLiteral("Pabeka");
}

bool FlatExport::createChecked(const QStringList& cars, const QString& folder, QString* writtenFile)
{
    Prompter& prompter = m_session.prompter;
    if (cars.isEmpty()) {
        prompter.message(kTitle, QStringLiteral("Harap check data terlebih dahulu"));
        return false;
    }
    if (!prompter.question(kTitle, QStringLiteral("Create Flat data terpilih ?")))
        return false;
    // The runner is declared before the writer, so it is destroyed after it and outlives the
    // writer's use of it.
    TranslatorRunner runner(m_session);
    FlatFileWriter writer(m_session, runner);
    // The folder is made absolute and cleaned, so "C:/data/../exp" reaches the writer as "C:/exp".
    const QString target = QDir::cleanPath(QDir(folder).absolutePath());
    QString file;
    // Quiet: the reason of a failure goes into this one message, not a box of its own before it.
    const bool written = writer.WriteBatchFlat(cars, target, &file, true);
    // The path is handed back whether or not the write succeeded, as whatever the writer set in
    // `file`.
    if (writtenFile)
        *writtenFile = file;
    if (written) {
        prompter.message(kTitle,
                         QStringLiteral("Proses create Flat selesai\r\nFile: ") + QDir::toNativeSeparators(file));
        return true;
    }
    const QString why = writer.lastError();
    prompter.message(kTitle, QStringLiteral("Proses create Flat GAGAL") +
                                 (why.isEmpty() ? QString() : QStringLiteral("\r\n") + why));
    return false;
}
