/*
 * Draws a scrollable print preview of the grid found through a stored window handle. Every page
 * size and position is recomputed from the viewport size, the view type, the zoom and the paper
 * size the print engine reports. The setters therefore only store a value and call relayout, which
 * resets the scroll ranges and repaints. Page numbers are 1-based: m_page is the first page on
 * screen, and pagesPerScreen pages are shown starting from it. When the engine refuses the grid,
 * one centred message replaces the pages.
 */
#include "fpspreadpreview.h"

#include "fpspread.h"
#include "units.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cstdlib>

namespace {
constexpr int kGap = 12; // space around and between pages, in pixels
} // namespace

FpSpreadPreview::FpSpreadPreview(QWidget *parent) : QAbstractScrollArea(parent)
{
    // Strong focus lets the preview receive the paging keys handled in keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAutoFillBackground(true);
    QPalette pal = viewport()->palette();
    // A grey backdrop, so the white pages and their shadows stand out.
    pal.setColor(QPalette::Window, QColor(128, 128, 128));
    pal.setColor(QPalette::Base, QColor(128, 128, 128));
    viewport()->setPalette(pal);
}

void FpSpreadPreview::setHWndSpread(quintptr handle)
{
    m_hWnd = handle;
    // Re-clamps the current page against the newly bound grid's page count and passes it to the
    // engine before the sizes are redone for that grid's paper.
    setPageCurrent(m_page);
    relayout();
}

FpSpread *FpSpreadPreview::spread() const
{
    // A zero handle means no grid is bound. Every caller checks the result for null.
    return m_hWnd ? FpSpread::fromHWnd(m_hWnd) : nullptr;
}

int FpSpreadPreview::pageCount() const
{
    FpSpread *g = spread();
    if (!g)
        return 0;
    // A layout that cannot print shows one screen: the reason.
    return refusal().isEmpty() ? std::max(1, g->printPageCount()) : 1;
}

QString FpSpreadPreview::refusal() const
{
    FpSpread *g = spread();
    return g ? FpSpread::printEngine()->refusal(g) : QString();
}

void FpSpreadPreview::setPageCurrent(int page)
{
    // With no grid or no pages the range is still 1..1, so the page never drops below 1; for
    // example, page 9 of 4 becomes 4.
    const int p = std::clamp(page, 1, std::max(1, pageCount()));
    // The engine is told even when the page is unchanged, so rebinding keeps it in step.
    FpSpread::printEngine()->setCurrentPage(p); // the page "current page" prints
    if (p == m_page) {
        viewport()->update();
        return;
    }
    m_page = p;
    // Each new page starts scrolled to its top.
    verticalScrollBar()->setValue(0);
    viewport()->update();
    emit PageChange(m_page);
}

int FpSpreadPreview::pagesPerScreen() const
{
    // The default 2 x 1 grid shows two pages per screen; every other type shows one.
    return effectiveType() == ViewMultiplePages ? m_multiH * m_multiV : 1;
}

void FpSpreadPreview::setPageViewType(int type)
{
    m_viewType = type;
    m_zoomed = false;
    relayout();
}

void FpSpreadPreview::setPageViewPercentage(int percent)
{
    m_percent = std::clamp(percent, 10, 400);
    relayout();
}

void FpSpreadPreview::setPageMultiCntH(int n)
{
    m_multiH = std::clamp(n, 1, 6);
    relayout();
}

void FpSpreadPreview::setPageMultiCntV(int n)
{
    m_multiV = std::clamp(n, 1, 6);
    relayout();
}

void FpSpreadPreview::setZoomState(int state)
{
    // Only ZoomSwitch toggles the zoom; any other value just lays the view out again with the zoom
    // as it was.
    if (state == ZoomSwitch)
        m_zoomed = !m_zoomed;
    relayout();
}

int FpSpreadPreview::effectiveType() const
{
    if (!m_zoomed)
        return m_viewType;
    if (m_viewType == ViewMultiplePages)
        return ViewWholePage;
    // The switch shows the whole page, or the paper at 100 % where the view shows the page
    // whole already (the whole page itself, or its height on a screen wider than the page),
    // so that it never leaves the picture as it was.
    const QSize shown = pageSize(m_viewType, m_percent), whole = pageSize(ViewWholePage, m_percent);
    // The 2-pixel tolerance absorbs integer rounding between the two size paths. For example, a
    // page-height view on a viewport wider than the page matches the whole-page size, so the
    // switch goes to 100 % instead.
    const bool same =
        std::abs(shown.width() - whole.width()) <= 2 && std::abs(shown.height() - whole.height()) <= 2;
    return same ? ViewPercentage : ViewWholePage;
}

QSize FpSpreadPreview::singlePageSize() const
{
    // A zoomed view always uses 100 %, whatever m_percent holds.
    return pageSize(effectiveType(), m_zoomed ? 100 : m_percent);
}

QSize FpSpreadPreview::pageSize(int type, int percent) const
{
    FpSpread *g = spread();
    // Without a bound grid, a fixed 595 x 842 paper is used.
    const QSizeF paper = g ? FpSpread::printEngine()->paperSize(g) : QSizeF(595, 842);
    // The width is floored at 1 so the aspect ratio never divides by zero.
    const double aspect = paper.height() / std::max(1.0, paper.width());
    const QSize vp = viewport()->size();
    // Floors of 16 pixels keep a tiny viewport from giving zero or negative page sizes.
    const int availW = std::max(16, vp.width() - 2 * kGap);
    const int availH = std::max(16, vp.height() - 2 * kGap);
    switch (type) {
    case ViewPercentage:
        // 100 % shows the paper as large as on the 96-dpi screen.
        return QSize(int(Units::pointsToPx(paper.width()) * percent / 100),
                     int(Units::pointsToPx(paper.height()) * percent / 100));
    case ViewPageWidth:
        return QSize(availW, int(availW * aspect));
    case ViewPageHeight:
        return QSize(int(availH / aspect), availH);
    case ViewMultiplePages: {
        // Each page fits one cell of an m_multiH by m_multiV grid, with gaps between and around
        // the cells. For example, an 800 x 600 viewport at 2 x 1 gives cw = (800 - 36) / 2 = 382
        // and ch = 576. With an aspect of about 1.415, ch / aspect is about 407, so the page is
        // 382 wide and 540 high.
        const int cw = std::max(8, (vp.width() - (m_multiH + 1) * kGap) / m_multiH);
        const int ch = std::max(8, (vp.height() - (m_multiV + 1) * kGap) / m_multiV);
        const double w = std::min<double>(cw, ch / aspect);
        return QSize(int(w), int(w * aspect));
    }
    default: {
        const double w = std::min<double>(availW, availH / aspect);
        return QSize(int(w), int(w * aspect));
    }
    }
}

void FpSpreadPreview::relayout()
{
    const QSize page = singlePageSize();
    const QSize vp = viewport()->size();
    // The multiple-page view always fits the viewport, so its scroll ranges are zero.
    const bool scroll = effectiveType() != ViewMultiplePages;
    const int w = scroll ? page.width() + 2 * kGap : vp.width();
    const int h = scroll ? page.height() + 2 * kGap : vp.height();
    horizontalScrollBar()->setRange(0, std::max(0, w - vp.width()));
    horizontalScrollBar()->setPageStep(vp.width());
    verticalScrollBar()->setRange(0, std::max(0, h - vp.height()));
    verticalScrollBar()->setPageStep(vp.height());
    viewport()->update();
}

QRect FpSpreadPreview::pageRect(int page) const
{
    const int count = pageCount();
    const int n = pagesPerScreen();
    // Pages before m_page, beyond the pages on this screen, or past the last page get an empty
    // rect.
    if (count == 0 || page < m_page || page >= m_page + n || page > count)
        return {};
    const QSize size = singlePageSize();
    const QSize vp = viewport()->size();
    if (n == 1) {
        // A single page is centred, or kept one gap from the edge when it is larger than the
        // viewport, and then shifted by the scroll position.
        const int x = std::max(kGap, (vp.width() - size.width()) / 2) - horizontalScrollBar()->value();
        const int y = std::max(kGap, (vp.height() - size.height()) / 2) - verticalScrollBar()->value();
        return QRect(QPoint(x, y), size);
    }
    const int i = page - m_page;
    const int col = i % m_multiH, row = i / m_multiH;
    const int cellW = (vp.width() - (m_multiH + 1) * kGap) / m_multiH;
    const int cellH = (vp.height() - (m_multiV + 1) * kGap) / m_multiV;
    // Pages fill the cells left to right and then down, each centred in its cell.
    const int x = kGap + col * (cellW + kGap) + (cellW - size.width()) / 2;
    const int y = kGap + row * (cellH + kGap) + (cellH - size.height()) / 2;
    return QRect(QPoint(x, y), size);
}

void FpSpreadPreview::paintEvent(QPaintEvent *)
{
    QPainter p(viewport());
    FpSpread *g = spread();
    if (!g)
        return;
    SpreadPrintEngine *engine = FpSpread::printEngine();
    if (const QString why = engine->refusal(g); !why.isEmpty()) {
        // In place of pages that would come out blank.
        QFont f = font();
        f.setPointSizeF(f.pointSizeF() * 1.25);
        f.setBold(true);
        p.setFont(f);
        const QFontMetrics fm(f);
        // The message box is the text's extent plus 48 by 32 pixels of padding, centred in the
        // viewport.
        const QRect box = QRect(QPoint(0, 0), fm.size(0, why) + QSize(48, 32));
        const QRect r = box.translated(viewport()->rect().center() - box.center());
        p.fillRect(r, Qt::white);
        p.setPen(Qt::black);
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.drawText(r, Qt::AlignCenter, why);
        return;
    }
    const int count = pageCount();
    for (int page = m_page; page < m_page + pagesPerScreen() && page <= count; ++page) {
        const QRect r = pageRect(page);
        // Pages scrolled wholly out of view are not painted.
        if (r.isEmpty() || !r.intersects(viewport()->rect()))
            continue;
        // A dark copy offset by 3 pixels draws the page's shadow.
        p.fillRect(r.translated(3, 3), QColor(64, 64, 64));
        p.fillRect(r, Qt::white);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        engine->paintPage(g, page, &p, QRectF(r));
    }
}

void FpSpreadPreview::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    relayout();
}

void FpSpreadPreview::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_PageDown:
        // PageDown and PageUp move by a whole screen of pages, and setPageCurrent clamps the
        // result to the valid pages.
        setPageCurrent(m_page + pagesPerScreen());
        return;
    case Qt::Key_PageUp:
        setPageCurrent(m_page - pagesPerScreen());
        return;
    case Qt::Key_Home:
        setPageCurrent(1);
        return;
    case Qt::Key_End:
        setPageCurrent(pageCount());
        return;
    default:
        QAbstractScrollArea::keyPressEvent(event);
    }
}

void FpSpreadPreview::scrollContentsBy(int, int)
{
    // Page positions are worked out from the scroll values at paint time, so scrolling only needs
    // a repaint, not the default scrolling of the viewport.
    viewport()->update();
}
