#pragma once

#include <QString>

class QPixmap;

// Hands the data backup to the outside backup program Dunvale.EXE in the program folder. It
// is started at most once per run of the program.

inline const QString kBackUpProgram = QStringLiteral("Dunvale.EXE");

// True when the backup program was started. mode: 0 hard disk, 1 server, 2 AS, 3 hard disk
// (automatic). keepForm: the window that stays when the others close ("" closes none).
// dbPath: the database folder handed to the program through Backup / DB경로 / 경로 ("" leaves
// the setting as it is).
bool ExecBackUp(int mode, bool noQuestion, const QString &keepForm, const QString &dbPath);
// The mode's argument on the backup program's command line: " SERVERUP", " AS", " HDDAUTO" or "".
QString GetBackUpModeArg(int mode);
// Puts the choice to the user when the frame closes; False when the user cancelled (the
// caller stays open), True otherwise. The server backup needs the makers' server, which the
// backup program cannot reach: choosing it says so while the frame is still open and puts the
// choice again, so that the user can take the hard-disk backup.
bool ExecBackUpAuto(const QString &keepForm, const QString &dbPath, const QPixmap *picture);
