/*
 * Turns a Code 128 module string into runs of whole printer dots for the bars. It uses the widest
 * whole-dot module that leaves ten quiet modules each side inside the label, and centres the
 * symbol. When not even one dot per module fits, it spreads the modules over the label width
 * instead.
 */
#include "sheetbars.h"

#include <cmath>
#include <functional>

namespace {
constexpr int kQuietModules = 10;
constexpr double kEdgeTolerance = 1e-6;
} // namespace

SheetBars SheetBars::layout(const QString &modules, double leftMm, double widthMm, double dotsPerMm)
{
    SheetBars bars;
    const int n = static_cast<int>(modules.size());
    // Empty modules, or a non-positive width or density, give no runs, with moduleDots 0 and
    // stretched false.
    if (n == 0 || widthMm <= 0 || dotsPerMm <= 0)
        return bars;

    // Whole dots inside the label, so that neither quiet zone reaches past its edges.
    const int first = static_cast<int>(std::ceil(leftMm * dotsPerMm - kEdgeTolerance));
    const int last = static_cast<int>(std::floor((leftMm + widthMm) * dotsPerMm + kEdgeTolerance));
    const int available = last - first;
    // Example: a label from 0 to 40 mm at 8 dots/mm gives 0 to 320, so 320 dots; 90 modules give
    // 320 / 110 = 2 dots each, and origin = (320 - 180) / 2 = 70.
    const int x = available > 0 ? available / (n + 2 * kQuietModules) : 0;

    // Dot edge of module i.
    std::function<int(int)> edge;
    if (x >= 1) {
        bars.moduleDots = x;
        bars.moduleMm = x / dotsPerMm;
        const int origin = first + (available - n * x) / 2;
        edge = [origin, x](int i) { return origin + i * x; };
    } else {
        bars.stretched = true;
        const double unit = widthMm / n;
        // Stretched edges come from millimetres and are rounded, so the quiet zones are dropped.
        edge = [=](int i) { return static_cast<int>(std::lround((leftMm + i * unit) * dotsPerMm)); };
    }

    for (int i = 0; i < n;) {
        if (modules[i] != QLatin1Char('1')) {
            ++i;
            continue;
        }
        int j = i;
        while (j < n && modules[j] == QLatin1Char('1'))
            ++j;
        const int start = edge(i);
        const int width = edge(j) - start;
        // In stretched mode a run's edges can round to the same dot; it is then left out.
        if (width > 0)
            bars.runs.append({start, width});
        i = j;
    }
    return bars;
}
