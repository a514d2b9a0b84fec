#pragma once

#include "fpspread.h"
#include "printcode.h"

#include <QList>
#include <QPointer>
#include <QRectF>
#include <QSizeF>

#include <memory>

class QPrinter;

// The grid's own page layout, in points on the paper: column bands that fit the printable
// width, rows cut into pages, the column headers repeated on every page, hidden rows and
// columns left out, merged cells cut at page ends, the header and footer code drawn above
// and below. Pages run down the rows of the first band, then of the next band. A layout whose
// margins, header or footer leave no room for one row of cells is refused: it still counts its
// pages, but prints and shows none of them.
struct GridPageLayout
{
    QSizeF paper;
    QRectF cells;       // where the grid goes on every page
    QRectF headerArea;  // above cells
    QRectF footerArea;  // below cells
    double scale = 1.0; // fit to page shrinks the grid by this
    QList<PrintCode::Line> header, footer;
    QList<int> rows;     // the printed rows, in order
    QList<int> pageRows; // index into rows of each row page's first row
    QList<QList<int>> bands;
    bool colHeaders = true, rowHeaders = true;
    int rowCount = 0; // rows and columns the block covers
    QString problem;  // why nothing can be printed: margins or a header leaving no room
    int pageCount() const { return int(pageRows.size() * bands.size()); }
};

// The default SpreadPrintEngine: one pagination per change of the grid's layout or print
// members, shared by the page count, the page breaks, the preview and PrintSheet.
class GridPrintEngine : public SpreadPrintEngine
{
public:
    GridPrintEngine();
    ~GridPrintEngine() override;
    static GridPrintEngine *instance();

    int pageCount(FpSpread *grid) override;
    QList<int> pageBreakRows(FpSpread *grid) override;
    bool printSheet(FpSpread *grid) override;
    Outcome outcome() const override { return m_outcome; }
    QString failure() const override { return m_failure; }
    QPrinter *printer() override;
    QSizeF paperSize(FpSpread *grid) override;
    void paintPage(FpSpread *grid, int page, QPainter *painter, const QRectF &target) override;
    int currentPage() const override { return m_currentPage; }
    void setCurrentPage(int page) override { m_currentPage = page; }
    QString refusal(FpSpread *grid) override;

    // What a layout that cannot be printed says.
    static QString noRoomText();
    static QString bandTooTallText();

    // The layout of the whole sheet, or of the block Col..Col2 x Row..Row2 (PrintType 1).
    const GridPageLayout &layout(FpSpread *grid, bool block = false);

private:
    struct Cache;
    // Margins in points leave some of the paper to print on.
    static bool marginsLeaveRoom(const QSizeF &paper, double left, double right, double top, double bottom);
    void paint(FpSpread *grid, const GridPageLayout &l, int page, QPainter *painter);
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<Cache> m_sheet, m_block;
    Outcome m_outcome = Outcome::NotStarted;
    QString m_failure;
    int m_currentPage = 1;
};
