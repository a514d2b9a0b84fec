/*
 * Lays a grid out into printed pages measured in points, then prints or paints them. layout works
 * out the visible rows, the column bands and the row pages for the sheet or for the selected
 * block. It caches each in m_sheet or m_block under a hash of every input it reads, with the
 * header and footer codes checked beside it. pageCount, pageBreakRows, paperSize, refusal,
 * printSheet and paintPage all read through that cache. Pages run down the row pages within one
 * column band before moving to the next band. paint draws one page in points: printSheet scales it
 * to printer resolution and paintPage to a preview rectangle.
 */
#include "gridprintengine.h"

#include "printoutput.h"
#include "spreadmodel.h"
#include "units.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>

// ---- SpreadPrintEngine defaults ------------------------------------------------------------

QSizeF SpreadPrintEngine::paperSize(FpSpread *)
{
    // Base-class defaults: a fixed paper size and a page that draws nothing.
    return QSizeF(595, 842);
}

void SpreadPrintEngine::paintPage(FpSpread *, int, QPainter *, const QRectF &) {}

namespace {

constexpr double kTwipsPerPoint = double(Units::TwipsPerInch) / Units::PointsPerInch;
constexpr double kFitMarginPt = 36.0; // fit to page keeps half an inch around the sheet
constexpr double kPad = 2.0;          // text inset inside a cell

// Text measured and drawn in points: a font that resolves to `pt` units on `device`.
QFont unitFont(QFont f, double pt, const QPaintDevice *device)
{
    // The 0.1 floor keeps a zero or negative size out of setPointSizeF. Hinting is turned off so
    // measured widths scale with the size instead of snapping to the device's pixels.
    f.setPointSizeF(std::max(0.1, pt * Units::PointsPerInch / device->logicalDpiY()));
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// A 72-dpi device, so that its pixels are points.
const QImage &pointDevice()
{
    // Built once on first use and shared by every PointMetrics.
    static const QImage img = [] {
        QImage i(1, 1, QImage::Format_ARGB32);
        i.setDotsPerMeterX(2835);
        i.setDotsPerMeterY(2835);
        return i;
    }();
    return img;
}

// Header and footer lines measured in points.
class PointMetrics : public PrintCode::Metrics
{
public:
    double height(const QFont &font) override { return metrics(font).height(); }
    double width(const QFont &font, QStringView text) override
    {
        return metrics(font).horizontalAdvance(text.toString());
    }

private:
    const QFontMetricsF &metrics(const QFont &font)
    {
        // Metrics are kept for the last font only and rebuilt whenever a different font is asked
        // for.
        if (!m_fm || font != m_font) {
            m_font = font;
            m_fm.emplace(unitFont(font, font.pointSizeF(), &pointDevice()), &pointDevice());
        }
        return *m_fm;
    }
    QFont m_font;
    std::optional<QFontMetricsF> m_fm;
};

double colPoints(const SpreadModel *m, int col)
{
    return Units::pxToPoints(FpSpread::colWidthToPx(m->colWidth(col)));
}

struct Hasher
{
    quint64 h = 1469598103934665603ull;
    // Folds each value into h with an xor and then a multiply. Doubles are rounded to thousandths
    // first, so smaller differences leave the key unchanged; strings go in through qHash.
    void add(quint64 v) { h = (h ^ v) * 1099511628211ull; }
    void add(double v) { add(quint64(std::llround(v * 1000.0))); }
    void add(const QString &s) { add(quint64(qHash(s))); }
};

} // namespace

// The code the layout was made from. A code handed on from the grid shares its data, so a long
// one is compared once, not on every page.
static bool sameCode(QString &cached, const QString &code)
{
    // A size mismatch is the cheap early out. Shared data then proves equality without a scan, and
    // after one full compare, cached takes on code's data so the next call hits the pointer test.
    if (cached.size() != code.size())
        return false;
    if (cached.constData() == code.constData())
        return true;
    if (cached != code)
        return false;
    cached = code;
    return true;
}

struct GridPrintEngine::Cache
{
    quint64 key = 0;
    QString header, footer;
    bool valid = false;
    GridPageLayout layout;
};

GridPrintEngine::GridPrintEngine() = default;
GridPrintEngine::~GridPrintEngine() = default;

GridPrintEngine *GridPrintEngine::instance()
{
    // Lives to the end of the process: grids print through it until then.
    static GridPrintEngine *engine = new GridPrintEngine;
    return engine;
}

QPrinter *GridPrintEngine::printer()
{
    if (!m_printer) {
        // Full-page mode makes the page rectangle the whole paper, so the only margins are the
        // ones layout applies.
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_printer->setFullPage(true);
    }
    return m_printer.get();
}

const GridPageLayout &GridPrintEngine::layout(FpSpread *grid, bool block)
{
    // Sheet and block layouts have separate caches, so alternating between them does not rebuild
    // either.
    std::unique_ptr<Cache> &cache = block ? m_block : m_sheet;
    if (!cache)
        cache = std::make_unique<Cache>();
    const SpreadModel *m = grid->spreadModel();
    const bool fit = grid->printScalingMethod() != 0;
    // Fit to page always lays out portrait, whatever orientation the grid asks for.
    const bool landscape = !fit && grid->printOrientation() == 2;
    QPrinter *pr = printer();
    pr->setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    const QSizeF paper = pr->pageLayout().fullRectPoints().size();

    // The range of rows and columns to print.
    int r1 = 1, c1 = 1;
    int r2 = grid->printUseDataMax() ? grid->dataRowCnt() : m->maxRows();
    int c2 = grid->printUseDataMax() ? grid->dataColCnt() : m->maxCols();
    if (block) {
        // A block spans from the active cell to the larger of the two ends. For example, row 3
        // with row2 8 gives rows 3..8, while row 8 with row2 3 gives only row 8.
        if (grid->row() > 0)
            r1 = grid->row(), r2 = std::min(std::max(grid->row(), grid->row2()), m->maxRows());
        if (grid->col() > 0)
            c1 = grid->col(), c2 = std::min(std::max(grid->col(), grid->col2()), m->maxCols());
    }

    Hasher h;
    // Mixing in the grid's address keeps layouts of different grids apart under one engine.
    h.add(quint64(quintptr(grid)));
    for (int v : {r1, r2, c1, c2, grid->printMarginTop(), grid->printMarginBottom(), grid->printMarginLeft(),
                  grid->printMarginRight(), int(fit), int(landscape), int(grid->printColHeaders()),
                  int(grid->printRowHeaders()), m->maxRows(), m->maxCols(), m->headerRows()})
        h.add(quint64(uint(v)));
    h.add(paper.width());
    h.add(paper.height());
    h.add(m->baseFont().toString());
    for (int c = 0; c <= m->maxCols(); ++c) {
        h.add(m->colWidth(c));
        h.add(quint64(m->colHidden(c)));
    }
    for (int i = 0; i < m->headerRows(); ++i)
        h.add(m->headerRowHeight(i));
    h.add(m->rowHeight(-1));
    for (int r = r1; r <= r2; ++r)
        h.add(quint64(std::llround(m->rowHeight(r) * 100.0)) << 1 | quint64(m->rowHidden(r)));
    // The header and footer codes are compared in full beside the key rather than hashed into it.
    const QString headerCode = grid->printHeader(), footerCode = grid->printFooter();
    if (cache->valid && cache->key == h.h && sameCode(cache->header, headerCode) &&
        sameCode(cache->footer, footerCode))
        return cache->layout;

    GridPageLayout l;
    l.paper = paper;
    l.colHeaders = grid->printColHeaders();
    l.rowHeaders = grid->printRowHeaders();
    double left, right, top, bottom;
    if (fit) {
        left = right = top = bottom = kFitMarginPt;
    } else {
        // Margins are in twips; negative margins count as zero.
        left = std::max(0, grid->printMarginLeft()) / kTwipsPerPoint;
        right = std::max(0, grid->printMarginRight()) / kTwipsPerPoint;
        top = std::max(0, grid->printMarginTop()) / kTwipsPerPoint;
        bottom = std::max(0, grid->printMarginBottom()) / kTwipsPerPoint;
    }
    const double width = paper.width() - left - right;
    const double height = paper.height() - top - bottom;
    const QFont defaultFont = m->baseFont();

    QList<int> cols;
    // The row-header column, column 0, is counted once in the sheet's total width.
    double totalW = l.rowHeaders ? colPoints(m, 0) : 0;
    for (int c = c1; c <= c2; ++c)
        if (!m->colHidden(c)) {
            cols.append(c);
            totalW += colPoints(m, c);
        }
    l.rows.reserve(std::max(0, r2 - r1 + 1));
    for (int r = r1; r <= r2; ++r)
        if (!m->rowHidden(r))
            l.rows.append(r);
    l.rowCount = int(l.rows.size());
    // Fit only ever shrinks. With 523 pt across and 1046 pt of columns the scale is 0.5, and a
    // sheet that already fits stays at 1.0.
    l.scale = fit && width > 0 && totalW > width ? width / totalW : 1.0;

    // A page must hold the column headers and one row of cells (the smallest the sheet prints)
    // beside the header and the footer, else nothing is printed at all.
    double headRowsH = 0;
    if (l.colHeaders)
        for (int i = 0; i < m->headerRows(); ++i)
            headRowsH += m->headerRowHeight(i);
    double smallestRow = -1;
    // The smallest visible row is sought over the whole sheet, not only the printed range; the
    // default row height stands in when every row is hidden.
    const int sheetRows = grid->printUseDataMax() ? grid->dataRowCnt() : m->maxRows();
    for (int r = 1; r <= sheetRows; ++r)
        if (!m->rowHidden(r) && (smallestRow < 0 || m->rowHeight(r) < smallestRow))
            smallestRow = m->rowHeight(r);
    if (smallestRow < 0)
        smallestRow = m->rowHeight(-1);
    const double oneRow = (headRowsH + smallestRow) * l.scale;
    PointMetrics metrics;
    double headerH = 0, footerH = 0;
    if (!marginsLeaveRoom(paper, left, right, top, bottom) || height < oneRow) {
        l.problem = GridPrintEngine::noRoomText();
    } else {
        const double across = 2 * paper.width(); // what runs further lies off the paper
        const PrintCode::Band header =
            PrintCode::layout(headerCode, defaultFont, metrics, across, height - oneRow);
        const PrintCode::Band footer =
            PrintCode::layout(footerCode, defaultFont, metrics, across, height - oneRow - header.height);
        l.header = header.lines;
        l.footer = footer.lines;
        headerH = header.height;
        footerH = footer.height;
        // An overflowing band is recorded as the problem, but the areas and pages are still worked
        // out below.
        if (header.overflow || footer.overflow)
            l.problem = GridPrintEngine::bandTooTallText();
    }
    // A refused layout still counts its pages, cut to a sliver each.
    const double areaW = std::max(1.0, width), areaH = std::max(1.0, height);
    l.headerArea = QRectF(left, top, areaW, headerH);
    const double cellsH = std::max(1.0, areaH - headerH - footerH);
    l.cells = QRectF(left, top + headerH, areaW, cellsH);
    l.footerArea = QRectF(left, top + headerH + cellsH, areaW, footerH);

    // Column bands: as many columns as fit across, at least one each.
    const double rowHeadW = l.rowHeaders ? colPoints(m, 0) : 0;
    // The band width is in unscaled points, less the row-header column that every band repeats.
    const double bandW = areaW / l.scale - rowHeadW;
    QList<int> band;
    double used = 0;
    for (int c : cols) {
        const double w = colPoints(m, c);
        // A column wider than the band still goes alone into a band of its own; 1e-6 absorbs
        // rounding in the sum.
        if (!band.isEmpty() && used + w > bandW + 1e-6) {
            l.bands.append(band);
            band.clear();
            used = 0;
        }
        band.append(c);
        used += w;
    }
    // The last band is always appended, so bands is never empty, even with no visible columns.
    l.bands.append(band);

    // Row pages: as many rows as fit down, at least one each.
    const double pageH = cellsH / l.scale - headRowsH;
    // Each entry is an index into rows at which a row page starts; the first page starts at 0 even
    // with no rows.
    l.pageRows.append(0);
    double acc = 0;
    for (int i = 0; i < l.rows.size(); ++i) {
        const double rh = m->rowHeight(l.rows[i]);
        // i > last keeps at least one row on every row page, however tall that row is.
        if (i > l.pageRows.last() && acc + rh > pageH + 1e-6) {
            l.pageRows.append(i);
            acc = 0;
        }
        acc += rh;
    }
    cache->layout = std::move(l);
    cache->key = h.h;
    cache->header = headerCode;
    cache->footer = footerCode;
    cache->valid = true;
    return cache->layout;
}

int GridPrintEngine::pageCount(FpSpread *grid)
{
    return layout(grid).pageCount();
}

QList<int> GridPrintEngine::pageBreakRows(FpSpread *grid)
{
    const GridPageLayout &l = layout(grid);
    QList<int> breaks;
    // With pageRows {0, 40, 80}, this gives the sheet row numbers rows[40] and rows[80], the rows
    // that begin pages 2 and 3.
    for (int i = 1; i < l.pageRows.size(); ++i)
        breaks.append(l.rows[l.pageRows[i]]);
    return breaks;
}

QSizeF GridPrintEngine::paperSize(FpSpread *grid)
{
    return layout(grid).paper;
}

QString GridPrintEngine::noRoomText()
{
    return QStringLiteral("여백이 너무 커서 인쇄할 공간이 없습니다.");
}

QString GridPrintEngine::bandTooTallText()
{
    return QStringLiteral("머릿말/꼬릿말이 너무 커서 인쇄할 공간이 없습니다.");
}

bool GridPrintEngine::marginsLeaveRoom(const QSizeF &paper, double left, double right, double top,
                                       double bottom)
{
    return paper.width() - left - right > 0 && paper.height() - top - bottom > 0;
}

QString GridPrintEngine::refusal(FpSpread *grid)
{
    return layout(grid).problem;
}

bool GridPrintEngine::printSheet(FpSpread *grid)
{
    m_failure.clear();
    // The refusal check reads the sheet layout even when a block is printed.
    if (!layout(grid).problem.isEmpty()) {
        m_outcome = Outcome::Refused;
        return false;
    }
    const int type = grid->printType();
    // printType 1 prints the block, 2 only the current page, and 3 a page range; any other value
    // prints every page.
    const GridPageLayout &l = layout(grid, type == 1);
    const int count = l.pageCount();
    int first = 1, last = count;
    if (type == 2) {
        first = last = std::clamp(m_currentPage, 1, count);
    } else if (type == 3) {
        first = std::max(1, grid->printPageStart());
        // Start 0 with end 99 over 5 pages prints 1..5; start 7 with end 9 leaves first past last,
        // so nothing prints.
        last = std::min(count, grid->printPageEnd());
    }
    if (first > last) {
        m_outcome = Outcome::NoPages;
        return false;
    }
    QPrinter *pr = printer();
    pr->setDocName(PrintOutput::jobName(grid->printJobName(), QStringLiteral("Ondrix 표")));
    // Scaling by this makes one painter unit one point, the unit layout and paint work in.
    const double toDevice = pr->resolution() / Units::PointsPerInch;
    PrintOutput output(pr);
    const bool printed = output.run([&] {
        QPainter painter;
        if (!painter.begin(pr))
            return false;
        for (int p = first; p <= last; ++p) {
            // Every page after the first needs newPage, and a failure there stops the job with its
            // own message.
            if (p > first && !pr->newPage()) {
                painter.end();
                m_failure = output.explained(
                    QStringLiteral("'%1'에서 다음 페이지를 시작하지 못했습니다.").arg(output.target()));
                return false;
            }
            painter.save();
            painter.scale(toDevice, toDevice);
            paint(grid, l, p, &painter);
            painter.restore();
        }
        // The job counts as printed only if the painter ends cleanly and the printer is not in its
        // error state.
        return painter.end() && pr->printerState() != QPrinter::Error;
    });
    if (printed) {
        m_outcome = Outcome::Printed;
    } else if (!output.error().isEmpty()) {
        m_outcome = Outcome::Failed;
        m_failure = output.error();
    } else if (m_failure.isEmpty()) {
        m_outcome = Outcome::NotStarted;
        m_failure = output.stopReason();
    } else {
        m_outcome = Outcome::Failed;
    }
    return printed;
}

void GridPrintEngine::paintPage(FpSpread *grid, int page, QPainter *painter, const QRectF &target)
{
    const GridPageLayout &l = layout(grid);
    // Out-of-range pages, an empty paper and a refused layout all draw nothing.
    if (page < 1 || page > l.pageCount() || l.paper.isEmpty() || !l.problem.isEmpty())
        return;
    painter->save();
    painter->translate(target.topLeft());
    // x and y are stretched separately, so the paper fills the target even when their proportions
    // differ.
    painter->scale(target.width() / l.paper.width(), target.height() / l.paper.height());
    painter->setClipRect(QRectF(QPointF(0, 0), l.paper));
    paint(grid, l, page, painter);
    painter->restore();
}

namespace {

// The Korean fonts map control characters onto the blank's glyph, so a PDF reader takes a
// blank drawn among Hangul for U+0001: words are drawn one by one instead, at the places the
// whole text would give them.
void drawWords(QPainter *p, const QPointF &baseline, const QString &text)
{
    if (!text.contains(u' ')) {
        p->drawText(baseline, text);
        return;
    }
    const QFontMetricsF fm(p->font(), p->device());
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf(u' ', start);
        if (end < 0)
            end = text.size();
        // Each word is placed at the width of the text before it, so spacing matches the whole
        // string. Runs of blanks give empty words, which are skipped.
        if (end > start)
            p->drawText(QPointF(baseline.x() + fm.horizontalAdvance(text.left(start)), baseline.y()),
                        text.mid(start, end - start));
        start = end + 1;
    }
}

void drawCellText(QPainter *p, const QRectF &r, Qt::Alignment align, const QString &text)
{
    if (!text.contains(u' ')) {
        p->drawText(r, int(align) | Qt::TextSingleLine, text);
        return;
    }
    const QFontMetricsF fm(p->font(), p->device());
    const double w = fm.horizontalAdvance(text);
    // Horizontal placement uses the whole text's width; anything not right or centre is
    // left-aligned.
    const double x = align & Qt::AlignRight     ? r.right() - w
                     : align & Qt::AlignHCenter ? r.center().x() - w / 2
                                                : r.left();
    // The baseline follows the vertical alignment: top by default, otherwise bottom or centred on
    // the line height.
    double y = r.top() + fm.ascent();
    if (align & Qt::AlignBottom)
        y = r.bottom() - fm.descent();
    else if (align & Qt::AlignVCenter)
        y = r.center().y() - fm.height() / 2 + fm.ascent();
    p->save();
    // Word-by-word drawing has no rectangle of its own, so the cell clips it.
    p->setClipRect(r, Qt::IntersectClip);
    drawWords(p, QPointF(x, y), text);
    p->restore();
}

void drawLines(QPainter *p, const QList<PrintCode::Line> &lines, const QRectF &area, int pageNo)
{
    const QPaintDevice *dev = p->device();
    double y = area.top();
    for (const auto &line : lines) {
        const double lh = line.height;
        double ascent = 0;
        // One ascent over every run in all three segments puts the left, centre and right parts on
        // one baseline.
        for (const auto &seg : line.segments)
            for (const auto &run : seg)
                ascent = std::max(
                    ascent, QFontMetricsF(unitFont(run.font, run.font.pointSizeF(), dev), dev).ascent());
        for (int k = 0; k < 3; ++k) {
            const auto &seg = line.segments[k];
            if (seg.isEmpty())
                continue;
            double w = 0;
            for (const auto &run : seg) {
                // A page-number run is measured and drawn as this page's number.
                const QString t = run.pageNumber ? QString::number(pageNo) : run.text;
                w += QFontMetricsF(unitFont(run.font, run.font.pointSizeF(), dev), dev).horizontalAdvance(t);
            }
            double x = k == 0 ? area.left() : (k == 1 ? area.center().x() - w / 2 : area.right() - w);
            for (const auto &run : seg) {
                const QString t = run.pageNumber ? QString::number(pageNo) : run.text;
                const QFont f = unitFont(run.font, run.font.pointSizeF(), dev);
                p->setFont(f);
                drawWords(p, QPointF(x, y + ascent), t);
                x += QFontMetricsF(f, dev).horizontalAdvance(t);
            }
        }
        y += lh;
    }
}

} // namespace

void GridPrintEngine::paint(FpSpread *grid, const GridPageLayout &l, int page, QPainter *p)
{
    const SpreadModel *m = grid->spreadModel();
    const int rowPages = int(l.pageRows.size());
    // With 3 row pages, page 5 is band (5-1)/3 = 1 and row page (5-1)%3 = 1.
    const int band = (page - 1) / rowPages;
    const int rp = (page - 1) % rowPages;
    const int from = l.pageRows[rp];
    // to is exclusive: the next row page's start, or the end of rows on the last one.
    const int to = rp + 1 < rowPages ? l.pageRows[rp + 1] : int(l.rows.size());
    const QList<int> &cols = l.bands[band];
    const QFont defaultFont = m->baseFont();
    const bool color = grid->printColor();
    const QPaintDevice *dev = p->device();

    p->setPen(Qt::black);
    // Header and footer are drawn before the fit scale is applied, so they keep their size when
    // the sheet shrinks.
    drawLines(p, l.header, l.headerArea, page);
    drawLines(p, l.footer, l.footerArea, page);

    p->save();
    p->translate(l.cells.topLeft());
    p->scale(l.scale, l.scale);

    // Column edges.
    QList<double> xs;
    double x = 0;
    const double rowHeadW = l.rowHeaders ? colPoints(m, 0) : 0;
    x = rowHeadW;
    for (int c : cols) {
        xs.append(x);
        x += colPoints(m, c);
    }
    const double right = x;
    double y = 0;
    QPen gridPen(QColor(128, 128, 128));
    gridPen.setWidthF(0.5);
    QFont lastFont;
    bool haveFont = false;
    // Calls setFont on the painter only when the resolved font differs from the last one set.
    auto setFont = [&](const QFont &f, double scale) {
        const QFont u = unitFont(f, f.pointSizeF() * scale, dev);
        if (!haveFont || u != lastFont) {
            p->setFont(u);
            lastFont = u;
            haveFont = true;
        }
    };
    auto drawCell = [&](const QRectF &r, const QString &text, const QFont &font, Qt::Alignment align,
                        const QColor &fore, const QColor &back, bool shade) {
        // Back colours are filled only when shade is set; text is inset by kPad on the left and
        // right.
        if (shade)
            p->fillRect(r, back);
        if (grid->printGrid()) {
            p->setPen(gridPen);
            p->drawRect(r);
        }
        if (!text.isEmpty()) {
            setFont(font, 1.0);
            p->setPen(fore);
            drawCellText(p, r.adjusted(kPad, 0, -kPad, 0), align, text);
        }
    };

    // Column headers, on every page.
    const QColor headBack = color ? m->headerBack() : QColor(224, 224, 224);
    const QColor headFore = color ? m->headerFore() : QColor(Qt::black);
    const bool shadows = grid->printShadows();
    if (l.colHeaders) {
        for (int i = 0; i < m->headerRows(); ++i) {
            const int hr = SpreadModel::FirstHeaderRow + i;
            const double hh = m->headerRowHeight(i);
            if (l.rowHeaders)
                drawCell(QRectF(0, y, rowHeadW, hh), m->headerDisplayText(0, hr), m->cellFont(0, hr),
                         Qt::AlignCenter, headFore, headBack, shadows);
            for (int k = 0; k < cols.size(); ++k)
                drawCell(QRectF(xs[k], y, colPoints(m, cols[k]), hh), m->headerDisplayText(cols[k], hr),
                         m->cellFont(cols[k], hr), Qt::AlignCenter, headFore, headBack, shadows);
            y += hh;
        }
    }
    // Top of the first cell row, below any column headers; the border uses it as its least height.
    const double top = y;

    // Row tops on this page.
    QList<double> ys;
    ys.reserve(to - from + 1);
    for (int i = from; i < to; ++i) {
        ys.append(y);
        y += m->rowHeight(l.rows[i]);
    }
    // ys holds one more entry than the page has rows, the last being the bottom edge.
    ys.append(y);

    // Merged blocks, cut at the page's first and last row.
    QSet<quint64> covered;
    // An empty page gives a first row after the last, so no merge run can meet it.
    const int firstRow = from < to ? l.rows[from] : 0;
    const int lastRow = from < to ? l.rows[to - 1] : -1;
    auto rowIndex = [&](int row) {
        // rows ascend because layout appends them in sheet order, so lower_bound finds the first
        // visible row at or after row; the result is counted from this page's first row.
        return int(std::lower_bound(l.rows.begin() + from, l.rows.begin() + to, row) - l.rows.begin()) - from;
    };
    QList<std::tuple<int, int, int>> merged; // column index, first and last index on the page
    for (int k = 0; k < cols.size() && from < to; ++k) {
        if (m->colMerge(cols[k]) == 0)
            continue;
        for (const auto &[start, count] : m->mergeRuns(cols[k])) {
            const int end = start + count - 1;
            if (end < firstRow || start > lastRow)
                continue;
            const int a = rowIndex(std::max(start, firstRow));
            // With page rows 10..19 all visible and a run from 8 of 5 rows (8..12), a is
            // rowIndex(10) = 0 and b is rowIndex(13) - 1 = 2. A run showing a single row on this
            // page is skipped and drawn as a plain cell.
            const int b = rowIndex(std::min(end, lastRow) + 1) - 1;
            if (b <= a)
                continue;
            merged.append({k, a, b});
            // Key: the column index in the high 32 bits and the page row index in the low 32.
            for (int i = a; i <= b; ++i)
                covered.insert(quint64(k) << 32 | quint32(i));
        }
    }

    for (int i = 0; i < to - from; ++i) {
        const int r = l.rows[from + i];
        const double rh = ys[i + 1] - ys[i];
        if (l.rowHeaders)
            drawCell(QRectF(0, ys[i], rowHeadW, rh), m->headerDisplayText(0, r), m->cellFont(0, r),
                     Qt::AlignCenter, headFore, headBack, shadows);
        for (int k = 0; k < cols.size(); ++k) {
            // Covered cells are left for the merged pass below, which paints each block as one
            // cell.
            if (covered.contains(quint64(k) << 32 | quint32(i)))
                continue;
            const int c = cols[k];
            const QRectF cell(xs[k], ys[i], colPoints(m, c), rh);
            QString text = m->text(c, r);
            const int type = m->cellType(c, r);
            if (type == FpSpread::CellTypeButton)
                text = m->attrOrDefault(SpreadModel::AttrButtonText, c, r).toString();
            // Check boxes get a square with a cross when ticked; no text and no fill.
            if (type == FpSpread::CellTypeCheckBox) {
                if (grid->printGrid()) {
                    p->setPen(gridPen);
                    p->drawRect(cell);
                }
                // The square is at most 8 pt, or 2 pt less than the row height.
                const double s = std::min(cell.height(), 10.0) - 2;
                const QRectF box(cell.center().x() - s / 2, cell.center().y() - s / 2, s, s);
                p->setPen(Qt::black);
                p->drawRect(box);
                // Ticked means the trimmed text is neither empty nor "0".
                if (text.trimmed() != QLatin1String("0") && !text.trimmed().isEmpty()) {
                    p->drawLine(box.topLeft(), box.bottomRight());
                    p->drawLine(box.topRight(), box.bottomLeft());
                }
                continue;
            }
            // Cell back colours are painted only when printing in colour.
            drawCell(cell, text, m->cellFont(c, r), m->cellAlignment(c, r),
                     color ? m->cellForeColor(c, r) : QColor(Qt::black), m->cellBackColor(c, r), color);
        }
    }
    // Merged blocks come last, spanning from the top of their first row to the bottom of their
    // last on this page.
    for (const auto &[k, a, b] : merged) {
        const int c = cols[k];
        const int r = l.rows[from + a];
        const QRectF cell(xs[k], ys[a], colPoints(m, c), ys[b + 1] - ys[a]);
        drawCell(cell, m->text(c, r), m->cellFont(c, r), m->cellAlignment(c, r),
                 color ? m->cellForeColor(c, r) : QColor(Qt::black), m->cellBackColor(c, r), color);
    }
    if (grid->printBorder()) {
        QPen pen(Qt::black);
        pen.setWidthF(1.0);
        p->setPen(pen);
        p->setBrush(Qt::NoBrush);
        // The border wraps the header and cell area, at least as tall as the headers when the page
        // has no rows.
        p->drawRect(QRectF(0, 0, right, std::max(y, top)));
    }
    p->restore();
}
