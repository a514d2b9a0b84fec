/*
 * Shows a print preview of the grid held in gPrintSpread, with a one-row FpSpread of button cells
 * above an FpSpreadPreview that draws the pages. The constructor builds the bar and greys
 * Previous, and also Next when the grid reports a single page. Activate binds the view to the
 * grid's window, adds and numbers a hidden page column when the grid's first column merges, and
 * then refreshes the page label and the paging buttons. Bar clicks page the view, switch the zoom,
 * open the print or page setup dialog, or close. removePageColumn runs from done and from the
 * destructor to restore the grid.
 */
#include "frmspprint_preview.h"

#include "fpspread.h"
#include "fpspreadpreview.h"
#include "frmspprint_pagesetup.h"
#include "frmspprint_printdlg.h"
#include "modspreadprint.h"
#include "owneddialog.h"
#include "units.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPointer>
#include <QScreen>

namespace {

// A QPointer, so instance() gives nullptr once the preview has been destroyed.
QPointer<FrmSPPrint_Preview> s_instance;

// The column ID that marks the inserted page column. Activate and removePageColumn compare column
// 1's ID with it, so the column is inserted at most once and removed only when present.
const QString kMergeColumn = QStringLiteral("MERGE_COL");

// Paints a 16x16 picture on a transparent pixmap for a bar index; an index with no case, such as 2
// or 5, gives a blank icon.
QIcon drawIcon(int index)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Indexes 4 and 8 are the greyed Previous and Next pictures; every other picture uses navy ink
    // unless its case sets its own pen.
    const bool grey = index == 4 || index == 8;
    const QColor ink = grey ? QColor(160, 160, 160) : QColor(0, 0, 128);
    p.setPen(QPen(ink, 1.5));
    p.setBrush(ink);
    switch (index) {
    case 1: // zoom: a magnifier
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(2, 2, 8, 8));
        p.setPen(QPen(ink, 2.5));
        p.drawLine(QPointF(9, 9), QPointF(14, 14));
        break;
    case 3:
    case 4: { // previous: an arrow to the left
        QPainterPath a;
        a.moveTo(3, 8);
        a.lineTo(10, 2);
        a.lineTo(10, 14);
        a.closeSubpath();
        p.drawPath(a);
        break;
    }
    case 7:
    case 8: { // next: an arrow to the right
        QPainterPath a;
        a.moveTo(13, 8);
        a.lineTo(6, 2);
        a.lineTo(6, 14);
        a.closeSubpath();
        p.drawPath(a);
        break;
    }
    case 6: // print: a printer with a sheet
        p.setBrush(Qt::white);
        p.setPen(QPen(Qt::black, 1));
        p.drawRect(QRectF(4.5, 1.5, 7, 5));
        p.setBrush(QColor(192, 192, 192));
        p.drawRect(QRectF(1.5, 6.5, 13, 6));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.5, 10.5, 7, 4));
        break;
    case 9: // setup: a page with margin lines
        p.setBrush(Qt::white);
        p.setPen(QPen(Qt::black, 1));
        p.drawRect(QRectF(3.5, 1.5, 9, 13));
        p.setPen(QPen(ink, 1, Qt::DotLine));
        p.drawRect(QRectF(5.5, 3.5, 5, 9));
        break;
    case 10: // close: a cross
        p.setPen(QPen(QColor(160, 0, 0), 2.5));
        p.drawLine(QPointF(3, 3), QPointF(13, 13));
        p.drawLine(QPointF(13, 3), QPointF(3, 13));
        break;
    case 11:   // a portrait page
    case 12: { // a landscape page
        p.setBrush(Qt::white);
        p.setPen(QPen(Qt::black, 1));
        const QRectF r = index == 11 ? QRectF(3.5, 0.5, 9, 15) : QRectF(0.5, 3.5, 15, 9);
        p.drawRect(r);
        p.setPen(QPen(QColor(0, 0, 128), 1));
        for (int i = 1; i <= 3; ++i)
            p.drawLine(QPointF(r.left() + 2, r.top() + 2.5 * i), QPointF(r.right() - 2, r.top() + 2.5 * i));
        break;
    }
    default:
        break;
    }
    return QIcon(pm);
}

} // namespace

// Any index without a drawing comes back as an empty transparent icon rather than a null one.
QIcon FrmSPPrint_Preview::ImageList1(int index)
{
    // Drawn on each call: a cache of pixmaps would outlive the application object.
    return drawIcon(index);
}

FrmSPPrint_Preview *FrmSPPrint_Preview::instance()
{
    return s_instance.data();
}

FrmSPPrint_Preview::FrmSPPrint_Preview(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmSPPrint_Preview"));
    setWindowTitle(QStringLiteral("스프레드 인쇄 미리보기"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    // The centred size becomes the normal geometry the window returns to when it is taken out of
    // the maximized state set next.
    resize(Units::twipsSize(9195, 7665));
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect r = geometry();
        r.moveCenter(screen->availableGeometry().center());
        setGeometry(r);
    }
    setWindowState(Qt::WindowMaximized);
    s_instance = this;

    fpSpread1 = new FpSpread(this);
    fpSpread1->setObjectName(QStringLiteral("fpSpread1"));
    fpSpreadPreview1 = new FpSpreadPreview(this);
    fpSpreadPreview1->setObjectName(QStringLiteral("fpSpreadPreview1"));

    // Load.
    m_bPrintedOK = false;
    // The view opens on page 1, so Previous always starts greyed. Next is greyed only when the
    // grid's own count is exactly 1.
    SetupToolbar();
    DisableButton(ColPrevious, 4);
    SetPreviewZoom(gPrintZoomType);
    if (gPrintSpread && gPrintSpread->printPageCount() == 1)
        DisableButton(ColNext, 8);

    // The bar's third ButtonClicked argument is not used.
    connect(fpSpread1, &FpSpread::ButtonClicked, this,
            [this](int col, int row, int) { onButtonClicked(col, row); });
    connect(fpSpread1, &FpSpread::TextTipFetch, this, &FrmSPPrint_Preview::onTextTip);
    // Page changes made inside the view itself also refresh the label and the paging buttons.
    connect(fpSpreadPreview1, &FpSpreadPreview::PageChange, this, [this] {
        UpdatePageCount();
        updatePaging();
    });
}

FrmSPPrint_Preview::~FrmSPPrint_Preview()
{
    removePageColumn();
}

void FrmSPPrint_Preview::SetupToolbar()
{
    // Builds a 17-column bar. Odd columns are 0.3-wide spacers, the even columns listed in
    // ColNext..ColClose hold buttons, and ColPage holds the page label.
    FpSpread *b = fpSpread1;
    b->setEditModePermanent(true);
    b->setCol(-1);
    b->setRow(-1);
    // The bar is locked as a whole here. The loop below unlocks only the button cells, so the page
    // label and the spacers stay locked.
    b->setLock(true);
    b->setMaxRows(1);
    b->setRowHeight(1, 15);
    b->setMaxCols(17);
    for (int c = 1; c <= 17; c += 2)
        b->setColWidth(c, 0.3);
    b->setColWidth(ColPage, 15);
    for (int c : {ColNext, ColPrevious, ColZoom, ColPrint, ColSetup, ColClose})
        b->setColWidth(c, 11); // caption and picture side by side
    b->setColHeadersShow(false);
    b->setRowHeadersShow(false);
    b->setScrollBars(FpSpread::ScrollBarsNone);
    b->setBorderStyle(0);
    // With Col at -1 and Row at 1, the colours and font that follow apply to the whole bar row.
    b->setCol(-1);
    b->setRow(1);
    b->setForeColor(0x000000);
    b->setBackColor(0xC0C0C0);
    b->setFontName(QStringLiteral("MS Sans Serif"));
    b->setFontSize(10);
    b->setFontBold(false);
    struct Button
    {
        int col;
        const char16_t *caption;
        int image;
        int align;
    };
    // Each entry gives a button's column, caption, enabled picture index and alignment value. Only
    // Next uses a different alignment from the others.
    static const Button buttons[] = {{ColNext, u"Next", 7, 2},   {ColPrevious, u"Previous", 3, 3},
                                     {ColZoom, u"Zoom", 1, 3},   {ColPrint, u"Print", 6, 3},
                                     {ColSetup, u"Setup", 9, 3}, {ColClose, u"Close", 10, 3}};
    for (const Button &bt : buttons) {
        b->setCol(bt.col);
        b->setRow(1);
        b->setCellType(FpSpread::CellTypeButton);
        b->setLock(false);
        b->setTypeButtonText(QString::fromUtf16(bt.caption));
        b->setTypeButtonPicture(ImageList1(bt.image));
        b->setTypeButtonAlign(bt.align);
    }
    // Floating tips are asked for through TextTipFetch, which onTextTip answers.
    b->setTextTip(FpSpread::TextTipFloating);
    b->SetTextTipAppearance(QStringLiteral("MS Sans Serif"), 8, false, false, 0x00C0FFFF, 0);
    b->setCursorType(5);
    b->setCursorStyle(2);
    b->setNoBeep(true);
}

// Redraw is off while several properties of one cell change, so the cell repaints once. The cell
// is locked and protected, its caption goes grey, and it gets the greyed picture idx.
void FrmSPPrint_Preview::DisableButton(int col, int idx)
{
    FpSpread *b = fpSpread1;
    b->setReDraw(false);
    b->setRow(1);
    b->setCol(col);
    b->setLock(true);
    b->setTypeButtonTextColor(0x808080);
    b->setProtect(true);
    b->setTypeButtonPicture(ImageList1(idx));
    b->setReDraw(true);
}

// The mirror of DisableButton: it unlocks and unprotects the cell, blackens the caption and puts
// back the enabled picture idx.
void FrmSPPrint_Preview::EnableButton(int col, int idx)
{
    FpSpread *b = fpSpread1;
    b->setReDraw(false);
    b->setRow(1);
    b->setCol(col);
    b->setLock(false);
    b->setTypeButtonTextColor(0x000000);
    b->setProtect(false);
    b->setTypeButtonPicture(ImageList1(idx));
    b->setReDraw(true);
}

// The pages the view pages through: one for a layout that cannot print.
int FrmSPPrint_Preview::pageTotal() const
{
    // Once the view is bound to a grid, its own count is used. Before that, the grid's count is
    // used, raised to at least 1, so a count of 0 still reads "of 1".
    if (fpSpreadPreview1->spread())
        return fpSpreadPreview1->pageCount();
    return gPrintSpread ? std::max(1, gPrintSpread->printPageCount()) : 1;
}

void FrmSPPrint_Preview::UpdatePageCount()
{
    // For example, "Page 3 of 7".
    fpSpread1->SetText(ColPage, 1,
                       QStringLiteral("Page %1 of %2").arg(fpSpreadPreview1->pageCurrent()).arg(pageTotal()));
}

// Next greys once the last page is on screen, Previous on page 1.
void FrmSPPrint_Preview::updatePaging()
{
    const int count = pageTotal();
    const int page = fpSpreadPreview1->pageCurrent();
    // Next stays enabled while the last page on screen is before the end. With 7 pages and 2 per
    // screen, page 5 shows 5 and 6, and 6 < 7 keeps Next enabled. Page 6 shows 6 and 7, and 7 < 7
    // greys it.
    const bool next = page + fpSpreadPreview1->pagesPerScreen() - 1 < count;
    const bool previous = page > 1;
    // Enabling lifts the bar's protection, so the enables go first.
    if (next)
        EnableButton(ColNext, 7);
    if (previous)
        EnableButton(ColPrevious, 3);
    // The disables run after both enables, so protection is on again whenever either button ends
    // greyed.
    if (!next)
        DisableButton(ColNext, 8);
    if (!previous)
        DisableButton(ColPrevious, 4);
}

void FrmSPPrint_Preview::Activate()
{
    FpSpread *g = gPrintSpread.data();
    // Without a grid to preview, the view is left unbound and the label is not refreshed.
    if (!g)
        return;
    fpSpreadPreview1->setHWndSpread(g->hWnd());
    // The break cursor is reset to -1 and then read. The loop below reads it again each time a row
    // reaches the current break, and treats -1 as no further break.
    g->setPrintNextPageBreakRow(-1);
    int nextBreak = g->printNextPageBreakRow();
    g->setCol(1);
    if (g->colMerge() != FpSpread::MergeNone) {
        // The column is added only when column 1 is not already the page column. The data column
        // moves to column 2, and its merge setting is saved for removePageColumn before it is set
        // to MergeRestricted.
        if (g->colID() != kMergeColumn) {
            g->setMaxCols(g->maxCols() + 1);
            g->InsertCols(1, 1);
            g->setCol(1);
            g->setColID(kMergeColumn);
            g->setColHidden(true);
            g->setCol(2);
            m_savedMerge = g->colMerge();
            g->setColMerge(FpSpread::MergeRestricted);
            g->setCol(1);
        }
        // Column 1's merging is off while its numbers are written and set to MergeAlways
        // afterwards. The grid's redraw setting is saved and restored around the fill.
        g->setColMerge(FpSpread::MergeNone);
        int counter = 0;
        const int rows = g->maxRows();
        const bool redraw = g->reDraw();
        g->setReDraw(false);
        // Rows are numbered by page from 0. With breaks at rows 40 and 80, rows 1–39 get "0", rows
        // 40–79 get "1", and rows 80 onwards get "2".
        for (int r = 1; r <= rows; ++r) {
            if (nextBreak != -1 && r >= nextBreak) {
                nextBreak = g->printNextPageBreakRow();
                ++counter;
            }
            g->SetText(1, r, QString::number(counter));
        }
        g->setReDraw(redraw);
        g->setCol(1);
        g->setColMerge(FpSpread::MergeAlways);
    }
    // Re-applies the current page and schedules a repaint, so the view shows the grid as it is
    // after the column change.
    fpSpreadPreview1->setPageCurrent(fpSpreadPreview1->pageCurrent());
    fpSpreadPreview1->viewport()->update();
    UpdatePageCount();
    updatePaging();
}

void FrmSPPrint_Preview::removePageColumn()
{
    FpSpread *g = gPrintSpread.data();
    if (!g)
        return;
    g->setCol(1);
    // Only a column carrying the page ID is deleted. Because of this, the second call from done
    // and then the destructor does nothing, and a grid without merging is never touched.
    if (g->colID() == kMergeColumn) {
        g->DeleteCols(1, 1);
        g->setMaxCols(g->maxCols() - 1);
        g->setCol(1);
        // The data column is back at column 1 and gets the merge setting it had before Activate.
        g->setColMerge(m_savedMerge);
    }
}

void FrmSPPrint_Preview::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Activate runs on the first show only; later shows, for example after a restore, do not
    // rebuild the page column.
    if (!m_shown) {
        m_shown = true;
        Activate();
    }
}

void FrmSPPrint_Preview::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // The bar is as tall as its row height, converted from points to pixels, plus 2. The view
    // fills the rest, clamped at 0 when the window is shorter than the bar.
    const int barH = FpSpread::pointsToPx(fpSpread1->rowHeight(1)) + 2;
    fpSpread1->setGeometry(0, 0, width(), barH);
    fpSpreadPreview1->setGeometry(0, barH, width(), std::max(0, height() - barH));
}

void FrmSPPrint_Preview::done(int result)
{
    // Runs on every way of closing, so the grid loses the page column before the dialog's result
    // is reported.
    removePageColumn();
    QDialog::done(result);
}

void FrmSPPrint_Preview::onButtonClicked(int col, int row)
{
    fpSpread1->setCol(col);
    fpSpread1->setRow(row);
    // A click outside a button cell, such as on the label or a spacer, does nothing.
    if (fpSpread1->cellTypeAt(col, row) != FpSpread::CellTypeButton)
        return;
    FpSpreadPreview *v = fpSpreadPreview1;
    const int count = pageTotal();
    switch (col) {
    case ColNext:
        // The page bounds are checked again, so a click on a greyed button changes nothing. Next
        // moves one screenful and is capped at the count: with 3 pages and 2 per screen, page 1
        // goes to 3.
        if (v->pageCurrent() + v->pagesPerScreen() - 1 < count)
            v->setPageCurrent(std::min(count, v->pageCurrent() + v->pagesPerScreen()));
        updatePaging();
        UpdatePageCount();
        break;
    case ColPrevious:
        // Previous moves back one screenful but not below page 1: page 3 with 2 per screen goes to
        // 1.
        if (v->pageCurrent() > 1)
            v->setPageCurrent(std::max(1, v->pageCurrent() - v->pagesPerScreen()));
        updatePaging();
        UpdatePageCount();
        break;
    case ColZoom:
        v->setZoomState(FpSpreadPreview::ZoomSwitch);
        break;
    case ColPrint:
    case ColSetup:
        runDialog(col);
        break;
    case ColClose:
        reject();
        break;
    default:
        break;
    }
}

void FrmSPPrint_Preview::runDialog(int col)
{
    // A print that went out closes the preview with accept. A closed print dialog falls through to
    // Activate, so print options changed there show in the view.
    if (col == ColPrint) {
        OwnedDialog<FrmSPPrint_PrintDlg> dlg(this);
        const bool printed = dlg.accepted();
        if (!dlg) // the preview went with its window
            return;
        if (printed) {
            accept();
            return;
        }
    } else {
        OwnedDialog<FrmSPPrint_PageSetup> dlg(this);
        // A cancelled page setup leaves the view as it was. After OK, Activate applies the new
        // layout.
        if (!dlg.exec())
            return;
    }
    Activate();
}

void FrmSPPrint_Preview::onTextTip(int col, int row, QString *tip, bool *show)
{
    FpSpread *b = fpSpread1;
    b->setCol(col);
    b->setRow(row);
    const int type = b->cellTypeAt(col, row);
    // A greyed button keeps its own lock even while the bar is unprotected.
    if (type == FpSpread::CellTypeButton && !b->lock()) {
        *tip = b->typeButtonText();
        *show = true;
    } else if (type == FpSpread::CellTypeEdit && !b->GetText(col, row).isEmpty()) {
        *tip = b->GetText(col, row);
        *show = true;
    } else {
        *tip = QString();
        *show = false;
    }
}
