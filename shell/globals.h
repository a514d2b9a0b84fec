#pragma once

#include <QString>

class cFpPreview;

// The shell's globals, one copy each for the whole process.
extern QString gAppName;       // "Ondrix" once Main has run; "" before
extern QString gDBFile;        // full path of the open main database file
extern QString gDBPath;        // folder of the main database file
extern int gCSType;            // 1: the database lies on a server share; else on this computer
extern cFpPreview *gFpPreview; // the one grid print entry, made by InitApp
extern bool gDesignFlag;       // the framework colour scheme is on
extern QString gLoginID;
extern QString gUserName;
extern QString gUserName2; // left header text of grid printouts
