/*
 * Maps the grid's cell-look and sheet-behaviour properties onto the model and the Qt view. Cell
 * getters read one attribute of the cursor cell (m_col, m_row) through the model. Cell setters
 * write that attribute over the whole block from (m_col, m_row) to (m_col2, m_row2). Colours cross
 * the interface as quint32 bgr values and are held as QColor, converted through Units. Sheet-wide
 * setters store their value in a member and then re-run a shared apply step, such as
 * applySelectionMode or applyGridLines, so that flags set in any order combine into one view
 * state.
 */
#include "fpspread.h"

#include "spreaddelegate.h"
#include "spreadheaderview.h"
#include "spreadmodel.h"
#include "units.h"

#include <algorithm>
#include <cmath>

// ---- look at the cursor ----------------------------------------------------------------

QVariant FpSpread::attrAtCursor(int attr) const
{
    // Reads the anchor cell alone, not the block, so for a block of mixed values the getter
    // reports only the anchor cell's value.
    return m_model->attrOrDefault(attr, m_col, m_row);
}

void FpSpread::applyAttrAtCursor(int attr, const QVariant &value)
{
    // The write covers the whole block, so the cursor and block fields must already be set when
    // any cursor setter runs.
    m_model->setAttr(attr, m_col, m_row, m_col2, m_row2, value);
    // Row 0, column 0 and the rows the model marks as header rows are headers. A change there goes
    // through updateHeaderSizes so the headers are resized to match; changes to ordinary cells
    // skip that step.
    if (m_row == 0 || m_model->isHeaderRow(m_row) || m_col == 0)
        updateHeaderSizes();
}

QString FpSpread::fontName() const
{
    return attrAtCursor(SpreadModel::AttrFontName).toString();
}
void FpSpread::setFontName(const QString &name)
{
    applyAttrAtCursor(SpreadModel::AttrFontName, name);
}
double FpSpread::fontSize() const
{
    return attrAtCursor(SpreadModel::AttrFontSize).toDouble();
}
void FpSpread::setFontSize(double points)
{
    // The negated test rejects zero, negative, NaN and infinite sizes alike, since NaN also fails
    // points > 0.
    if (!(points > 0) || !std::isfinite(points))
        return;
    // Oversized values are capped rather than refused; for example 500 is stored as 409.
    applyAttrAtCursor(SpreadModel::AttrFontSize, std::min(points, 409.0));
}
bool FpSpread::fontBold() const
{
    return attrAtCursor(SpreadModel::AttrFontBold).toBool();
}
void FpSpread::setFontBold(bool on)
{
    applyAttrAtCursor(SpreadModel::AttrFontBold, on);
}
bool FpSpread::fontItalic() const
{
    return attrAtCursor(SpreadModel::AttrFontItalic).toBool();
}
void FpSpread::setFontItalic(bool on)
{
    applyAttrAtCursor(SpreadModel::AttrFontItalic, on);
}
bool FpSpread::fontUnderline() const
{
    return attrAtCursor(SpreadModel::AttrFontUnderline).toBool();
}
void FpSpread::setFontUnderline(bool on)
{
    applyAttrAtCursor(SpreadModel::AttrFontUnderline, on);
}
bool FpSpread::fontStrikethru() const
{
    return attrAtCursor(SpreadModel::AttrFontStrike).toBool();
}
void FpSpread::setFontStrikethru(bool on)
{
    applyAttrAtCursor(SpreadModel::AttrFontStrike, on);
}

QFont FpSpread::cellFont(int col, int row) const
{
    return m_model->cellFont(col, row);
}

quint32 FpSpread::foreColor() const
{
    // The model keeps a QColor, which Units::bgrValue turns back into the quint32 form that
    // setForeColor takes.
    return Units::bgrValue(attrAtCursor(SpreadModel::AttrForeColor).value<QColor>());
}
void FpSpread::setForeColor(quint32 bgr)
{
    applyAttrAtCursor(SpreadModel::AttrForeColor, Units::bgrColor(bgr));
}
quint32 FpSpread::backColor() const
{
    return Units::bgrValue(attrAtCursor(SpreadModel::AttrBackColor).value<QColor>());
}
void FpSpread::setBackColor(quint32 bgr)
{
    applyAttrAtCursor(SpreadModel::AttrBackColor, Units::bgrColor(bgr));
}
int FpSpread::typeHAlign() const
{
    return attrAtCursor(SpreadModel::AttrHAlign).toInt();
}
void FpSpread::setTypeHAlign(int align)
{
    applyAttrAtCursor(SpreadModel::AttrHAlign, align);
}
int FpSpread::typeVAlign() const
{
    return attrAtCursor(SpreadModel::AttrVAlign).toInt();
}
void FpSpread::setTypeVAlign(int align)
{
    applyAttrAtCursor(SpreadModel::AttrVAlign, align);
}
int FpSpread::cellType() const
{
    return attrAtCursor(SpreadModel::AttrCellType).toInt();
}
void FpSpread::setCellType(int type)
{
    applyAttrAtCursor(SpreadModel::AttrCellType, type);
}
int FpSpread::cellTypeAt(int col, int row) const
{
    // Unlike cellType, this asks about any given cell and ignores the cursor.
    return m_model->cellType(col, row);
}
QString FpSpread::typeButtonText() const
{
    return attrAtCursor(SpreadModel::AttrButtonText).toString();
}
void FpSpread::setTypeButtonText(const QString &text)
{
    applyAttrAtCursor(SpreadModel::AttrButtonText, text);
}
QIcon FpSpread::typeButtonPicture() const
{
    return attrAtCursor(SpreadModel::AttrButtonPicture).value<QIcon>();
}
void FpSpread::setTypeButtonPicture(const QIcon &picture)
{
    applyAttrAtCursor(SpreadModel::AttrButtonPicture, QVariant::fromValue(picture));
}
int FpSpread::typeButtonAlign() const
{
    return attrAtCursor(SpreadModel::AttrButtonAlign).toInt();
}
void FpSpread::setTypeButtonAlign(int align)
{
    applyAttrAtCursor(SpreadModel::AttrButtonAlign, align);
}
quint32 FpSpread::typeButtonTextColor() const
{
    return Units::bgrValue(attrAtCursor(SpreadModel::AttrButtonTextColor).value<QColor>());
}
void FpSpread::setTypeButtonTextColor(quint32 bgr)
{
    applyAttrAtCursor(SpreadModel::AttrButtonTextColor, Units::bgrColor(bgr));
}
QString FpSpread::cellTag() const
{
    return attrAtCursor(SpreadModel::AttrTag).toString();
}
void FpSpread::setCellTag(const QString &tag)
{
    applyAttrAtCursor(SpreadModel::AttrTag, tag);
}
bool FpSpread::lock() const
{
    return attrAtCursor(SpreadModel::AttrLock).toBool();
}
void FpSpread::setLock(bool locked)
{
    applyAttrAtCursor(SpreadModel::AttrLock, locked);
}
bool FpSpread::protect() const
{
    // Protection is one model-wide flag and ignores the cursor, unlike lock, which is stored per
    // cell.
    return m_model->protect();
}
void FpSpread::setProtect(bool on)
{
    m_model->setProtect(on);
}
bool FpSpread::isCellLocked(int col, int row) const
{
    return m_model->cellLocked(col, row);
}

void FpSpread::SetCellBorder(int col, int row, int col2, int row2, int index, quint32 bgr, int style)
{
    // The border travels as a three-int list: edge index, colour and style. The colour is cast to
    // int, keeping its bits. Unlike the cursor setters, this one takes its own block and does not
    // call updateHeaderSizes.
    const QList<int> border{index, int(bgr), style};
    m_model->setAttr(SpreadModel::AttrBorder, col, row, col2, row2, QVariant::fromValue(border));
}

void FpSpread::SetOddEvenRowColor(quint32 oddBack, quint32 oddFore, quint32 evenBack, quint32 evenFore)
{
    // The raw values are kept so GetOddEvenRowColor can hand them back as given, without
    // converting back from the model's QColors.
    m_oddBack = oddBack;
    m_oddFore = oddFore;
    m_evenBack = evenBack;
    m_evenFore = evenFore;
    // The first argument is always true, so every call switches row banding on in the model.
    m_model->setOddEven(true, Units::bgrColor(oddBack), Units::bgrColor(oddFore), Units::bgrColor(evenBack),
                        Units::bgrColor(evenFore));
}

void FpSpread::GetOddEvenRowColor(quint32 *oddBack, quint32 *oddFore, quint32 *evenBack,
                                  quint32 *evenFore) const
{
    // Each out-pointer may be null, letting a caller ask for only some of the four colours.
    if (oddBack)
        *oddBack = m_oddBack;
    if (oddFore)
        *oddFore = m_oddFore;
    if (evenBack)
        *evenBack = m_evenBack;
    if (evenFore)
        *evenFore = m_evenFore;
}

// ---- sheet look and behaviour ----------------------------------------------------------

bool FpSpread::cellsEditable() const
{
    // Only normal and row modes allow editing; every other mode gets no edit triggers in
    // applySelectionMode.
    return m_operationMode == OperationModeNormal || m_operationMode == OperationModeRow;
}

void FpSpread::applySelectionMode()
{
    // Row, single, multi and extended modes all select whole rows and differ only in how many rows
    // may be selected. Any other mode, normal included, selects cells: one at a time when
    // m_selectBlockOptions is 0, and one contiguous block otherwise.
    switch (m_operationMode) {
    case OperationModeRow:
    case OperationModeSingle:
        setSelectionBehavior(SelectRows);
        setSelectionMode(SingleSelection);
        break;
    case OperationModeMulti:
        setSelectionBehavior(SelectRows);
        setSelectionMode(MultiSelection);
        break;
    case OperationModeExtended:
        setSelectionBehavior(SelectRows);
        setSelectionMode(ExtendedSelection);
        break;
    default:
        setSelectionBehavior(SelectItems);
        setSelectionMode(m_selectBlockOptions == 0 ? SingleSelection : ContiguousSelection);
        break;
    }
    // The triggers are rebuilt from scratch on every call, so leaving an editable mode removes
    // them all.
    EditTriggers triggers = NoEditTriggers;
    if (cellsEditable()) {
        triggers = DoubleClicked | EditKeyPressed | AnyKeyPressed;
        // With permanent edit mode on, moving the current cell or clicking an already selected
        // cell also opens the editor.
        if (m_editModePermanent)
            triggers |= CurrentChanged | SelectedClicked;
    }
    setEditTriggers(triggers);
}

void FpSpread::setOperationMode(int mode)
{
    m_operationMode = mode;
    // The operation mode, the block options and the permanent-edit flag each re-run
    // applySelectionMode, so they may be set in any order.
    applySelectionMode();
}

void FpSpread::setCursorStyle(int style)
{
    m_cursorStyle = style;
    // Only style 2 changes the viewport cursor; any other value is just stored.
    if (style == 2)
        viewport()->setCursor(Qt::ArrowCursor);
}

void FpSpread::setSelectBlockOptions(int options)
{
    m_selectBlockOptions = options;
    applySelectionMode();
}

void FpSpread::setEditModePermanent(bool on)
{
    m_editModePermanent = on;
    applySelectionMode();
}

bool FpSpread::editMode() const
{
    return state() == EditingState;
}

void FpSpread::setEditMode(bool on)
{
    if (on) {
        // Opening needs a valid current cell. With none, or with an editor already open, the call
        // does nothing.
        if (state() != EditingState && currentIndex().isValid())
            QAbstractItemView::edit(currentIndex());
        return;
    }
    if (state() == EditingState) {
        if (QWidget *editor = m_delegate->currentEditor()) {
            // The editor's contents are committed to the model before it is closed, so leaving
            // edit mode keeps the typed value. If the delegate reports no editor, nothing is
            // closed.
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }
}

quint32 FpSpread::shadowColor() const
{
    return Units::bgrValue(m_model->headerBack());
}

void FpSpread::setShadowColor(quint32 bgr)
{
    // The model sets both header colours together, so each shadow setter passes the other colour
    // back unchanged.
    m_model->setHeaderColors(Units::bgrColor(bgr), m_model->headerFore());
    updateHeaderSizes();
}

quint32 FpSpread::shadowText() const
{
    return Units::bgrValue(m_model->headerFore());
}

void FpSpread::setShadowText(quint32 bgr)
{
    m_model->setHeaderColors(m_model->headerBack(), Units::bgrColor(bgr));
    updateHeaderSizes();
}

void FpSpread::setSelBackColor(quint32 bgr)
{
    m_selBackColor = bgr;
    QPalette p = palette();
    p.setColor(QPalette::Highlight, Units::bgrColor(bgr));
    // The highlighted text is fixed to black whatever back colour is chosen.
    p.setColor(QPalette::HighlightedText, Qt::black);
    setPalette(p);
}

void FpSpread::SetTextTipAppearance(const QString &fontName, double fontSize, bool bold, bool italic,
                                    quint32 back, quint32 fore)
{
    // A fresh font is built on each call, so no setting from an earlier call carries over. A size
    // of 0 or less keeps that font's default size.
    m_tipFont = QFont(fontName);
    if (fontSize > 0)
        m_tipFont.setPointSizeF(fontSize);
    m_tipFont.setBold(bold);
    m_tipFont.setItalic(italic);
    m_tipBack = back;
    m_tipFore = fore;
    // Marks that a custom tip appearance has been set.
    m_tipStyled = true;
}

void FpSpread::SetActionKey(int action, bool shift, bool ctrl, int keyCode)
{
    // Callers may name keys for clear, edit and cancel; this grid binds none of them.
    Q_UNUSED(action);
    Q_UNUSED(shift);
    Q_UNUSED(ctrl);
    Q_UNUSED(keyCode);
}

void FpSpread::setRowHeadersShow(bool on)
{
    m_rowHeadersShow = on;
    // The request is remembered, but the row header stays hidden while the model hides column 0,
    // even when on is true.
    m_vHeader->setVisible(on && !m_model->colHidden(0));
}

void FpSpread::setColHeadersShow(bool on)
{
    m_colHeadersShow = on;
    m_hHeader->setVisible(on);
}

int FpSpread::colHeaderDisplay() const
{
    return m_model->colHeaderDisplay();
}
void FpSpread::setColHeaderDisplay(int display)
{
    m_model->setColHeaderDisplay(display);
}

void FpSpread::applyGridLines()
{
    // The view has a single show-grid switch, so lines appear when either direction is on.
    setShowGrid(m_gridShowHoriz || m_gridShowVert);
    setGridStyle(m_gridSolid ? Qt::SolidLine : Qt::DotLine);
}

void FpSpread::setGridShowHoriz(bool on)
{
    m_gridShowHoriz = on;
    applyGridLines();
}

void FpSpread::setGridShowVert(bool on)
{
    m_gridShowVert = on;
    applyGridLines();
}

void FpSpread::setGridSolid(bool on)
{
    m_gridSolid = on;
    applyGridLines();
}

void FpSpread::setScrollBars(int bars)
{
    m_scrollBars = bars;
    // Each bit enables one bar, which then appears only when needed; a clear bit keeps that bar
    // off. For example, with only ScrollBarsVertical set, the horizontal bar never shows.
    setHorizontalScrollBarPolicy((bars & ScrollBarsHorizontal) ? Qt::ScrollBarAsNeeded
                                                               : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy((bars & ScrollBarsVertical) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void FpSpread::setBorderStyle(int style)
{
    m_borderStyle = style;
    // Style 0 removes the frame, and every other value gives the same styled panel.
    setFrameShape(style == 0 ? QFrame::NoFrame : QFrame::StyledPanel);
}

void FpSpread::setButtonDrawMode(int mode)
{
    m_buttonDrawMode = mode;
    // Repaints the viewport so that the buttons are drawn again in the new mode.
    viewport()->update();
}

void FpSpread::setProcessTab(bool on)
{
    m_processTab = on;
    setTabKeyNavigation(on);
}

bool FpSpread::reDraw() const
{
    return m_model->redraw();
}

void FpSpread::setReDraw(bool on)
{
    // A call that repeats the current state returns at once, so spans are not resynced and no
    // refresh happens.
    if (on == m_model->redraw())
        return;
    // Turning drawing off only records the flag in the model and suspends widget updates.
    if (!on) {
        m_model->setRedraw(false);
        setUpdatesEnabled(false);
        return;
    }
    m_model->setRedraw(true);
    // Spans are rebuilt before painting resumes if any were pending, any existed before, or the
    // model holds merges. This lets the first repaint show the current merges.
    if (m_spansPending || m_hadSpans || m_model->anyMerge())
        syncSpans();
    setUpdatesEnabled(true);
    Refresh();
}

void FpSpread::Refresh()
{
    // Repaints the cells, both headers and the corner widget, which may be absent.
    viewport()->update();
    m_hHeader->viewport()->update();
    m_vHeader->viewport()->update();
    if (m_corner)
        m_corner->update();
}

void FpSpread::SetFocus()
{
    setFocus(Qt::OtherFocusReason);
}
