#pragma once

#include <QString>

// Hands a reinstallation to the makers' reinstall manager Velstra.exe: it and the database
// client library it needs are copied from the program folder into the makers' folder TLSoft
// ($XDG_DATA_HOME/TLSoft, ~/.local/share/TLSoft by default), the manager's settings say what
// to install and where, and the manager starts from its copy. True when it was started; the
// caller then closes so that the manager can replace the program's files.
bool GoReInst(const QString &dbFolderName, const QString &programFileName);

// The makers' folder TLSoft.
QString ReInstFolder();
