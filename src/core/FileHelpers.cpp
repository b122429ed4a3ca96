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
        prompter.message(QStringLiteral("Pabeka"), QString::number(int(f.error())) + QLatin1Char(' ') + f.errorString());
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
