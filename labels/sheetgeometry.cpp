#include "sheetgeometry.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

bool SheetGeometry::preset(int sheetCode, double topOffset, double leftOffset, SheetGeometry *out)
{
    SheetGeometry g;
    switch (sheetCode) {
    case 1:
        g = {40, 23, 10, 4.6, 4, 40, 13, 7};
        break;
    case 2:
        g = {35, 16, 5.5, 3.1, 5, 70, 15, 3};
        break;
    default:
        return false;
    }
    g.topOffset = topOffset;
    g.leftOffset = leftOffset;
    *out = g;
    return true;
}

QString SheetGeometry::problem(int startPosition) const
{
    if (across < 1 || perPage < 1)
        return QStringLiteral(
                   "라벨 설정이 잘못되었습니다.\r\n단수와 칸수는 1 이상이어야 합니다. (단수 %1, 칸수 %2)")
            .arg(across)
            .arg(perPage);
    if (startPosition < 1 || startPosition > perPage)
        return QStringLiteral("인쇄 시작 위치 %1은(는) 용지에 없습니다. (1 ~ %2)")
            .arg(startPosition)
            .arg(perPage);
    return QString();
}

namespace {

constexpr double kSlack = 1e-6; // millimetres, for sums of decimal fractions

QString mm(double v)
{
    return QString::number(v + 0.0, 'g', 10); // + 0.0: no "-0"
}

// One direction of the paper: the labels' near edges at a and b (either may be the nearer),
// each size long, on a paper of length paper. base is where an offset of 0 puts them.
struct Span
{
    bool fits = false;
    double lowest = 0, highest = 0; // offsets that fit, to the hundredth of a millimetre

    Span(double a, double b, double baseA, double baseB, double size, double paper)
    {
        // Written so that a value that is no number fails too.
        const auto onPaper = [&](double at) { return at >= -kSlack && at + size <= paper + kSlack; };
        fits = onPaper(a) && onPaper(b);
        lowest = std::ceil(-std::min(baseA, baseB) * 100 - kSlack * 100) / 100;
        highest = std::floor((paper - size - std::max(baseA, baseB)) * 100 + kSlack * 100) / 100;
    }
    bool canFit() const { return lowest <= highest; }
    QString range(const QString &name) const
    {
        return canFit() ? QStringLiteral("%1 %2 ~ %3mm").arg(name, mm(lowest), mm(highest))
                        : QStringLiteral("%1 없음").arg(name);
    }
};

} // namespace

SheetFit SheetGeometry::fitOnPaper(const SheetPaper &paper, int firstSlot, int lastSlot) const
{
    SheetFit fit;
    if (across < 1 || lastSlot < firstSlot)
        return fit; // no label to place
    // Positions are straight in the row and the column, so the outermost rows and columns
    // used decide.
    const int firstRow = firstSlot / across, lastRow = lastSlot / across;
    const int firstColumn = firstRow == lastRow ? firstSlot % across : 0;
    const int lastColumn = firstRow == lastRow ? lastSlot % across : across - 1;
    const double ox = paper.origin.x(), oy = paper.origin.y();
    const double rowPitch = labelLength + verticalGap, columnPitch = labelWidth + horizontalGap;
    const Span vertical(oy + yOf(firstRow * across), oy + yOf(lastRow * across),
                        oy + (rowPitch * firstRow + top), oy + (rowPitch * lastRow + top), labelLength,
                        paper.size.height());
    const Span horizontal(ox + xOf(firstColumn), ox + xOf(lastColumn),
                          ox + (columnPitch * firstColumn + left), ox + (columnPitch * lastColumn + left),
                          labelWidth, paper.size.width());
    fit.topFits = vertical.fits;
    fit.leftFits = horizontal.fits;
    fit.topCanFit = vertical.canFit();
    fit.leftCanFit = horizontal.canFit();
    if (fit.fits())
        return fit;
    QStringList lines{
        QStringLiteral("라벨이 용지를 벗어나 인쇄할 수 없습니다."),
        QStringLiteral("여백 위 %1mm, 왼쪽 %2mm로는 라벨이 용지(%3 x %4mm) 밖으로 나갑니다.")
            .arg(mm(topOffset), mm(leftOffset), mm(paper.size.width()), mm(paper.size.height())),
        QStringLiteral("용지에 맞는 여백: %1, %2")
            .arg(vertical.range(QStringLiteral("위")), horizontal.range(QStringLiteral("왼쪽")))};
    if (!fit.topCanFit)
        lines << QStringLiteral("라벨이 세로로 용지보다 깁니다.");
    if (!fit.leftCanFit)
        lines << QStringLiteral("라벨이 가로로 용지보다 넓습니다.");
    fit.problem = lines.join(QStringLiteral("\r\n"));
    return fit;
}

double SheetGeometry::xOf(int position) const
{
    return (labelWidth + horizontalGap) * (position % across) + (left + leftOffset);
}

double SheetGeometry::yOf(int position) const
{
    return (labelLength + verticalGap) * (position / across) + (top + topOffset);
}

namespace SheetNames {
QString sheet1()
{
    return QStringLiteral("레이테크(Latech) LPT-2116 (4 * 10) 40칸");
}
QString sheet2()
{
    return QStringLiteral("레이테크(Latech) LPT-2128 (5 * 14) 70칸");
}
QString custom()
{
    return QStringLiteral("사용자설정");
}
} // namespace SheetNames
