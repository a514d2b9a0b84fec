#pragma once

#include <QString>

// The program folder: where DBS/, FormIni/, ExpExcel/ and the outside programs live.
namespace ProgramFolder {

// $ONDRIX_HOME when set, else the folder of the running executable.
QString path();
// The folder of the running executable, whatever $ONDRIX_HOME says (the outside programs live there).
QString executableDir();
// The program file's name without folder ("Ondrix").
QString executableName();

// Joins a relative path written with "/" or "\" to the program folder.
QString join(const QString &relative);
// Joins base and relative, and finds each part of relative without regard to case where an
// entry of that name exists in another case ("DBS/dbmain.mdb" finds "DBS/dbMain.mdb").
QString findCaseInsensitive(const QString &base, const QString &relative);

// True when the folder exists, or could be created, and a file can be written in it.
// On false, *why holds a message for the user.
bool ensureWritableFolder(const QString &folder, QString *why = nullptr);

} // namespace ProgramFolder
