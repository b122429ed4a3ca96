/*
 * Checks a command line against the declared options before the program runs. It parses them with
 * QCommandLineParser and refuses unknown options, missing values and unwanted positional arguments
 * with a message and the usage on stderr. It answers a declared help or version flag on stdout.
 * The outcome tells the caller to run, to stop after an answer, or to stop on a refusal.
 */
#include "core/ProgramArguments.h"

#include "core/ProgramVersion.h"

#include <QRegularExpression>
#include <QTextStream>
#include <algorithm>

ProgramArguments::Outcome ProgramArguments::check(const QStringList& arguments) const
{
    QCommandLineParser parser;
    // With singleDashLong, "-name" is one long option; otherwise "-ab" is read as the flags a and
    // b.
    parser.setSingleDashWordOptionMode(singleDashLong ? QCommandLineParser::ParseAsLongOptions
                                                      : QCommandLineParser::ParseAsCompactedShortOptions);
    for (const Option& o : options)
        parser.addOption(o.valueName.isEmpty() ? QCommandLineOption(o.name)
                                               : QCommandLineOption(o.name, QString(), o.valueName));
    QString refusal;
    // The parser takes the first entry as the program name, so an empty one is put before the
    // arguments.
    if (!parser.parse(QStringList{QString()} + arguments)) {
        if (const QStringList unknown = parser.unknownOptionNames(); !unknown.isEmpty()) {
            refusal = QStringLiteral("Opsi tidak dikenal: ") + unknown.first();
            // The dashes go back before the name: "x" shows as "-x" and "verbose" as "--verbose".
            refusal.insert(refusal.size() - unknown.first().size(), unknown.first().size() > 1 ? "--" : "-");
        } else {
            // Any other failure is taken as a missing value, naming the first quoted name in the
            // parser's message, or a general refusal when there is none.
            const QRegularExpressionMatch named =
                QRegularExpression(QStringLiteral("'([^']+)'")).match(parser.errorText());
            refusal = named.hasMatch() ? QStringLiteral("Opsi %1 memerlukan nilai.").arg(named.captured(1))
                                       : QStringLiteral("Argumen tidak dapat dibaca.");
        }
    } else if (!takesPositional && !parser.positionalArguments().isEmpty()) {
        refusal = QStringLiteral("Argumen tidak dikenal: ") + parser.positionalArguments().first();
    }
    if (!refusal.isEmpty()) {
        QTextStream(stderr) << refusal << Qt::endl << usage << Qt::endl;
        return Refused;
    }
    const auto declaredFlag = [this](const QString& name) {
        return std::any_of(options.begin(), options.end(),
                           [&name](const Option& o) { return o.name == name && o.valueName.isEmpty(); });
    };
    // Help and version count only when they are declared as flags; help is answered first when
    // both are given.
    if (declaredFlag(QStringLiteral("help")) && parser.isSet(QStringLiteral("help"))) {
        QTextStream(stdout) << usage << Qt::endl;
        return Done;
    }
    if (declaredFlag(QStringLiteral("version")) && parser.isSet(QStringLiteral("version"))) {
        QTextStream(stdout) << program << ' ' << ProgramVersion::text() << Qt::endl;
        return Done;
    }
    return Run;
}
