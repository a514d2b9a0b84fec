#pragma once

#include <QString>

// Name under which the print settings live (application name + "_PritSetUp"); "" until
// SetAppName runs. Shared by the print windows.
extern QString gPrintAppName;

// The one print entry of the program: a window hands it a grid and a report key, and it
// prints or previews that grid with the user's stored settings. Created at start-up and
// given the application name there.
class cFpPreview
{
public:
    cFpPreview() = default;
    ~cFpPreview();
    cFpPreview(const cFpPreview &) = delete;
    cFpPreview &operator=(const cFpPreview &) = delete;

    void SetAppName(const QString &sName);
};
