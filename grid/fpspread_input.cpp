/*
 * Turns the view's key, mouse, tooltip, header and editing events into the grid's signals, with
 * 1-based columns and rows and positions in twips. Many emits are followed by a QPointer check,
 * because a handler may destroy the grid, and the method stops using members once it is gone. A
 * key that an open editor has already reported is skipped through the delegate's reported-key
 * flag. A cell button pushed while the view handles a key or mouse event is held in m_pushedButton
 * and emitted as ButtonClicked only after that handling ends.
 */
#include "fpspread.h"

#include "keycodes.h"
#include "spreaddelegate.h"
#include "spreadheaderview.h"
#include "spreadmodel.h"
#include "units.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QToolTip>

#include <utility>

namespace {

// Left gives 1, right 2 and middle 4; any other button gives 0.
int mouseButtonCode(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

} // namespace

// ---- keys and mouse --------------------------------------------------------------------

void FpSpread::keyboardSearch(const QString &search)
{
    // Left empty so typed text never moves the current cell to a matching item, as the base view
    // would.
    Q_UNUSED(search);
}

void FpSpread::emitKeyDown(QKeyEvent *event)
{
    // Called by the open editor for each key it gets, before the editor acts on it. A key the
    // editor leaves alone then reaches keyPressEvent, which must not report it again.
    // A handler (Ctrl+F's find window) may open a dialog that takes the grid with its window.
    const QPointer<FpSpread> self(this);
    emit KeyDown(KeyCodes::keyCode(event), KeyCodes::shiftState(event->modifiers()));
    // KeyPress carries the UTF-16 code of the first character and is sent only for keys with text,
    // and only if the grid still exists.
    if (self && !event->text().isEmpty())
        emit KeyPress(event->text().at(0).unicode());
}

void FpSpread::keyPressEvent(QKeyEvent *event)
{
    // A key the open editor passed on was reported there already.
    const bool reported = m_delegate->takeReportedKey();
    const QPointer<FpSpread> self(this);
    if (!reported)
        emitKeyDown(event);
    if (!self)
        return;
    // While m_viewHandling is set, buttonPushed holds a pushed button instead of emitting it, and
    // emitPushedButton sends it once the base handler returns.
    m_viewHandling = true;
    QTableView::keyPressEvent(event);
    m_viewHandling = false;
    emitPushedButton();
}

void FpSpread::keyReleaseEvent(QKeyEvent *event)
{
    const QPointer<FpSpread> self(this);
    emit KeyUp(KeyCodes::keyCode(event), KeyCodes::shiftState(event->modifiers()));
    if (self)
        QTableView::keyReleaseEvent(event);
}

bool FpSpread::cellAt(const QPoint &viewportPos, int *col, int *row) const
{
    const QModelIndex i = indexAt(viewportPos);
    // When no cell lies under the point, the outputs are left untouched.
    if (!i.isValid())
        return false;
    *col = i.column() + 1;
    *row = i.row() + 1;
    return true;
}

QPoint FpSpread::toTwips(const QPoint &p) const
{
    return {Units::pxToTwips(p.x()), Units::pxToTwips(p.y())};
}

void FpSpread::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    // The point is mapped from the viewport to the grid widget, so the twips include the header
    // offsets.
    const QPoint tw = toTwips(viewport()->mapTo(this, pos));
    // A right click leaves the active cell where it is.
    if (event->button() != Qt::RightButton)
        QTableView::mousePressEvent(event);
    const QPointer<FpSpread> self(this); // a handler's dialog may take the grid with its window
    emit MouseDown(mouseButtonCode(event->button()), KeyCodes::shiftState(event->modifiers()), tw.x(),
                   tw.y());
    int c = 0, r = 0;
    if (!self || !cellAt(pos, &c, &r))
        return;
    // A left press also reports Click. A right press reports RightClick with kind 1; release uses
    // 2 and double-click 3.
    if (event->button() == Qt::LeftButton)
        emit Click(c, r);
    else if (event->button() == Qt::RightButton)
        emit RightClick(1, c, r, tw.x(), tw.y());
}

void FpSpread::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    const QPoint tw = toTwips(viewport()->mapTo(this, pos));
    if (event->button() != Qt::RightButton) {
        m_viewHandling = true;
        QTableView::mouseReleaseEvent(event);
        m_viewHandling = false;
    }
    const QPointer<FpSpread> self(this); // a handler's dialog may take the grid with its window
    emitPushedButton();
    if (!self)
        return;
    int c = 0, r = 0;
    const bool onCell = cellAt(pos, &c, &r);
    if (event->button() == Qt::RightButton && onCell)
        emit RightClick(2, c, r, tw.x(), tw.y());
    // MouseUp follows the RightClick, and is skipped if that handler destroyed the grid.
    if (self)
        emit MouseUp(mouseButtonCode(event->button()), KeyCodes::shiftState(event->modifiers()), tw.x(),
                     tw.y());
}

void FpSpread::buttonPushed(int col, int row)
{
    if (m_viewHandling)
        m_pushedButton = QPoint(col, row);
    else
        emit ButtonClicked(col, row, 0);
}

void FpSpread::emitPushedButton()
{
    // The stored cell is cleared before the signal, so a handler that re-enters here cannot emit
    // it twice.
    if (const QPoint button = std::exchange(m_pushedButton, QPoint()); !button.isNull())
        emit ButtonClicked(button.x(), button.y(), 0);
}

void FpSpread::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    int c = 0, r = 0;
    const bool onCell = cellAt(pos, &c, &r);
    // A right double-click never reaches the base view and reports RightClick kind 3 only over a
    // cell.
    if (event->button() == Qt::RightButton) {
        if (onCell) {
            const QPoint tw = toTwips(viewport()->mapTo(this, pos));
            emit RightClick(3, c, r, tw.x(), tw.y());
        }
        return;
    }
    QTableView::mouseDoubleClickEvent(event);
    if (onCell && event->button() == Qt::LeftButton)
        emit DblClick(c, r);
}

bool FpSpread::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        int c = 0, r = 0;
        // Every tooltip event is consumed here. With tips off or no cell under the pointer, any
        // shown tip is hidden.
        if (m_textTip == TextTipOff || !cellAt(help->pos(), &c, &r)) {
            QToolTip::hideText();
            return true;
        }
        QString tip = m_model->text(c, r);
        bool show = !tip.isEmpty();
        // The handler may replace the cell text or clear show to suppress the tip.
        emit TextTipFetch(c, r, &tip, &show);
        if (!show || tip.isEmpty()) {
            QToolTip::hideText();
            return true;
        }
        if (m_tipStyled) {
            QPalette p = QToolTip::palette();
            // The stored tip colors are converted with Units::bgrColor before they go into the
            // palette.
            p.setColor(QPalette::ToolTipBase, Units::bgrColor(m_tipBack));
            p.setColor(QPalette::ToolTipText, Units::bgrColor(m_tipFore));
            QToolTip::setPalette(p);
            QToolTip::setFont(m_tipFont);
        }
        // Passing the cell's rectangle makes the tip hide when the pointer leaves that cell.
        QToolTip::showText(help->globalPos(), tip, viewport(), visualRect(m_model->index(r - 1, c - 1)));
        return true;
    }
    return QTableView::viewportEvent(event);
}

bool FpSpread::eventFilter(QObject *watched, QEvent *event)
{
    // Paints the corner widget itself: header colors and text from column 0 of the header row,
    // with grey lines on the right and bottom edges. Returning true skips the widget's own
    // painting.
    if (m_corner && watched == m_corner && event->type() == QEvent::Paint) {
        QPainter p(m_corner);
        const QRect r = m_corner->rect();
        p.fillRect(r, m_model->cellBackColor(0, SpreadHeader));
        p.setPen(QColor(160, 160, 160));
        p.drawLine(r.topRight(), r.bottomRight());
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.setPen(m_model->cellForeColor(0, SpreadHeader));
        p.setFont(m_model->cellFont(0, SpreadHeader));
        p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, m_model->text(0, SpreadHeader));
        return true;
    }
    const bool fromHeader = watched == m_hHeader->viewport() || watched == m_vHeader->viewport() ||
                            (m_corner && watched == m_corner);
    // Presses and releases on the headers become mouse signals: the horizontal header gives row 0,
    // the vertical header column 0, and the corner both 0. A point past the last section gives
    // index -1 plus 1, which is 0.
    if (fromHeader &&
        (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseButtonPress)) {
        auto *me = static_cast<QMouseEvent *>(event);
        auto *w = static_cast<QWidget *>(watched);
        const QPoint pos = me->position().toPoint();
        const QPoint tw = toTwips(w->mapTo(this, pos));
        int c = 0, r = 0;
        if (watched == m_hHeader->viewport()) {
            c = m_hHeader->logicalIndexAt(pos) + 1;
            r = 0;
        } else if (watched == m_vHeader->viewport()) {
            c = 0;
            r = m_vHeader->logicalIndexAt(pos) + 1;
        }
        const QPointer<FpSpread> self(this);
        if (me->button() == Qt::RightButton && (c > 0 || r > 0 || watched == m_corner))
            emit RightClick(event->type() == QEvent::MouseButtonPress ? 1 : 2, c, r, tw.x(), tw.y());
        if (!self)
            return true;
        if (event->type() == QEvent::MouseButtonRelease)
            emit MouseUp(mouseButtonCode(me->button()), KeyCodes::shiftState(me->modifiers()), tw.x(),
                         tw.y());
        else
            emit MouseDown(mouseButtonCode(me->button()), KeyCodes::shiftState(me->modifiers()), tw.x(),
                           tw.y());
        if (!self)
            return true;
    }
    return QTableView::eventFilter(watched, event);
}

bool FpSpread::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    // EditMode with 1 is sent only when an edit starts, not when one is already open; the starting
    // text is saved for the changed flag.
    const bool was = state() == EditingState;
    const bool ok = QTableView::edit(index, trigger, event);
    if (ok && !was && state() == EditingState) {
        m_editCol = index.column() + 1;
        m_editRow = index.row() + 1;
        m_editStartText = m_model->text(m_editCol, m_editRow);
        emit EditMode(m_editCol, m_editRow, 1, false);
    }
    return ok;
}

void FpSpread::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // The edit cell is read before the base view closes the editor. EditMode with 0 then reports
    // whether the text differs from the start.
    const int c = m_editCol, r = m_editRow;
    QTableView::closeEditor(editor, hint);
    m_delegate->forgetReportedKey();
    if (c > 0 && r > 0) {
        m_editCol = m_editRow = 0;
        emit EditMode(c, r, 0, m_model->text(c, r) != m_editStartText);
    }
}

void FpSpread::updateGeometries()
{
    QTableView::updateGeometries();
}

void FpSpread::changeEvent(QEvent *event)
{
    // The widget font is passed on as the base font, but only once a model exists.
    if (event->type() == QEvent::FontChange && m_model)
        m_model->setBaseFont(font());
    QTableView::changeEvent(event);
}

void FpSpread::onModelTextEdited(int col, int row)
{
    emit Change(col, row);
    // Spans are rebuilt only when spans exist or the edited column merges.
    if (m_hadSpans || m_model->colMerge(col) != 0)
        scheduleSpans();
}
