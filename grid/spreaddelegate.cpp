/*
 * Paints button and check-box cells itself over the style's item panel, hands every other cell to
 * the base delegate, then draws the cell's border on top. Text editing uses a frameless QLineEdit
 * whose text goes back to the model only when the user changed it. A button push is tracked
 * through m_pressed, set on press and cleared on release, so the button draws sunken in between
 * and counts only when the release lands on the pressed cell. Key presses reaching the open editor
 * pass through eventFilter, which reports them to the grid and marks them, so the grid can ask
 * takeReportedKey and not report the same key twice.
 */
#include "spreaddelegate.h"

#include "fpspread.h"
#include "spreadmodel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

SpreadDelegate::SpreadDelegate(FpSpread *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

// Mode 0 shows every button; otherwise each set bit adds the cells it allows. Model indices count
// from 0 and the grid's from 1, hence the +1: with only ButtonDrawCurrentRow set and active row 3,
// buttons show on model row 2 alone.
bool SpreadDelegate::buttonVisible(const QModelIndex &index) const
{
    const int mode = m_grid->buttonDrawMode();
    if (mode == 0)
        return true;
    const int c = index.column() + 1, r = index.row() + 1;
    if ((mode & FpSpread::ButtonDrawCurrentRow) && r == m_grid->activeRow())
        return true;
    if ((mode & FpSpread::ButtonDrawCurrentColumn) && c == m_grid->activeCol())
        return true;
    if ((mode & FpSpread::ButtonDrawCurrentCell) && r == m_grid->activeRow() && c == m_grid->activeCol())
        return true;
    return false;
}

void SpreadDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                           const QModelIndex &index) const
{
    const int type = index.data(SpreadModel::CellTypeRole).toInt();
    if (type == FpSpread::CellTypeButton) {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        // The panel must draw no text and no selection highlight, so a selected button cell keeps
        // its plain background behind the button.
        opt.text.clear();
        opt.state &= ~QStyle::State_Selected;
        QStyle *style = opt.widget ? opt.widget->style() : QApplication::style();
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, opt.widget);
        if (buttonVisible(index)) {
            QStyleOptionButton button;
            button.rect = option.rect.adjusted(1, 1, -1, -1);
            button.text = index.data(SpreadModel::ButtonTextRole).toString();
            button.icon = index.data(SpreadModel::ButtonPictureRole).value<QIcon>();
            // The picture is a square 6 px shorter than the button: a 20 px high button gets a 14
            // px picture, and one 6 px or lower gets none.
            const int iconSide = std::max(0, button.rect.height() - 6);
            button.iconSize = QSize(iconSide, iconSide);
            button.state = QStyle::State_Raised;
            const bool locked = index.data(SpreadModel::LockedRole).toBool();
            // A locked button is drawn disabled, and editorEvent ignores it too.
            if (!locked)
                button.state |= QStyle::State_Enabled;
            // m_pressed is set by a left press in editorEvent, so the button stays sunken until
            // the release.
            if (m_pressed == index)
                button.state |= QStyle::State_Sunken;
            button.palette = option.palette;
            button.palette.setColor(QPalette::ButtonText,
                                    index.data(SpreadModel::ButtonTextColorRole).value<QColor>());
            button.fontMetrics = QFontMetrics(index.data(Qt::FontRole).value<QFont>());
            // The font is changed only for this button; restore puts the painter back for the next
            // cell.
            painter->save();
            painter->setFont(index.data(Qt::FontRole).value<QFont>());
            // Align 3: the text right of the picture (the style's own order); 2: left of it.
            if (index.data(SpreadModel::ButtonAlignRole).toInt() == 2)
                button.direction = Qt::RightToLeft;
            style->drawControl(QStyle::CE_PushButton, &button, painter, opt.widget);
            painter->restore();
        }
        // Borders go last so the button does not cover them.
        paintBorders(painter, option.rect, index.data(SpreadModel::BorderRole));
        return;
    }
    if (type == FpSpread::CellTypeCheckBox) {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        opt.text.clear();
        // Without this the base panel would draw the model's check indicator as well; the delegate
        // draws its own, centred in the cell.
        opt.features &= ~QStyleOptionViewItem::HasCheckIndicator;
        QStyle *style = opt.widget ? opt.widget->style() : QApplication::style();
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, opt.widget);
        QStyleOptionButton check;
        // The box is the style's indicator size, a square centred on the cell whatever the cell's
        // size.
        const int side = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, opt.widget);
        check.rect = QRect(0, 0, side, side);
        check.rect.moveCenter(option.rect.center());
        check.state =
            index.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
        if (!index.data(SpreadModel::LockedRole).toBool())
            check.state |= QStyle::State_Enabled;
        style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &check, painter, opt.widget);
        paintBorders(painter, option.rect, index.data(SpreadModel::BorderRole));
        return;
    }
    // Every other type, text included, paints the standard way.
    QStyledItemDelegate::paint(painter, option, index);
    paintBorders(painter, option.rect, index.data(SpreadModel::BorderRole));
}

// border is a list of side bits, a BGR colour and a style; an unset attribute, a list under three
// items or style 0 draws nothing. The colour's low byte is red, so 0x0000ff gives pure red. Styles
// 2 to 5 pick dash and dot patterns; any other non-zero style is a solid line.
void SpreadDelegate::paintBorders(QPainter *painter, const QRect &rect, const QVariant &border) const
{
    if (!border.isValid())
        return;
    const QList<int> b = border.value<QList<int>>(); // index bits, colour (BGR), style
    if (b.size() < 3 || b[2] == 0)
        return;
    QPen pen(QColor(b[1] & 0xff, (b[1] >> 8) & 0xff, (b[1] >> 16) & 0xff));
    switch (b[2]) {
    case 2:
        pen.setStyle(Qt::DashLine);
        break;
    case 3:
        pen.setStyle(Qt::DotLine);
        break;
    case 4:
        pen.setStyle(Qt::DashDotLine);
        break;
    case 5:
        pen.setStyle(Qt::DashDotDotLine);
        break;
    default:
        break;
    }
    // The outline bit stands for all sides: the bits become 0xf and the rest of b[0] is ignored.
    const int bits = b[0] & FpSpread::BorderOutline ? 0xf : b[0];
    painter->save();
    painter->setPen(pen);
    if (bits & FpSpread::BorderLeft)
        painter->drawLine(rect.topLeft(), rect.bottomLeft());
    if (bits & FpSpread::BorderRight)
        painter->drawLine(rect.topRight(), rect.bottomRight());
    if (bits & FpSpread::BorderTop)
        painter->drawLine(rect.topLeft(), rect.topRight());
    if (bits & FpSpread::BorderBottom)
        painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    painter->restore();
}

// The editor takes the cell's font and alignment. It is kept in m_editor, a guarded pointer that
// is mutable because this method is const, so eventFilter can recognise it and detach can unhook
// from it.
QWidget *SpreadDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                      const QModelIndex &index) const
{
    auto *edit = new QLineEdit(parent);
    edit->setFrame(false);
    edit->setFont(index.data(Qt::FontRole).value<QFont>());
    edit->setAlignment(Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt()));
    Q_UNUSED(option);
    m_editor = edit;
    return edit;
}

// In replace mode the whole text is selected so the first key typed replaces it; otherwise the
// cursor goes to the end with nothing selected.
void SpreadDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *edit = qobject_cast<QLineEdit *>(editor);
    if (!edit)
        return;
    edit->setText(index.data(Qt::EditRole).toString());
    if (m_grid->editModeReplace())
        edit->selectAll();
    else
        edit->end(false);
}

void SpreadDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    // Only what the user typed goes back: an editor left open while the program rewrote the
    // cell (repainting off) must not put its stale text over the new one.
    if (auto *edit = qobject_cast<QLineEdit *>(editor); edit && edit->isModified())
        model->setData(index, edit->text(), Qt::EditRole);
}

// Returning false leaves the event to the view, which keeps its own selection and current-cell
// handling.
bool SpreadDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                 const QModelIndex &index)
{
    const int type = index.data(SpreadModel::CellTypeRole).toInt();
    const bool locked = index.data(SpreadModel::LockedRole).toBool();
    if (type == FpSpread::CellTypeButton) {
        // A locked or hidden button takes no clicks and no keys.
        if (locked || !buttonVisible(index))
            return false;
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
            if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
                // A press only marks the cell and repaints it sunken; returning false lets the
                // view still make the cell current.
                m_pressed = index;
                m_grid->viewport()->update(option.rect);
            }
            return false;
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            auto *me = static_cast<QMouseEvent *>(event);
            // A push needs both press and release on this cell, with the pointer still inside it:
            // dragging off before letting go cancels it.
            const bool hit = m_pressed == index && option.rect.contains(me->position().toPoint());
            // m_pressed is cleared next, so its cell is copied first; the repaint then draws the
            // button raised again.
            const QPersistentModelIndex was = m_pressed;
            m_pressed = QPersistentModelIndex();
            m_grid->viewport()->update(option.rect);
            if (hit && me->button() == Qt::LeftButton) {
                m_grid->buttonPushed(was.column() + 1, was.row() + 1);
                return true;
            }
            return false;
        }
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space) {
            m_grid->buttonPushed(index.column() + 1, index.row() + 1);
            return true;
        }
        return false;
    }
    if (type == FpSpread::CellTypeCheckBox) {
        // A locked check box, or any check box while the grid's cells are not editable, ignores
        // clicks and keys.
        if (locked || !m_grid->cellsEditable())
            return false;
        bool toggle = false;
        if (event->type() == QEvent::MouseButtonRelease) {
            auto *me = static_cast<QMouseEvent *>(event);
            // A toggle needs a left release inside the cell; a press alone changes nothing.
            toggle = me->button() == Qt::LeftButton && option.rect.contains(me->position().toPoint());
        } else if (event->type() == QEvent::KeyPress) {
            toggle = static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space;
        } else if (event->type() == QEvent::MouseButtonDblClick) {
            return true; // a double click is two toggles, not an edit
        }
        if (!toggle)
            return false;
        const bool on = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        // The model stores the new state as "1" or "0" text and emits textEdited.
        model->setData(index, on ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
        return true;
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

// Read and clear in one call, so one reported key answers true only once.
bool SpreadDelegate::takeReportedKey()
{
    const bool reported = m_keyReported;
    m_keyReported = false;
    return reported;
}

// With m_grid null, eventFilter stops forwarding keys; the mark is cleared so no stale key answers
// true later.
void SpreadDelegate::detach()
{
    if (m_editor)
        m_editor->removeEventFilter(this);
    m_grid = nullptr;
    m_keyReported = false;
}

// emitKeyDown runs handlers that may close the editor or delete the grid, so both are held by
// QPointer and checked after it returns.
bool SpreadDelegate::eventFilter(QObject *watched, QEvent *event)
{
    if (m_grid && watched == m_editor) {
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            const QPointer<QWidget> editor(m_editor);
            const QPointer<SpreadDelegate> self(this);
            m_grid->emitKeyDown(key);
            if (!self)
                return true; // a handler deleted the grid, and this delegate with it
            // A handler that opened a window or a box took the focus, which closed the editor (a
            // modal window even deleted it): the key is done with and must reach nothing else.
            if (!editor || !editor->isVisible()) {
                m_keyReported = false;
                return true;
            }
            m_keyReported = true; // until the grid takes it or the key is done with
        } else if (event->type() == QEvent::KeyRelease || event->type() == QEvent::FocusOut)
            m_keyReported = false;
    }
    // A key still alive reaches the base filter, so its own editor keys, such as commit and close,
    // keep working.
    return QStyledItemDelegate::eventFilter(watched, event);
}
