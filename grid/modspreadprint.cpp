/*
 * Reads a report's stored print settings and applies them to a grid before it is printed or
 * previewed. Settings are stored under application() and section gPrintRegKey, and any value that
 * is missing or unusable falls back to the caller's default. ApplyPrintSettings builds the header
 * and footer codes through PrintCode. It records the footer in gPrintFooter before check box 8 can
 * clear it. PreviewZoomLabels and SetPreviewZoom use one index order, 0 to 13, so a label's
 * position is the index SetPreviewZoom takes.
 */
#include "modspreadprint.h"

#include "cfppreview.h"
#include "clock.h"
#include "fpspread.h"
#include "fpspreadpreview.h"
#include "frmspprint_preview.h"
#include "numbers.h"
#include "printcode.h"
#include "settingsstore.h"
#include "units.h"

#include <QLocale>
#include <QStringList>

#include <cmath>

QPointer<FpSpread> gPrintSpread;
QString gPrintRegKey;
// 8 is the "Page Height" entry, the same fallback that zoomType returns.
int gPrintZoomType = 8;
int gPrintScaling = 1;
QString gPrintFooter;

namespace PrintSettings {

QString application()
{
    return gPrintAppName + QStringLiteral("_PritSetUp");
}

QString stored(const QString &key)
{
    return SettingsStore::get(application(), gPrintRegKey, key);
}

double margin(const QString &key, double defaultInches)
{
    bool ok = false;
    // The C locale reads "0.5" the same whatever the user's locale is. Negative, infinite or NaN
    // values take the default, so only a finite, non-negative number of inches reaches
    // inchesToTwips.
    const double v = QLocale::c().toDouble(stored(key).trimmed(), &ok);
    return ok && std::isfinite(v) && v >= 0 ? v : defaultInches;
}

int checkBox(int index, int defaultValue)
{
    int v = 0;
    return Numbers::parseInt(stored(QStringLiteral("CheckBox_%1").arg(index)).trimmed(), &v) ? v
                                                                                             : defaultValue;
}

int zoomType()
{
    const QString text = stored(QStringLiteral("PrintZoomType"));
    if (text.isEmpty())
        return 8;
    const double v = Numbers::val(text);
    // Numbers::val reads loosely. Values far outside the int range become -1 before rounding, so
    // roundToInt never sees them. Anything outside 0 to 13, such as a stored "20", gives 8.
    const int zoom = std::fabs(v) < 1e6 ? Numbers::roundToInt(v) : -1;
    return zoom >= 0 && zoom <= 13 ? zoom : 8;
}

int inchesToTwips(double inches)
{
    // Clamping bounds the input before the conversion, and lround rounds to the nearest twip, so
    // half an inch gives half of Units::TwipsPerInch.
    return int(std::lround(std::clamp(inches, 0.0, 1e5) * Units::TwipsPerInch));
}

} // namespace PrintSettings

void ApplyPrintSettings(FpSpread *obj, const QString &sTitle, const QString &sHeadLeft,
                        const QString &sHeadCenter, int printOT, double fLeft, double fRight, double fTop,
                        double fBottom, bool bPrintFoot, const QString &sPrintFootText)
{
    using namespace PrintSettings;
    obj->setPrintMarginTop(inchesToTwips(margin(QStringLiteral("PrintMarginTop"), fTop)));
    obj->setPrintMarginBottom(inchesToTwips(margin(QStringLiteral("PrintMarginBottom"), fBottom)));
    obj->setPrintMarginLeft(inchesToTwips(margin(QStringLiteral("PrintMarginLeft"), fLeft)));
    obj->setPrintMarginRight(inchesToTwips(margin(QStringLiteral("PrintMarginRight"), fRight)));

    int orientation = 0;
    // Only 1 and 2 count as stored orientations; anything else, or nothing stored, uses the
    // caller's printOT.
    if (!Numbers::parseInt(stored(QStringLiteral("PrintOrientation")).trimmed(), &orientation) ||
        (orientation != 1 && orientation != 2))
        orientation = printOT;
    obj->setPrintOrientation(orientation);

    obj->setPrintHeader(PrintCode::defaultHeader(sTitle, sHeadLeft, sHeadCenter));
    obj->setPrintJobName(sTitle);

    QString footer = sPrintFootText;
    // Each CR LF pair becomes "/n", the code's line break, so a multi-line footer text prints on
    // separate lines. The house line then follows it.
    footer.replace(QStringLiteral("\r\n"), QStringLiteral("/n"));
    if (bPrintFoot)
        footer += PrintCode::houseFooterLine(Clock::today());
    obj->setPrintFooter(footer);
    // The footer is captured here, before box 8 below may clear it.
    gPrintFooter = obj->printFooter();

    // Box 7 is read only when gPrintScaling is nonzero, and it defaults to off. The other boxes
    // default to on.
    int box[9];
    for (int i = 0; i < 9; ++i)
        if (i != 7)
            box[i] = checkBox(i, 1);
    // With gPrintScaling 0 the grid's scaling method is left as it was.
    if (gPrintScaling != 0) {
        box[7] = checkBox(7, 0);
        obj->setPrintScalingMethod(box[7] != 0 ? 1 : 0);
    }
    obj->setPrintType(0);
    obj->setPrintColHeaders(box[0] != 0);
    obj->setPrintRowHeaders(box[1] != 0);
    obj->setPrintBorder(box[3] != 0);
    obj->setPrintColor(box[5] != 0);
    obj->setPrintGrid(box[2] != 0);
    obj->setPrintShadows(box[6] != 0);
    obj->setPrintUseDataMax(false);
    // With box 8 off nothing is printed as a footer, whatever the caller passed.
    if (box[8] == 0)
        obj->setPrintFooter(QString());
}

QStringList PreviewZoomLabels()
{
    return {QStringLiteral("200%"),       QStringLiteral("150%"),       QStringLiteral("100%"),
            QStringLiteral("75%"),        QStringLiteral("50%"),        QStringLiteral("25%"),
            QStringLiteral("10%"),        QStringLiteral("Page Width"), QStringLiteral("Page Height"),
            QStringLiteral("Whole Page"), QStringLiteral("Two Pages"),  QStringLiteral("Three Pages"),
            QStringLiteral("Four Pages"), QStringLiteral("Six Pages")};
}

void SetPreviewZoom(int index)
{
    FrmSPPrint_Preview *form = FrmSPPrint_Preview::instance();
    if (!form || index < 0 || index > 13)
        return;
    FpSpreadPreview *v = form->fpSpreadPreview1;
    static constexpr int kPercent[] = {200, 150, 100, 75, 50, 25, 10};
    // Horizontal and vertical page counts for indexes 10 to 13; for example, index 12 shows pages
    // 2 by 2.
    static constexpr int kMulti[][2] = {{2, 1}, {3, 1}, {2, 2}, {3, 2}};
    if (index <= 6) {
        v->setPageViewType(FpSpreadPreview::ViewPercentage);
        v->setPageViewPercentage(kPercent[index]);
    } else if (index == 7) {
        v->setPageViewType(FpSpreadPreview::ViewPageWidth);
    } else if (index == 8) {
        v->setPageViewType(FpSpreadPreview::ViewPageHeight);
    } else if (index == 9) {
        v->setPageViewType(FpSpreadPreview::ViewWholePage);
    } else {
        v->setPageViewType(FpSpreadPreview::ViewMultiplePages);
        v->setPageMultiCntH(kMulti[index - 10][0]);
        v->setPageMultiCntV(kMulti[index - 10][1]);
    }
}
