#include "core/FileHelpers.h"

#include "core/Log.h"
#include "core/Prompter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringConverter>
#include <QStringDecoder>

bool FileHelpers::fileExists(const QString& path)
{
    if (path.isEmpty())
        return false;
    return QFileInfo(path).isFile();
}

QString FileHelpers::readTextFile(const QString& path, Prompter& prompter)
{
    if (!fileExists(path))
        return QStringLiteral("File ") + path + QStringLiteral(" tidak ditemukan");
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        prompter.message(QStringLiteral("Pabeka"),
                         QString::number(int(f.error())) + QLatin1Char(' ') + f.errorString());
        return {};
    }
    const QString text = decodeText(f.readAll());
    const QStringList pieces = text.split(QLatin1String("\r\n"));
    QString result;
    result.reserve(text.size() + pieces.size() * 2);
    for (const QString& piece : pieces)
        result += piece + QLatin1String("\r\n");
    return result;
}

QString FileHelpers::findIgnoringCase(const QString& dir, const QString& name)
{
    if (dir.isEmpty() || name.isEmpty())
        return {};
    const QDir d(dir);
    const QString exact = d.filePath(name);
    if (QFileInfo(exact).isFile())
        return exact;
    const QStringList entries = d.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return d.filePath(entry);
    }
    return {};
}

void FileHelpers::makeFolder(const QString& path)
{
    if (!QDir().mkpath(path))
        qCWarning(lcCore).noquote() << "cannot make folder" << path;
}

QString FileHelpers::decodeText(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder latin(QStringConverter::Latin1);
    return latin.decode(bytes);
}
