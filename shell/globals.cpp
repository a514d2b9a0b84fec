/*
 * Defines the shell's globals; each starts empty, zero, null or false.
 */
#include "globals.h"

QString gAppName;
QString gDBFile;
QString gDBPath;
int gCSType = 0;
cFpPreview *gFpPreview = nullptr;
bool gDesignFlag = false;
QString gLoginID;
QString gUserName;
QString gUserName2;
