#pragma once

#include <QPointer>
#include <QString>

class FpSpread;

// The print state of the one grid printout running at a time: set by each SpreadPreview
// call, read and written by the preview, the print and page setup dialogs and the header
// and footer editor.
extern QPointer<FpSpread> gPrintSpread;
extern QString gPrintRegKey; // report key: the section of the print settings
extern int gPrintZoomType;   // preview zoom, 0 to 13
extern int gPrintScaling;    // 0: fitting to the page is not offered
extern QString gPrintFooter; // the footer code before the footer option was applied

namespace PrintSettings {
// The settings store's application name of the print settings.
QString application();
// The stored value of a key of the current report, "" when none.
QString stored(const QString &key);
// A stored margin in inches, the default when it is missing or no usable number.
double margin(const QString &key, double defaultInches);
// A stored check box ("CheckBox_<i>"), the default when it is missing or no whole number.
int checkBox(int index, int defaultValue);
// The stored zoom index, 8 (Page Height) when missing or outside 0 to 13.
int zoomType();
// Inches to twips, to the nearest twip.
int inchesToTwips(double inches);
} // namespace PrintSettings

// Loads the stored settings of gPrintRegKey onto the grid: margins, orientation, the default
// header, the footer (the caller's text, then the house line when bPrintFoot), the options.
void ApplyPrintSettings(FpSpread *obj, const QString &sTitle, const QString &sHeadLeft,
                        const QString &sHeadCenter, int printOT, double fLeft, double fRight, double fTop,
                        double fBottom, bool bPrintFoot, const QString &sPrintFootText);

// Puts zoom index 0 to 13 onto the preview that is loaded; another index, or no preview,
// changes nothing.
void SetPreviewZoom(int index);

// The zoom entries of the page setup dialog, at their zoom indexes.
QStringList PreviewZoomLabels();
