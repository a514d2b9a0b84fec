// Velstra.exe
// The reinstall manager. Reinstalling is the package manager's work on Linux, so this copy only
// writes what it was asked to do (Velstra / Config: AppID, FileURL, DestAppPath, DBFoldName)
// into Velstra.log beside itself, and changes no file of the program.
#include "settingsstore.h"
#include "startsignals.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <cstdio>

int main(int argc, char *argv[])
{
    StartSignals::ignoreFileSizeLimit();
    QCoreApplication app(argc, argv);
    if (argc > 1) {
        std::fputs("usage: Velstra.exe (no arguments)\n", stderr);
        return 2;
    }
    QFile log(QCoreApplication::applicationDirPath() + QStringLiteral("/Velstra.log"));
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        std::fprintf(stderr, "Velstra: cannot write %s\n", qPrintable(log.fileName()));
        return 1;
    }
    QTextStream out(&log);
    for (const char *key : {"AppID", "FileURL", "DestAppPath", "DBFoldName"})
        out << key << '='
            << SettingsStore::get(QStringLiteral("Velstra"), QStringLiteral("Config"),
                                  QString::fromLatin1(key))
            << '\n';
    out.flush();
    if (out.status() != QTextStream::Ok || !log.flush()) {
        std::fprintf(stderr, "Velstra: cannot write %s (%s)\n", qPrintable(log.fileName()),
                     qPrintable(log.errorString()));
        return 1;
    }
    return 0;
}
