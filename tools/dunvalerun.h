#pragma once

#include <QString>
#include <QStringList>

// The work of the backup program Dunvale.EXE, apart from its main() so that tests can run it
// in their own process and read what it says.
namespace Dunvale {

enum ExitCode
{
    Done = 0,
    Failed = 1,
    Usage = 2,
    Refused = 3 // a backup that needs the makers' server
};

struct Outcome
{
    int exitCode = Failed;
    QString text;   // what the user is told; lines separated by "\r\n"
    QString backup; // the backup made, "" when none
};

// Runs the backup the command line asks for (the arguments without the program's name).
// With no argument or HDDAUTO it copies dbMain.mdb of the folder in Backup / DB경로 / 경로 into
// Backup/dbMain_yyyyMMddHHmmss.mdb of that folder. The copy is made under a temporary name,
// checked with its key and flushed to disk before it takes the backup's name, so a file under
// that name always opens whole.
Outcome run(const QStringList &args);

// Says the outcome: the backup's path on stdout or the failure on stderr, and, when onScreen,
// in a box that waits for the user.
void say(const Outcome &outcome, bool onScreen);

// Whether a box can reach a person: not on Qt's offscreen or minimal platform, and not
// without a display (a scheduled run). A box nobody can see would wait for ever.
bool hasScreen();

// Removes what killed runs left in a Backup folder: copies under a temporary name and what
// SQLite made beside them. Every other file stays, whatever its name: a file the program did
// not mark as its own is the user's.
void removeLeftovers(const QString &backupFolder);

} // namespace Dunvale
