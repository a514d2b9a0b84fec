/*
 * Paints a fixed diagram that explains the thermal label settings. The upper part draws one 40 x
 * 20 mm label on its liner at 6 px per mm, with the edges of its neighbours. It marks the (0,0)
 * origin with X and Y arrows and places sample fields at dot positions converted through 8 dots
 * per mm. The sample barcode is drawn from EncodeCode128's modules. The lower part draws two
 * labels at a smaller scale, showing the column pitch and the two halves of a two-up label. Every
 * position is a fixed pixel value; only the titles centre to the widget's width.
 */
#include "thermallabelpicture.h"

#include "code128.h"
#include "fonts.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// Ink is for outlines, text and bars, and Liner for the backing paper. Mark is for the origin and
// the field anchor dots, and Guide for the axes and the pitch arrows.
const QColor Ink(40, 40, 40);
const QColor Liner(236, 226, 200);
const QColor Mark(200, 40, 40);
const QColor Guide(60, 110, 190);

// The head sits at `to`. The line from `to` back toward `from` is turned 25 degrees each way and
// cut to 5 px to give the two strokes of the head.
void arrow(QPainter &p, QPointF from, QPointF to)
{
    p.drawLine(from, to);
    const QLineF line(to, from);
    QLineF a = line;
    a.setLength(5);
    a.setAngle(line.angle() + 25);
    QLineF b = line;
    b.setLength(5);
    b.setAngle(line.angle() - 25);
    p.drawLine(a);
    p.drawLine(b);
}

void bars(QPainter &p, const QRectF &area, const QString &number)
{
    // The modules come as a string in which '1' is a bar. When it is empty, nothing is drawn.
    const QString modules = EncodeCode128(number);
    if (modules.isEmpty())
        return;
    // Every module gets an equal share of the area's width, so the symbol always fills the area
    // whatever the number's length.
    const double w = area.width() / modules.size();
    for (int i = 0; i < modules.size(); ++i)
        if (modules[i] == QLatin1Char('1'))
            p.fillRect(QRectF(area.left() + i * w, area.top(), w, area.height()), Ink);
}

// One label of the liner, drawn at a scale of pixels per millimetre.
void labelOutline(QPainter &p, const QRectF &r)
{
    QPainterPath path;
    // The corners are rounded by 4 px, and the fill is white so the label stands out against the
    // liner colour.
    path.addRoundedRect(r, 4, 4);
    p.fillPath(path, Qt::white);
    p.setPen(QPen(Ink, 1));
    p.drawPath(path);
}

} // namespace

ThermalLabelPicture::ThermalLabelPicture(QWidget *parent) : QWidget(parent) {}

void ThermalLabelPicture::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), QColor(250, 250, 246));
    p.setPen(QColor(160, 160, 160));
    p.drawRect(rect().adjusted(0, 0, -1, -1));

    QFont title = font();
    title.setBold(true);
    QFont small = font();
    small.setPointSizeF(font().pointSizeF() - 1);

    p.setFont(title);
    p.setPen(Ink);
    p.drawText(QRectF(0, 8, width(), 18), Qt::AlignHCenter, QStringLiteral("라벨 인쇄 좌표 (1mm = 8dots)"));

    // The liner with one whole label (40 x 20 mm at 6 px/mm) and the edges of its neighbours.
    const double mm = 6;
    // The label is 240 x 120 px, with its top left corner at (34, 58).
    const QRectF label(34, 58, 40 * mm, 20 * mm);
    // The liner reaches 12 px beyond the label on each side, from y 36 down to y 200.
    p.fillRect(QRectF(label.left() - 12, 36, label.width() + 24, label.height() + 44), Liner);
    // The label above is drawn from y 24 to 39. The strip painted at y 20 to 36 then hides most of
    // it, so only a 3 px edge shows at the liner's top.
    labelOutline(p, QRectF(label.left(), 36 - 12, label.width(), 12 + 3));
    labelOutline(p, label);
    // The label below starts 3 mm, or 18 px, under this one, which shows the gap between labels on
    // the liner.
    labelOutline(p, QRectF(label.left(), label.bottom() + 3 * mm, label.width(), 12));
    p.fillRect(QRectF(label.left() - 12, 20, label.width() + 24, 16), QColor(250, 250, 246));

    // Positions count in dots from the label's top left corner; printing direction is down.
    const double dot = mm / 8;
    const QPointF origin = label.topLeft();
    p.setBrush(Mark);
    p.setPen(Qt::NoPen);
    p.drawEllipse(origin, 3, 3);
    p.setBrush(Qt::NoBrush);
    p.setFont(small);
    p.setPen(Mark);
    p.drawText(QPointF(origin.x() - 30, origin.y() - 4), QStringLiteral("(0,0)"));
    p.setPen(QPen(Guide, 1));
    arrow(p, origin + QPointF(0, -10), origin + QPointF(70, -10));
    p.drawText(QPointF(origin.x() + 74, origin.y() - 6), QStringLiteral("X"));
    arrow(p, origin + QPointF(-10, 0), origin + QPointF(-10, 50));
    p.drawText(QPointF(origin.x() - 22, origin.y() + 62), QStringLiteral("Y"));

    // at converts dot coordinates to pixels from the origin: (150, 38) lands 112.5 px right of and
    // 28.5 px below the corner.
    auto at = [&](double x, double y) { return origin + QPointF(x * dot, y * dot); };
    QFont field = font();
    field.setPointSizeF(font().pointSizeF() + 1);
    p.setFont(field);
    p.setPen(Ink);
    const QPointF name = at(10, 10), stand = at(10, 38), price = at(150, 38);
    p.drawText(QRectF(name, QSizeF(150, 18)), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("상품명"));
    p.drawText(QRectF(stand, QSizeF(100, 18)), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("규격"));
    p.drawText(QRectF(price, QSizeF(110, 18)), Qt::AlignLeft | Qt::AlignTop,
               Fonts::wonSignForDisplay(QStringLiteral("\\ 1,500원")));
    const QRectF barArea(at(10, 70), QSizeF(190, 40));
    // The sample number goes through the same encoder as printing, so the bars are a real Code 128
    // symbol of it.
    bars(p, barArea, QStringLiteral("8801234567890"));
    p.setFont(small);
    p.drawText(QRectF(barArea.left(), barArea.bottom() + 1, barArea.width(), 14), Qt::AlignHCenter,
               QStringLiteral("8801234567890"));

    // Where each field's X and Y lead.
    p.setPen(QPen(Mark, 1));
    for (const QPointF &pt : {name, stand, price, barArea.topLeft()})
        p.drawEllipse(pt, 2, 2);

    // Columns: labels across the liner, the pitch from one left edge to the next.
    const double top = 236;
    p.setFont(title);
    p.setPen(Ink);
    p.drawText(QRectF(0, top - 22, width(), 18), Qt::AlignHCenter, QStringLiteral("다단 (단수 2) / 상하2부"));
    // This part uses 2.6 px per mm. Label heights are stretched by 1.3 so each half has room for a
    // line of text: 20 * 2.6 * 1.3 = 67.6 px.
    const double cmm = 2.6;
    const QRectF first(22, top + 14, 40 * cmm, 20 * cmm * 1.3);
    // The second label is placed 52 mm after the first, which gives a 12 mm gap between 40 mm
    // labels in this example.
    const QRectF second = first.translated(52 * cmm, 0);
    p.fillRect(QRectF(12, top + 4, second.right() - 12 + 10, first.height() + 20), Liner);
    labelOutline(p, first);
    labelOutline(p, second);
    p.setPen(QPen(Guide, 1, Qt::DashLine));
    // The dashed line splits the first label into the two halves printed by the two-up setting.
    p.drawLine(QPointF(first.left(), first.center().y()), QPointF(first.right(), first.center().y()));
    p.setFont(small);
    p.setPen(Ink);
    p.drawText(QRectF(first.left(), first.top() + 4, first.width(), 14), Qt::AlignHCenter,
               QStringLiteral("1단"));
    p.drawText(QRectF(first.left(), first.center().y() + 4, first.width(), 14), Qt::AlignHCenter,
               QStringLiteral("아래 절반에 한 번 더"));
    p.drawText(QRectF(second.left(), second.top() + 4, second.width(), 14), Qt::AlignHCenter,
               QStringLiteral("2단"));
    p.setPen(QPen(Guide, 1));
    const double y = first.bottom() + 16;
    p.drawLine(QPointF(first.left(), first.bottom() + 4), QPointF(first.left(), y + 4));
    p.drawLine(QPointF(second.left(), second.bottom() + 4), QPointF(second.left(), y + 4));
    // The two arrows point opposite ways and together form one double-headed arrow for the pitch
    // between left edges.
    arrow(p, QPointF(first.left(), y), QPointF(second.left(), y));
    arrow(p, QPointF(second.left(), y), QPointF(first.left(), y));
    p.drawText(QRectF(first.left(), y + 2, second.left() - first.left(), 14), Qt::AlignHCenter,
               QStringLiteral("한단폭 (mm)"));
}
