#pragma once

#include <QHeaderView>

class FpSpread;
class SpreadModel;

// The grid's headers: several column-header rows stacked in the horizontal header, header
// cells with the grid's own fonts and colours, and sizes taken from the grid's units.
class SpreadHeaderView : public QHeaderView
{
    Q_OBJECT

public:
    SpreadHeaderView(Qt::Orientation orientation, FpSpread *grid);

    QSize sizeHint() const override;

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    void paintCell(QPainter *painter, const QRect &rect, int col, int row) const;
    SpreadModel *spreadModel() const;

    FpSpread *m_grid;
};
