/*
 * Paints the grid's headers from the model's own header cells: each column section of the
 * horizontal header is a stack of one cell per header row, and each vertical section is the
 * row-header cell, column 0, of its row. Colours, font and alignment come from the model's
 * attributes, and sizes are converted from the grid's points and column units to pixels.
 */
#include "spreadheaderview.h"

#include "fpspread.h"
#include "spreadmodel.h"

#include <QPainter>

SpreadHeaderView::SpreadHeaderView(Qt::Orientation orientation, FpSpread *grid)
    : QHeaderView(orientation, grid), m_grid(grid)
{
    setSectionsClickable(true);
    setHighlightSections(false);
    // Minimum 0 lets a section shrink to nothing.
    setMinimumSectionSize(0);
}

SpreadModel *SpreadHeaderView::spreadModel() const
{
    return m_grid->spreadModel();
}

QSize SpreadHeaderView::sizeHint() const
{
    const SpreadModel *m = spreadModel();
    if (orientation() == Qt::Horizontal) {
        int h = 0;
        // The horizontal header is as tall as all header rows together.
        for (int k = 0; k < m->headerRows(); ++k)
            h += FpSpread::pointsToPx(m->headerRowHeight(k));
        return {defaultSectionSize(), h};
    }
    return {FpSpread::colWidthToPx(m->colWidth(0)), defaultSectionSize()};
}

void SpreadHeaderView::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    if (!rect.isValid())
        return;
    const SpreadModel *m = spreadModel();
    if (orientation() == Qt::Vertical) {
        // A row header is column 0 of its row, numbered from 1.
        paintCell(painter, rect, 0, logicalIndex + 1);
        return;
    }
    int y = rect.top();
    for (int k = 0; k < m->headerRows(); ++k) {
        const int h = FpSpread::pointsToPx(m->headerRowHeight(k));
        const bool last = k == m->headerRows() - 1;
        // The last row takes what is left, so the rows always fill the header.
        const QRect cell(rect.left(), y, rect.width(), last ? rect.bottom() - y + 1 : h);
        // Header rows count up from FirstHeaderRow, so header row k is FirstHeaderRow + k.
        paintCell(painter, cell, logicalIndex + 1, SpreadModel::FirstHeaderRow + k);
        y += h;
    }
}

void SpreadHeaderView::paintCell(QPainter *painter, const QRect &rect, int col, int row) const
{
    const SpreadModel *m = spreadModel();
    painter->save();
    painter->fillRect(rect, m->cellBackColor(col, row));
    painter->setPen(QColor(160, 160, 160));
    painter->drawLine(rect.topRight(), rect.bottomRight());
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    painter->setPen(m->cellForeColor(col, row));
    painter->setFont(m->cellFont(col, row));
    const QVariant h = m->attr(SpreadModel::AttrHAlign, col, row);
    Qt::Alignment align = Qt::AlignVCenter;
    // Unset or 2 centres, 1 aligns right, anything else aligns left.
    align |=
        !h.isValid() || h.toInt() == 2 ? Qt::AlignHCenter : (h.toInt() == 1 ? Qt::AlignRight : Qt::AlignLeft);
    // 2 px of room on each side.
    painter->drawText(rect.adjusted(2, 0, -2, 0), int(align) | Qt::TextSingleLine,
                      m->headerDisplayText(col, row));
    painter->restore();
}
