#pragma once

#include "spreadcelltypes.h"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QString>
#include <QStringList>
#include <QTableView>

class SpreadModel;
class SpreadHeaderView;
class SpreadDelegate;
class FpSpread;

class QPainter;
class QPrinter;
class QRectF;
class QSizeF;

// Later pieces (grid printing, spreadsheet export) plug in here, so the grid itself stays free
// of printers and file formats. Printing falls back to the grid's own page layout
// (gridprintengine.h) when no other engine is installed; without an exporter the grid writes
// .xlsx files itself (XlsxExporter).
class SpreadPrintEngine
{
public:
    enum class Outcome
    {
        Printed,
        NoPages,    // the chosen range holds no page: nothing was sent
        NotStarted, // the printer did not take the job (failure() says why, when known)
        Refused,    // the layout leaves no room to print (refusal() says why): nothing was sent
        Failed,     // the job did not reach the printer whole (failure() says why): nothing was sent
    };
    virtual ~SpreadPrintEngine() = default;
    // Every page of the sheet, whatever PrintType says.
    virtual int pageCount(FpSpread *grid) = 0;
    // First row of each printed page after the first, in order.
    virtual QList<int> pageBreakRows(FpSpread *grid) = 0;
    // Prints what PrintType chooses; false when nothing came out (outcome() says why).
    virtual bool printSheet(FpSpread *grid) = 0;
    virtual Outcome outcome() const { return Outcome::NotStarted; }
    // Why the last printSheet failed, for Outcome::Failed; for Outcome::NotStarted why the output
    // could not be made, "" when unknown.
    virtual QString failure() const { return {}; }
    // The printer PrintSheet prints on (the default printer until someone changes it).
    virtual QPrinter *printer() { return nullptr; }
    // The paper in points and page n (from 1) of the sheet drawn into target on painter.
    virtual QSizeF paperSize(FpSpread *grid);
    virtual void paintPage(FpSpread *grid, int page, QPainter *painter, const QRectF &target);
    // The page PrintType 2 prints: the page a preview shows.
    virtual int currentPage() const { return 1; }
    virtual void setCurrentPage(int) {}
    // Why the sheet cannot be printed on the paper, "" when it can.
    virtual QString refusal(FpSpread *) { return {}; }
};

class SpreadExporter
{
public:
    virtual ~SpreadExporter() = default;
    virtual bool exportToExcel(FpSpread *grid, const QString &file, const QString &sheet,
                               const QString &logFile) = 0;
    virtual bool exportExcelBook(FpSpread *grid, const QString &file, const QString &logFile) = 0;
    // Why the last export failed, "" when it did not or the exporter does not say.
    virtual QString lastError() const { return {}; }
};

// The spreadsheet-like grid every list of the program is made of.
//
// Addressing: columns and rows count from 1; 0 is the row-header column and the column-header
// row; -1 means all columns or all rows when a property is written; a text read with row
// -1000 gives the first column-header row (-999 the second, and so on).
//
// Col/Row (and the block end Col2/Row2) are a write cursor for the cursor properties below,
// apart from the active cell. Writing Col sets Col2 to the same value, writing Row sets Row2,
// so a block set for one operation never leaks into the next write.
//
// Look attributes live in four layers: the sheet (Col -1, Row -1), a column (Row -1), a row
// (Col -1) and a cell. For every attribute the most recent write that covers a cell wins; a
// write with Col -1 and Row -1 sets the sheet default and clears the column, row and cell
// values of that one attribute, so rows added later inherit it. Header cells (row 0, the
// header rows and column 0) have layers of their own: the sheet, column and row layers of the
// data cells do not reach them.
//
// Units: ColWidth in the grid's character unit (px = round(w * 7 + 5)), RowHeight and font
// sizes in points.
class FpSpread : public QTableView
{
    Q_OBJECT

public:
    // Cell types (CellType).
    using enum SpreadCellType;
    // TypeHAlign: 0 left, 1 right, 2 centre. TypeVAlign: 0 top, 1 bottom, 2 centre.
    enum HAlignValue
    {
        HAlignLeft = 0,
        HAlignRight = 1,
        HAlignCenter = 2
    };
    enum VAlignValue
    {
        VAlignTop = 0,
        VAlignBottom = 1,
        VAlignCenter = 2
    };
    // OperationMode.
    enum OperationModeValue
    {
        OperationModeNormal = 0,
        OperationModeRead = 1,
        OperationModeRow = 2,
        OperationModeSingle = 3,
        OperationModeMulti = 4,
        OperationModeExtended = 5,
    };
    // SearchRow/SearchCol flags.
    enum SearchFlag
    {
        SearchFlagsNone = 0,
        SearchFlagsPartialMatch = 2
    };
    // ColMerge.
    enum MergeValue
    {
        MergeNone = 0,
        MergeAlways = 1,
        MergeRestricted = 2
    };
    // ScrollBars.
    enum ScrollBarsValue
    {
        ScrollBarsNone = 0,
        ScrollBarsHorizontal = 1,
        ScrollBarsVertical = 2,
        ScrollBarsBoth = 3
    };
    // ButtonDrawMode bits (0: always drawn).
    enum ButtonDrawModeBit
    {
        ButtonDrawAlways = 0,
        ButtonDrawCurrentCell = 1,
        ButtonDrawCurrentColumn = 2,
        ButtonDrawCurrentRow = 4
    };
    // TextTip.
    enum TextTipValue
    {
        TextTipOff = 0,
        TextTipFixed = 1,
        TextTipFloating = 2,
        TextTipFixedFocusOnly = 3,
        TextTipFloatingFocusOnly = 4
    };
    // SetCellBorder index bits.
    enum CellBorderIndex
    {
        BorderLeft = 1,
        BorderRight = 2,
        BorderTop = 4,
        BorderBottom = 8,
        BorderOutline = 16
    };
    // ColHeaderDisplay.
    enum HeaderDisplayValue
    {
        DispBlank = 0,
        DispNumbers = 1,
        DispLetters = 2
    };

    static constexpr int SpreadHeader = -1000; // first column-header row when reading text
    static constexpr int AllCells = -1;

    explicit FpSpread(QWidget *parent = nullptr);
    ~FpSpread() override;

    SpreadModel *spreadModel() const { return m_model; }

    // Units of the stored layout: the grid's character unit <-> pixels, points <-> pixels.
    static int colWidthToPx(double width);
    static double pxToColWidth(int px);
    static int pointsToPx(double points);
    static double pxToPoints(int px);

    // ---- size -------------------------------------------------------------------------
    int maxRows() const;
    void setMaxRows(int rows);
    int maxCols() const;
    void setMaxCols(int cols);
    int dataRowCnt() const; // the last row that holds data (0 when none)
    int dataColCnt() const;
    int colHeaderRows() const;
    void setColHeaderRows(int rows);

    // ---- write cursor and block -------------------------------------------------------
    int col() const;
    void setCol(int col); // also sets Col2
    int row() const;
    void setRow(int row); // also sets Row2
    int col2() const;
    void setCol2(int col);
    int row2() const;
    void setRow2(int row);

    // ---- active cell, selection, scrolling ----------------------------------------------
    int activeCol() const; // 0 when the grid has no columns
    int activeRow() const; // 0 when the grid has no rows
    void SetActiveCell(int col, int row);
    int selBlockCol() const; // the selected block; the active cell when none
    int selBlockRow() const;
    int selBlockCol2() const;
    int selBlockRow2() const;
    int topRow() const;
    void setTopRow(int row);

    // ---- texts -------------------------------------------------------------------------
    // True when (col, row) lies on the sheet: data cells, column 0, row 0 and the header rows
    // (-1000 ...). The text is "" for an empty cell.
    bool GetText(int col, int row, QString *value) const;
    QString GetText(int col, int row) const;
    bool SetText(int col, int row, const QString &value);
    // Text at the cursor (Col, Row); writing fills the whole cursor block.
    QString text() const;
    void setText(const QString &text);
    QString value() const { return text(); }
    void setValue(const QString &v) { setText(v); }
    void ClearRange(int col, int row, int col2, int row2, bool dataOnly);
    // Fills the grid from a result set: the header texts from the field names, one row per
    // record. MaxCols and MaxRows follow the data.
    void setDataSource(const QStringList &fieldNames, const QList<QStringList> &records);

    // ---- rows and columns --------------------------------------------------------------
    // Shift rows or columns; MaxRows and MaxCols stay as they are (the last ones fall off on
    // insert, blank ones appear at the end on delete).
    void InsertRows(int row, int count);
    void DeleteRows(int row, int count);
    void InsertCols(int col, int count);
    void DeleteCols(int col, int count);

    // At the cursor: Col for the column members, Row for the row members.
    bool colHidden() const;
    void setColHidden(bool hidden);
    bool rowHidden() const;
    void setRowHidden(bool hidden);
    bool isColHidden(int col) const;
    bool isRowHidden(int row) const;
    int colMerge() const;
    void setColMerge(int mode);
    QString colID() const;
    void setColID(const QString &id);
    int colFromID(const QString &id) const; // 0 when no column has the id

    double colWidth(int col) const; // col 0: the row-header column
    void setColWidth(int col, double width);
    double rowHeight(int row) const; // -1: the default of every data row; 0: the header row
    void setRowHeight(int row, double points);

    // ---- look at the cursor ------------------------------------------------------------
    QString fontName() const;
    void setFontName(const QString &name);
    double fontSize() const;
    void setFontSize(double points);
    bool fontBold() const;
    void setFontBold(bool on);
    bool fontItalic() const;
    void setFontItalic(bool on);
    bool fontUnderline() const;
    void setFontUnderline(bool on);
    bool fontStrikethru() const;
    void setFontStrikethru(bool on);
    QFont cellFont(int col, int row) const; // the resolved font of one cell
    quint32 foreColor() const;              // &HBBGGRR
    void setForeColor(quint32 bgr);
    quint32 backColor() const;
    void setBackColor(quint32 bgr);
    int typeHAlign() const;
    void setTypeHAlign(int align);
    int typeVAlign() const;
    void setTypeVAlign(int align);
    int cellType() const;
    void setCellType(int type);
    int cellTypeAt(int col, int row) const;
    QString typeButtonText() const;
    void setTypeButtonText(const QString &text);
    QIcon typeButtonPicture() const;
    void setTypeButtonPicture(const QIcon &picture);
    int typeButtonAlign() const;
    void setTypeButtonAlign(int align);
    quint32 typeButtonTextColor() const;
    void setTypeButtonTextColor(quint32 bgr);
    QString cellTag() const;
    void setCellTag(const QString &tag);
    bool lock() const;
    void setLock(bool locked);
    bool protect() const;
    void setProtect(bool on);
    bool isCellLocked(int col, int row) const; // the lock in effect: Lock and Protect

    void SetCellBorder(int col, int row, int col2, int row2, int index, quint32 bgr, int style);
    void SetOddEvenRowColor(quint32 oddBack, quint32 oddFore, quint32 evenBack, quint32 evenFore);
    void GetOddEvenRowColor(quint32 *oddBack, quint32 *oddFore, quint32 *evenBack, quint32 *evenFore) const;

    // ---- sheet look and behaviour ------------------------------------------------------
    int appearanceStyle() const { return m_appearanceStyle; }
    void setAppearanceStyle(int style) { m_appearanceStyle = style; }
    int operationMode() const { return m_operationMode; }
    void setOperationMode(int mode);
    int cursorType() const { return m_cursorType; }
    void setCursorType(int type) { m_cursorType = type; }
    int cursorStyle() const { return m_cursorStyle; }
    void setCursorStyle(int style);
    int selectBlockOptions() const { return m_selectBlockOptions; }
    void setSelectBlockOptions(int options);
    bool editModePermanent() const { return m_editModePermanent; }
    void setEditModePermanent(bool on);
    bool editModeReplace() const { return m_editModeReplace; }
    void setEditModeReplace(bool on) { m_editModeReplace = on; }
    bool editMode() const;     // an editor is open on the active cell
    void setEditMode(bool on); // False ends the current edit
    bool noBeep() const { return m_noBeep; }
    void setNoBeep(bool on) { m_noBeep = on; }
    int userColAction() const { return m_userColAction; }
    void setUserColAction(int action) { m_userColAction = action; }
    quint32 shadowColor() const;
    void setShadowColor(quint32 bgr);
    quint32 shadowText() const;
    void setShadowText(quint32 bgr);
    bool dAutoCellTypes() const { return m_dAutoCellTypes; }
    void setDAutoCellTypes(bool on) { m_dAutoCellTypes = on; }
    int backColorStyle() const { return m_backColorStyle; }
    void setBackColorStyle(int style) { m_backColorStyle = style; }
    quint32 selBackColor() const { return m_selBackColor; }
    void setSelBackColor(quint32 bgr);
    int textTip() const { return m_textTip; }
    void setTextTip(int mode) { m_textTip = mode; }
    void SetTextTipAppearance(const QString &fontName, double fontSize, bool bold, bool italic, quint32 back,
                              quint32 fore);
    void SetRefStyle(int style) { m_refStyle = style; }
    int refStyle() const { return m_refStyle; }
    // Keyboard action keys: the call is taken, no key is bound here.
    void SetActionKey(int action, bool shift, bool ctrl, int keyCode);
    bool rowHeadersShow() const { return m_rowHeadersShow; }
    void setRowHeadersShow(bool on);
    bool colHeadersShow() const { return m_colHeadersShow; }
    void setColHeadersShow(bool on);
    int colHeaderDisplay() const;
    void setColHeaderDisplay(int display);
    bool gridShowHoriz() const { return m_gridShowHoriz; }
    void setGridShowHoriz(bool on);
    bool gridShowVert() const { return m_gridShowVert; }
    void setGridShowVert(bool on);
    bool gridSolid() const { return m_gridSolid; }
    void setGridSolid(bool on);
    int scrollBars() const { return m_scrollBars; }
    void setScrollBars(int bars);
    int borderStyle() const { return m_borderStyle; }
    void setBorderStyle(int style);
    int buttonDrawMode() const { return m_buttonDrawMode; }
    void setButtonDrawMode(int mode);
    bool processTab() const { return m_processTab; }
    void setProcessTab(bool on);

    bool reDraw() const;
    void setReDraw(bool on);
    void Refresh();
    void SetFocus();

    // Control-array index (-1: not part of an array) and the handle a preview binds to.
    int arrayIndex() const { return m_arrayIndex; }
    void setArrayIndex(int index) { m_arrayIndex = index; }
    quintptr hWnd() const { return reinterpret_cast<quintptr>(this); }
    static FpSpread *fromHWnd(quintptr handle); // nullptr once that grid is gone

    // ---- search and sort ---------------------------------------------------------------
    // The first matching column after colStart up to colEnd (-1: MaxCols) in row, or -1.
    int SearchRow(int row, int colStart, int colEnd, const QString &text, int flags) const;
    // The first matching row after rowStart up to rowEnd (-1: MaxRows) in col, or -1.
    int SearchCol(int col, int rowStart, int rowEnd, const QString &text, int flags) const;
    // Sorts the data rows by one column; every row keeps its look, tags and state.
    void sortRows(int col, Qt::SortOrder order);

    // ---- export and printing -----------------------------------------------------------
    static void setExporter(SpreadExporter *exporter);     // not owned; nullptr: XlsxExporter
    static void setPrintEngine(SpreadPrintEngine *engine); // not owned; nullptr: the grid's own
    static SpreadPrintEngine *printEngine();               // the one in use
    bool ExportToExcel(const QString &file, const QString &sheetName, const QString &logFile);
    bool ExportExcelBook(const QString &file, const QString &logFile);
    // Why the last export failed, as the exporter says it (also when its log could not be
    // written, as on a full disk).
    QString exportError() const;

    // The name of the print job in the queue (and the title of a PDF): the report's title.
    QString printJobName() const { return m_print.jobName; }
    void setPrintJobName(const QString &name) { m_print.jobName = name; }
    QString printHeader() const { return m_print.header; }
    void setPrintHeader(const QString &code) { m_print.header = code; }
    QString printFooter() const { return m_print.footer; }
    void setPrintFooter(const QString &code) { m_print.footer = code; }
    int printMarginTop() const { return m_print.marginTop; } // twips
    void setPrintMarginTop(int twips) { m_print.marginTop = twips; }
    int printMarginBottom() const { return m_print.marginBottom; }
    void setPrintMarginBottom(int twips) { m_print.marginBottom = twips; }
    int printMarginLeft() const { return m_print.marginLeft; }
    void setPrintMarginLeft(int twips) { m_print.marginLeft = twips; }
    int printMarginRight() const { return m_print.marginRight; }
    void setPrintMarginRight(int twips) { m_print.marginRight = twips; }
    int printOrientation() const { return m_print.orientation; } // 1 portrait, 2 landscape
    void setPrintOrientation(int o) { m_print.orientation = o; }
    bool printColHeaders() const { return m_print.colHeaders; }
    void setPrintColHeaders(bool on) { m_print.colHeaders = on; }
    bool printRowHeaders() const { return m_print.rowHeaders; }
    void setPrintRowHeaders(bool on) { m_print.rowHeaders = on; }
    bool printGrid() const { return m_print.grid; }
    void setPrintGrid(bool on) { m_print.grid = on; }
    bool printBorder() const { return m_print.border; }
    void setPrintBorder(bool on) { m_print.border = on; }
    bool printColor() const { return m_print.color; }
    void setPrintColor(bool on) { m_print.color = on; }
    bool printShadows() const { return m_print.shadows; }
    void setPrintShadows(bool on) { m_print.shadows = on; }
    bool printUseDataMax() const { return m_print.useDataMax; }
    void setPrintUseDataMax(bool on) { m_print.useDataMax = on; }
    int printScalingMethod() const { return m_print.scalingMethod; } // 0 none, 1 fit
    void setPrintScalingMethod(int m) { m_print.scalingMethod = m; }
    int printType() const { return m_print.type; } // 0 all, 1 block, 2 current page, 3 pages
    void setPrintType(int t) { m_print.type = t; }
    int printPageStart() const { return m_print.pageStart; }
    void setPrintPageStart(int p) { m_print.pageStart = p; }
    int printPageEnd() const { return m_print.pageEnd; }
    void setPrintPageEnd(int p) { m_print.pageEnd = p; }
    int printPageCount();
    // Write -1 to start over; each read gives the first row of the next page, then -1.
    int printNextPageBreakRow();
    void setPrintNextPageBreakRow(int row);
    bool PrintSheet();

signals:
    void Click(int col, int row);
    void DblClick(int col, int row);
    void KeyDown(int keyCode, int shift); // KeyCodes::keyCode; shift: 1 Shift, 2 Ctrl, 4 Alt
    void KeyPress(int keyAscii);
    void KeyUp(int keyCode, int shift);
    void MouseDown(int button, int shift, int x, int y); // button: 1 left, 2 right, 4 middle; x, y in twips
    void MouseUp(int button, int shift, int x, int y);
    // clickType: 1 right button pressed, 2 released over the grid, 3 double click.
    void RightClick(int clickType, int col, int row, int mouseX, int mouseY);
    void ButtonClicked(int col, int row, int buttonDown);
    void EditMode(int col, int row, int mode, bool changeMade); // mode 1: an edit starts, 0: ends
    // Fill *tipText and set *showTip; the grid proposes the cell's text.
    void TextTipFetch(int col, int row, QString *tipText, bool *showTip);
    // The active cell moves from (col, row) to (newCol, newRow); set *cancel to stay.
    void LeaveCell(int col, int row, int newCol, int newRow, bool *cancel);
    void Change(int col, int row); // the user changed a cell's text

public:
    using QAbstractItemView::edit;

    // Typing in a list does not jump to a matching row here.
    void keyboardSearch(const QString &search) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    void updateGeometries() override;
    void changeEvent(QEvent *event) override;

private:
    friend class SpreadDelegate;
    friend class SpreadHeaderView;

    struct PrintState
    {
        QString jobName, header, footer;
        int marginTop = 0, marginBottom = 0, marginLeft = 0, marginRight = 0;
        int orientation = 1;
        bool colHeaders = true, rowHeaders = true, grid = true, border = true, color = false, shadows = true;
        bool useDataMax = true;
        int scalingMethod = 0, type = 0, pageStart = 1, pageEnd = 1;
        QList<int> pendingBreaks;
        bool breaksStarted = false;
    };

    bool cellsEditable() const; // the operation mode lets the user change cells
    void applyAttrAtCursor(int attr, const QVariant &value);
    QVariant attrAtCursor(int attr) const;
    void applyRowHidden(int row, bool hidden);
    void syncViewFromModel();
    void syncSpans();
    void scheduleSpans();
    void applySelectionMode();
    void applyGridLines();
    void updateHeaderSizes();
    void emitKeyDown(QKeyEvent *event);
    void restoreActiveCell();
    bool cellAt(const QPoint &viewportPos, int *col, int *row) const;
    void onModelTextEdited(int col, int row);
    void onHeaderClicked(int section);
    QPoint toTwips(const QPoint &p) const;
    // A button cell pushed by the mouse or Space: ButtonClicked once Qt's own handling of the
    // event is over, which cannot outlive the grid, as a dialog the push opens may take it with
    // its window.
    void buttonPushed(int col, int row);
    void emitPushedButton();

    SpreadModel *m_model = nullptr;
    SpreadHeaderView *m_hHeader = nullptr;
    SpreadHeaderView *m_vHeader = nullptr;
    SpreadDelegate *m_delegate = nullptr;

    int m_col = 1, m_row = 1, m_col2 = 1, m_row2 = 1;
    int m_activeCol = 1, m_activeRow = 1;
    bool m_settingCurrent = false;
    bool m_spansPending = false;
    bool m_hadSpans = false;
    bool m_applyingSizes = false;
    bool m_tipStyled = false;
    int m_editCol = 0, m_editRow = 0;
    QString m_editStartText;
    bool m_viewHandling = false;
    QPoint m_pushedButton; // col and row of the button pushed, null when none
    QWidget *m_corner = nullptr;
    quint32 m_oddBack = 0, m_oddFore = 0, m_evenBack = 0, m_evenFore = 0;

    int m_appearanceStyle = 1;
    int m_operationMode = OperationModeNormal;
    int m_cursorType = 0, m_cursorStyle = 0;
    int m_selectBlockOptions = 15;
    bool m_editModePermanent = false, m_editModeReplace = false;
    bool m_noBeep = false;
    int m_userColAction = 0;
    bool m_dAutoCellTypes = true;
    int m_backColorStyle = 0;
    quint32 m_selBackColor = 0x00FFE0C0;
    int m_textTip = TextTipOff;
    QFont m_tipFont;
    quint32 m_tipBack = 0x00E1FFFF, m_tipFore = 0;
    int m_refStyle = 0;
    bool m_rowHeadersShow = true, m_colHeadersShow = true;
    bool m_gridShowHoriz = true, m_gridShowVert = true, m_gridSolid = true;
    int m_scrollBars = ScrollBarsBoth;
    int m_borderStyle = 1;
    int m_buttonDrawMode = ButtonDrawAlways;
    bool m_processTab = false;
    int m_arrayIndex = -1;
    int m_sortCol = 0;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    PrintState m_print;
};
