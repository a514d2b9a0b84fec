#pragma once

#include <QString>

class FpSpread;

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
    ~cFpPreview(); // closes the print windows still open
    cFpPreview(const cFpPreview &) = delete;
    cFpPreview &operator=(const cFpPreview &) = delete;

    // Applies the stored settings of sRegKey to obj, then shows the preview (modal) or, with
    // bSkipPreview, prints the whole sheet at once. True when something was printed.
    bool SpreadPreview(FpSpread *obj, const QString &sRegKey, const QString &sTitle, const QString &sHeadLeft,
                       const QString &sHeadCenter, int printOT = 1, double fLeft = 0.25, double fRight = 0.25,
                       double fTop = 0.5, double fBottom = 0.5, bool bPrintFoot = true,
                       int iPrintScalingMethod = 1, const QString &sPrintFootText = QString(),
                       bool bSkipPreview = false);
    void SetAppName(const QString &sName);
};

// Prints the grid on the print engine's printer as its print members say, with the
// hourglass up; a printer that does not take the job, a range without pages, or a layout
// that leaves no room to print is told to the user. True when the pages went out.
bool PrintGridWithNotice(FpSpread *grid);
