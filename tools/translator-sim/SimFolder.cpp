/*
 * Handles the simulated translator's folder: switch files matched by name without regard to case,
 * a CLOCK override for the time, status files and a pause hook keyed by script name, and Latin-1
 * CR LF line input and output used by all of them. Switches are read again from disk on every
 * call, so a test can add or remove one while a script runs.
 */
#include "SimFolder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QSaveFile>
#include <QThread>

QDir SimFolder::subfolder(const QString& relative) const
{
    QDir d(m_root);
    // The result of mkpath is ignored; the returned QDir points at the path even if it could not
    // be made.
    d.mkpath(relative);
    return QDir(d.filePath(relative));
}

QString SimFolder::findSwitch(const QString& name) const
{
    // Only plain files count as switches, and the first name that matches regardless of case wins.
    const QStringList entries = QDir(m_root).entryList(QDir::Files);
    for (const QString& e : entries) {
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            return filePath(e);
    }
    return {};
}

bool SimFolder::hasSwitch(const QString& name) const
{
    return !findSwitch(name).isEmpty();
}

QStringList SimFolder::switchLines(const QString& name) const
{
    const QString path = findSwitch(name);
    if (path.isEmpty())
        return {};
    QStringList lines = readLines(path);
    // Trailing blank lines are dropped, so a file holding only newlines counts as empty and, for
    // NO_STATUS and PAUSE, names every script.
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    return lines;
}

QDateTime SimFolder::now() const
{
    const QStringList clock = switchLines(QStringLiteral("CLOCK"));
    if (!clock.isEmpty()) {
        // Only the first line is used, in the form yyyy-MM-dd HH:mm:ss; a line that does not parse
        // falls back to the real clock.
        const QDateTime fixed = QDateTime::fromString(clock.first().trimmed(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (fixed.isValid())
            return fixed;
    }
    return QDateTime::currentDateTime();
}

void SimFolder::writeStatus(const QString& script, int code, const QStringList& text) const
{
    if (hasSwitch(QStringLiteral("NO_STATUS"))) {
        const QStringList only = switchLines(QStringLiteral("NO_STATUS"));
        // An empty switch names every script; otherwise the script is named when any line matches
        // it, ignoring case and surrounding spaces.
        bool named = only.isEmpty();
        for (const QString& s : only)
            named = named || s.trimmed().compare(script, Qt::CaseInsensitive) == 0;
        if (named)
            return;
    }
    // Code 0 gives the lines "0", "SUCCESS"; code 3 with text {"x"} gives "3", "FAILED", "x" in
    // <script>.STA.
    QStringList lines{QString::number(code), code == 0 ? QStringLiteral("SUCCESS") : QStringLiteral("FAILED")};
    lines += text;
    writeLines(filePath(script + QStringLiteral(".STA")), lines);
}

void SimFolder::pauseIfAsked(const QString& script) const
{
    if (!hasSwitch(QStringLiteral("PAUSE")))
        return;
    const QStringList only = switchLines(QStringLiteral("PAUSE"));
    bool named = only.isEmpty();
    for (const QString& s : only)
        named = named || s.trimmed().compare(script, Qt::CaseInsensitive) == 0;
    if (!named)
        return;
    const QString marker = filePath(QStringLiteral("PAUSED.") + script);
    // The marker holds this process's id and shows a waiting test that the script has reached this
    // point.
    writeLines(marker, {QString::number(QCoreApplication::applicationPid())});
    QElapsedTimer waited;
    waited.start();
    // The loop checks every 20 ms; after 120000 ms it goes on even if PAUSE is still there, so a
    // forgotten switch does not hang the script for good.
    while (hasSwitch(QStringLiteral("PAUSE")) && waited.elapsed() < 120000)
        QThread::msleep(20);
    QFile::remove(marker);
}

QStringList SimFolder::statusBlock(const QString& marker, const QString& reference, const QString& recipient,
                                   const QString& word) const
{
    const QDateTime at = now();
    return {marker,
            reference,
            recipient,
            word,
            QLocale::c().toString(at.date(), QStringLiteral("dd-MMM-yy")),
            at.time().toString(QStringLiteral("hh:mm:ss"))};
}

bool SimFolder::writeLines(const QString& path, const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines) {
        // Each character is written as one Latin-1 byte; characters outside Latin-1 are not kept
        // as they were.
        bytes += line.toLatin1();
        bytes += "\r\n";
    }
    QSaveFile f(path);
    // QSaveFile replaces the target only on commit, so a reader never sees a half-written file,
    // and the old file stays if writing fails.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit();
}

QStringList SimFolder::readLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromLatin1(f.readAll());
    // CR LF is turned into LF and the text is split on LF, so a lone LF also ends a line;
    // "a\r\nb\r\n" gives {"a", "b"}.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}
