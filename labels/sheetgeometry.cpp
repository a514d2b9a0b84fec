#include "sheetgeometry.h"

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
    g.top += topOffset;
    g.left += leftOffset;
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

QString SheetGeometry::paperProblem(const SheetPaper &paper) const
{
    constexpr double kSlack = 1e-6; // millimetres, for sums of decimal fractions
    const double x = paper.origin.x() + left, y = paper.origin.y() + top;
    // Written so that a value that is no number fails too.
    const bool onPaper = x >= -kSlack && y >= -kSlack && x + labelWidth <= paper.size.width() + kSlack &&
                         y + labelLength <= paper.size.height() + kSlack;
    if (onPaper)
        return QString();
    const auto mm = [](double v) { return QString::number(v, 'g', 10); };
    return QStringLiteral(
               "라벨이 용지를 벗어나 인쇄할 수 없습니다.\r\n"
               "첫 라벨(위 %1mm, 왼쪽 %2mm, 폭 %3mm, 길이 %4mm)이 용지(%5 x %6mm) 밖으로 나갑니다.")
        .arg(mm(y), mm(x), mm(labelWidth), mm(labelLength), mm(paper.size.width()), mm(paper.size.height()));
}

double SheetGeometry::xOf(int position) const
{
    return (labelWidth + horizontalGap) * (position % across) + left;
}

double SheetGeometry::yOf(int position) const
{
    return (labelLength + verticalGap) * (position / across) + top;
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
