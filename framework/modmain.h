#pragma once

#include "programsettings.h"
#include "uiseam.h"

#include <QString>
#include <QStringList>

class QWidget;

// Start-up and shutdown of the program.

// The application title, which also names the program's settings.
inline const QString kAppTitle = ProgramSettings::kApplication;

enum class StartupResult
{
    Stopped, // start-up ended the program (second copy, failed check, no database)
    Done,    // start-up went through and no window is open
    Running, // the main window is open: run the event loop
};

// The main window that RunApp shows last and a login leads to: the program hands its own
// over before Main; with none set, no window is shown.
using MainWindowFactory = QWidget *(*)();
void SetMainWindowFactory(MainWindowFactory factory);
// A new main window from the factory; nullptr when none is set.
QWidget *NewMainWindow();

// The program's entry, once the QApplication exists.
StartupResult Main();
StartupResult RunApp();
// Settings, database folder and connection; true when the database connection is open.
bool InitApp();
void DestroyApp();
// Sets gDBPath and stores it; false when the setting could not be written.
bool SetDBPath(const QString &path);

// Runs Ossmark.exe from the program's own folder unless an earlier check passed; true when
// the check has passed. relativeFile is the database file below the program folder.
bool RunStartupCheck(const QString &relativeFile, const QString &table);
// Starts file with its arguments (never through a shell) and waits until it ends.
ProcessResult ShellExecuteWait(const QString &file, const QStringList &arguments,
                               const QString &workingFolder, bool hidden, bool minimized);
