#pragma once
#include <QString>

// Where the programs and the files shipped with them lie, found from the folder of the running
// program so that a build tree and an installation under any prefix both work:
//
//   build tree    bin/ holds the programs and the stand-in translator (esp, ENVOX.EXE);
//                 bin/translator-scripts/ the translator scripts; the configuration folder is
//                 the user's (~/.config/pabeka).
//   installed     <prefix>/bin the programs; <prefix>/lib/pabeka/translator-sim the stand-in
//                 translator (not programs a person starts); <prefix>/share/pabeka the shipped
//                 files, among them translator-scripts/; the configuration folder is
//                 /etc/pabeka for the prefix /usr, else <prefix>/etc/pabeka.
struct ProgramFolders
{
    // True when `programDir` is the bin folder of an installation rather than of a build tree.
    static bool installed(const QString& programDir);
    // The folder of the stand-in translator's executables.
    static QString standInTranslator(const QString& programDir);
    // The folder of the translator scripts shipped with the program.
    static QString translatorScripts(const QString& programDir);
    // The data folder used when neither --data-dir nor PABEKA_DATA_DIR names one: the program's
    // own folder in a build tree; installed programs live in a read-only folder, so the system's
    // folder for the program's state (/var/lib/pabeka).
    static QString defaultDataDir(const QString& programDir);
    // The folder of the installation's configuration, where the database keys are kept: the
    // system's for an installed program, the user's for a build tree.
    static QString configFolder(const QString& programDir);
};
