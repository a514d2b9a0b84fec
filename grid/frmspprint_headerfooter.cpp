/*
 * Edits the print code of the global print grid's header or footer in a small grid of nine or more
 * lines, each with a left, a centre and a right text column, and each text column followed by a
 * font button column. GetHeaderDetail clears the editor and passes the code to readCode. readCode
 * walks the PrintCode tokens, keeps the font in m_fonts and the position in m_curRow and m_curCol,
 * and adds rows through ensureRow. SaveConfiguration goes the other way: it joins GetCellData for
 * each filled cell and adds a line break for each line. The radio buttons decide whether the
 * header or the footer is read and written, so the choice that stands at save time is the one that
 * counts.
 */
#include "frmspprint_headerfooter.h"

#include "fpspread.h"
#include "modspreadprint.h"
#include "numbers.h"
#include "spreadmodel.h"
#include "uiseam.h"
#include "units.h"

#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <limits>
#include <utility>

namespace {

// Points at the most recently constructed editor and turns null once that editor is destroyed, so
// instance() returns null rather than a dead dialog.
QPointer<FrmSPPrint_HeaderFooter> s_instance;

const QString kPageNumber = QString::fromUtf16(PrintCode::PageNumberToken);
constexpr quint32 kGrey = 0x808080; // RGB(128, 128, 128)
// The three text columns: left, centre and right. Each font button column is its text column plus
// one. An alignment token's value indexes this array, so that value must be 0, 1 or 2.
constexpr int kTextCols[] = {1, 3, 5};

} // namespace

FrmSPPrint_HeaderFooter *FrmSPPrint_HeaderFooter::instance()
{
    return s_instance.data();
}

FrmSPPrint_HeaderFooter::FrmSPPrint_HeaderFooter(QWidget *parent) : QDialog(parent)
{
    s_instance = this;
    setObjectName(QStringLiteral("FrmSPPrint_HeaderFooter"));
    setWindowTitle(QStringLiteral("Change Header/Footer Attributes"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    resize(Units::twipsSize(9660, 5865));
    QFont windowFont(QStringLiteral("MS Sans Serif"), 8);
    windowFont.setPointSizeF(8.25);
    windowFont.setBold(true);
    setFont(windowFont);
    // Bold labels and the selected radio button keep the bold window font; every other widget uses
    // this plain copy.
    QFont regular = windowFont;
    regular.setBold(false);

    auto label = [this, &regular](QWidget *parent, const QString &text, const QRect &r, bool bold) {
        auto *l = new QLabel(text, parent);
        if (!bold)
            l->setFont(regular);
        l->setGeometry(r);
        l->setWordWrap(true);
        return l;
    };
    Label2[0] =
        label(this, QStringLiteral("  To customize header or footer text:"), QRect(8, 4, 400, 16), true);
    Label2[1] = label(this, QStringLiteral("1. Choose to apply text to the Header or Footer"),
                      QRect(16, 20, 600, 16), false);
    Label2[2] =
        label(this, QStringLiteral("2. Enter your text below and press the OK button to save your changes"),
              QRect(16, 36, 600, 16), false);
    Label3[0] =
        label(this,
              QStringLiteral("- Text in the first column will be left justified, center column will be "
                             "centered, and the right column will be right justified"),
              QRect(24, 52, 612, 30), false);
    Label3[1] = label(
        this,
        QStringLiteral(
            "- You can change the font characteristics by pressing the button next to the selected cell"),
        QRect(24, 82, 612, 16), false);

    Frame1 = new QGroupBox(QStringLiteral("Apply to"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(8, 100, 628, 54);
    Option3[0] = new QRadioButton(QStringLiteral("Header Text"), Frame1);
    Option3[0]->setGeometry(10, 22, 104, 20);
    Option3[1] = new QRadioButton(QStringLiteral("FooterText"), Frame1);
    Option3[1]->setFont(regular);
    Option3[1]->setGeometry(116, 22, 96, 20);
    for (int i = 0; i < 2; ++i) {
        Option3[i]->setObjectName(QStringLiteral("Option3_%1").arg(i));
        // Clicking a radio button reloads the editor from the chosen code without saving the
        // current one, which is why the label beside the Save button warns about it.
        connect(Option3[i], &QRadioButton::clicked, this, [this, i] { onOption(i); });
    }
    // Header starts selected, which matches the header code loaded at the end of the constructor.
    Option3[0]->setChecked(true);
    auto button = [this, &regular](QWidget *parent, const char *name, const QString &text, const QRect &r) {
        auto *b = new QPushButton(text, parent);
        b->setObjectName(QString::fromLatin1(name));
        b->setFont(regular);
        b->setGeometry(r);
        // Only OK is the default button, so no other button reacts to Enter.
        b->setAutoDefault(false);
        return b;
    };
    Command3 = button(Frame1, "Command3", QStringLiteral("Save Header Text"), QRect(214, 18, 116, 26));
    // Save stays disabled until a cell enters editing (EditMode with mode 1), and saving disables
    // it again.
    Command3->setEnabled(false);
    Label3[2] = label(
        Frame1,
        QStringLiteral("Press the Save button before changing the 'Apply to' to avoid losing your changes"),
        QRect(336, 12, 172, 40), false);
    Command4 = button(Frame1, "Command4", QStringLiteral("Reset Text"), QRect(512, 18, 56, 26));
    Command5 = button(Frame1, "Command5", QStringLiteral("기본값"), QRect(570, 18, 52, 26));

    fpSpread1 = new FpSpread(this);
    fpSpread1->setObjectName(QStringLiteral("fpSpread1"));
    fpSpread1->setGeometry(8, 160, 628, 180);
    fpSpread1->setFont(regular);
    // This plain font is only the base until GetHeaderDetail replaces it with the printed grid's
    // base font, when there is a printed grid.
    fpSpread1->spreadModel()->setBaseFont(regular);

    Label1[0] = label(this, QStringLiteral("To Insert Page Numbers:"), QRect(8, 344, 160, 16), true);
    Label1[0]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label1[1] = label(
        this, QStringLiteral("Right click the mouse to insert/remove page numbering to the highlighted cell"),
        QRect(172, 344, 464, 16), false);
    Command1 = button(this, "Command1", QStringLiteral("OK"), QRect(456, 362, 86, 25));
    Command1->setDefault(true);
    Command2 = button(this, "Command2", QStringLiteral("Cancel"), QRect(550, 362, 86, 25));

    connect(Command3, &QPushButton::clicked, this, [this] {
        SaveConfiguration();
        Command3->setEnabled(false);
    });
    connect(Command4, &QPushButton::clicked, this, &FrmSPPrint_HeaderFooter::onReset);
    connect(Command1, &QPushButton::clicked, this, [this] {
        SaveConfiguration();
        // OK saves into whichever of header or footer is selected, then closes. Cancel writes
        // nothing, but a reset that was already confirmed stays done.
        accept();
    });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    connect(fpSpread1, &FpSpread::EditMode, this, [this](int, int, int mode, bool) {
        if (mode == 1 && !Command3->isEnabled())
            Command3->setEnabled(true);
    });
    connect(fpSpread1, &FpSpread::ButtonClicked, this,
            [this](int col, int row, int) { onFontButton(col, row); });
    connect(fpSpread1, &FpSpread::RightClick, this,
            [this](int clickType, int, int, int, int) { onRightClick(clickType); });

    // Load.
    InitSpread();
    // Without a printed grid the editor opens empty.
    GetHeaderDetail(gPrintSpread ? gPrintSpread->printHeader() : QString());
}

FrmSPPrint_HeaderFooter::~FrmSPPrint_HeaderFooter() = default;

void FrmSPPrint_HeaderFooter::InitSpread()
{
    FpSpread *s = fpSpread1;
    s->setCol(-1);
    s->setRow(-1);
    s->setFontBold(false);
    s->setColHeaderDisplay(FpSpread::DispBlank);
    // Six columns: text at 1, 3 and 5 (width 20) and font buttons at 2, 4 and 6 (width 3, with a
    // grey right border from row 1 to the last row). Column 0 holds the Line labels.
    s->setMaxCols(6);
    s->setColWidth(0, 5);
    // Nine lines to start with. ensureRow adds more, and GetHeaderDetail trims back to no fewer
    // than nine.
    s->setMaxRows(9);
    s->setGridShowHoriz(false);
    s->setGridShowVert(false);
    s->setGridSolid(false);
    s->setColHeadersShow(true);
    s->setRowHeadersShow(true);
    s->setScrollBars(FpSpread::ScrollBarsVertical);
    for (int c : {2, 4, 6}) {
        s->SetCellBorder(c, 1, c, s->maxRows(), FpSpread::BorderRight, 0xC0C0C0, 3);
        s->setColWidth(c, 3);
    }
    // The button columns are bold and show "..." on each row, but only the current row draws its
    // button.
    for (int c : {2, 4, 6}) {
        s->setCol(c);
        s->setRow(-1);
        s->setFontBold(true);
        s->setCellType(FpSpread::CellTypeButton);
        s->setTypeButtonText(QStringLiteral("..."));
    }
    s->setButtonDrawMode(FpSpread::ButtonDrawCurrentRow);
    for (int c : kTextCols)
        s->setColWidth(c, 20);
    for (int j = 1; j <= 9; ++j)
        s->SetText(0, j, QStringLiteral("Line %1").arg(j));
    s->SetText(1, 0, QStringLiteral("Left Justify"));
    s->SetText(3, 0, QStringLiteral("Center"));
    s->SetText(5, 0, QStringLiteral("Right Justify"));
    s->setProcessTab(true);
    // The headers and the buttons keep the editor's own font; a text cell shows the font it
    // prints in (see GetHeaderDetail).
    const QFont own = s->font();
    for (const auto &[col, row] : {std::pair{-1, 0}, {0, -1}, {2, -1}, {4, -1}, {6, -1}}) {
        s->setCol(col);
        s->setRow(row);
        s->setFontName(own.family());
        s->setFontSize(own.pointSizeF());
        // The two header pairs become plain, while the button columns keep the bold set above.
        if (col <= 0)
            s->setFontBold(false);
    }
}

// A code of more than nine lines gets more lines rather than losing its end. They grow in
// steps that double, and the reading trims what it did not use.
void FrmSPPrint_HeaderFooter::ensureRow(int row)
{
    FpSpread *s = fpSpread1;
    // Records the deepest line touched even when no rows need adding, so the trim after a reading
    // keeps that line.
    m_lastRow = std::max(m_lastRow, row);
    if (row <= s->maxRows())
        return;
    const int first = s->maxRows() + 1;
    // Example: with 9 rows, asking for row 10 grows the grid to 18 and asking for row 40 grows it
    // to 40. The doubled size is capped at INT_MAX / 2 unless row itself is larger.
    const int last = std::max(row, std::min(2 * s->maxRows(), std::numeric_limits<int>::max() / 2));
    s->setMaxRows(last);
    // New rows get the same Line labels and button-column borders as the first nine.
    for (int j = first; j <= last; ++j)
        s->SetText(0, j, QStringLiteral("Line %1").arg(j));
    for (int c : {2, 4, 6})
        s->SetCellBorder(c, first, c, last, FpSpread::BorderRight, 0xC0C0C0, 3);
}

QString FrmSPPrint_HeaderFooter::GetCellData(int col, int row)
{
    FpSpread *s = fpSpread1;
    // Moves the spread's current cell to this one as a side effect.
    s->setCol(col);
    s->setRow(row);
    const SpreadModel *m = s->spreadModel();
    // Bold, italic, underline and strike come from the font the cell shows, which may be inherited
    // from the base font. Only name and size check whether the cell set them itself.
    const QFont f = s->cellFont(col, row);
    // A cell whose font was never set keeps "no font": the printed grid's own font.
    const QString name = m->attr(SpreadModel::AttrFontName, col, row).isValid() ? f.family() : QString();
    const int size =
        m->attr(SpreadModel::AttrFontSize, col, row).isValid() ? Numbers::roundToInt(f.pointSizeF()) : 0;
    // Example: a centre cell with no font of its own, shown bold, gives
    // /fn""/fz"0"/fb1/fi0/fu0/fk0/c followed by its text code. An empty name and a size of 0 are
    // how "no font" is written, and a set size is rounded to a whole point.
    QString code = QStringLiteral("/fn\"") + name + QStringLiteral("\"/fz\"") + QString::number(size) +
                   QStringLiteral("\"");
    code += QStringLiteral("/fb%1/fi%2/fu%3/fk%4")
                .arg(f.bold() ? 1 : 0)
                .arg(f.italic() ? 1 : 0)
                .arg(f.underline() ? 1 : 0)
                .arg(f.strikeOut() ? 1 : 0);
    // Columns other than 1, 3 and 5 add no alignment code.
    if (col == 1)
        code += QStringLiteral("/l");
    else if (col == 3)
        code += QStringLiteral("/c");
    else if (col == 5)
        code += QStringLiteral("/r");
    return code + PrintCode::textCode(s->GetText(col, row));
}

void FrmSPPrint_HeaderFooter::SaveConfiguration()
{
    FpSpread *s = fpSpread1;
    // Ends editing first, so a cell still being typed into is read with the rest.
    s->setEditMode(false);
    QString code;
    const int last = s->dataRowCnt();
    for (int r = 1; r <= last; ++r) {
        for (int c : kTextCols)
            if (!s->GetText(c, r).isEmpty())
                code += GetCellData(c, r);
        code += QStringLiteral("/n");
    }
    // The target follows the radio button at the moment of saving. With no printed grid the code
    // is built and then dropped.
    if (FpSpread *g = gPrintSpread.data()) {
        if (Option3[0]->isChecked())
            g->setPrintHeader(code);
        else
            g->setPrintFooter(code);
    }
}

void FrmSPPrint_HeaderFooter::giveCurrentFont(int col, int row)
{
    FpSpread *s = fpSpread1;
    // The row must exist before the current cell can move to it, and this call also counts the row
    // as used by the reading.
    ensureRow(row);
    s->setCol(col);
    s->setRow(row);
    // No name or no size is left unset: the cell then shows the printed grid's font and writes
    // back "no font".
    const PrintCode::CodeFont &f = m_fonts.current();
    if (!f.name.isEmpty())
        s->setFontName(f.name);
    if (f.size > 0)
        s->setFontSize(f.size);
    s->setFontBold(f.bold);
    s->setFontUnderline(f.underline);
    s->setFontItalic(f.italic);
    s->setFontStrikethru(f.strike);
}

void FrmSPPrint_HeaderFooter::AddCellData(int col)
{
    // The row stays as it is; only a line break moves to a new row.
    m_curCol = col;
    giveCurrentFont(col, m_curRow);
}

void FrmSPPrint_HeaderFooter::GetHeaderDetail(const QString &detailtext)
{
    FpSpread *s = fpSpread1;
    // One repaint for the whole reading, however many lines it brings.
    const bool redraw = s->reDraw();
    s->setReDraw(false);
    // A cell without a font of its own shows the font it prints in: the printed grid's.
    if (FpSpread *g = gPrintSpread.data())
        s->spreadModel()->setBaseFont(g->spreadModel()->baseFont());
    // Every reading starts from the default font and from cells without formats, so nothing
    // leaks from the last one.
    m_fonts.reset();
    s->ClearRange(1, 1, s->maxCols(), s->maxRows(), true);
    for (int c : kTextCols)
        s->ClearRange(c, 1, c, s->maxRows(), false);
    // Counts from zero, so only this reading decides the trim below.
    m_lastRow = 0;
    readCode(detailtext);
    if (s->maxRows() > std::max(9, m_lastRow))
        s->setMaxRows(std::max(9, m_lastRow));
    fitRows();
    // Restores the previous redraw setting rather than forcing it on.
    s->setReDraw(redraw);
}

void FrmSPPrint_HeaderFooter::readCode(const QString &code)
{
    m_curRow = 1;
    m_curCol = 1;
    // The runs of a cell gather here and go into the cell once, at the end: a cell of many
    // runs costs its length, not its length times its runs.
    QHash<quint64, QString> texts;
    const auto place = [&](QStringView text) {
        ensureRow(m_curRow);
        // The key packs the row into the high 32 bits and the column into the low 32 bits; row 2,
        // column 3 gives 0x0000000200000003.
        QString &cell = texts[quint64(quint32(m_curRow)) << 32 | quint32(m_curCol)];
        // A cell shows the font its text begins in, as it prints.
        if (cell.isEmpty())
            giveCurrentFont(m_curCol, m_curRow);
        cell += text;
    };
    QString error;
    PrintCode::Reader reader(code);
    PrintCode::Token t;
    // Reading stops at the first error, but whatever was read before it still reaches the cells
    // below.
    while (error.isEmpty() && reader.next(&t)) {
        // Font tokens only change m_fonts. The font reaches a cell when an alignment token or the
        // cell's first text arrives.
        if (m_fonts.apply(t))
            continue;
        switch (t.kind) {
        case PrintCode::Token::Text:
            place(t.text);
            break;
        case PrintCode::Token::PageNumber:
            place(kPageNumber);
            break;
        case PrintCode::Token::LineBreak:
            // The line comes once something goes on it; it starts on the left, as it prints.
            ++m_curRow;
            m_curCol = 1;
            break;
        case PrintCode::Token::Align:
            // An alignment token formats its cell with the current font at once. A cell that is
            // aligned but never given text therefore still shows that font, and its line counts as
            // used.
            AddCellData(kTextCols[t.value]);
            break;
        case PrintCode::Token::ErrorFontName:
            error = QStringLiteral("Error parsing FONT NAME");
            break;
        case PrintCode::Token::ErrorFontSize:
            error = QStringLiteral("Error parsing FONT SIZE");
            break;
        default:
            break;
        }
    }
    FpSpread *s = fpSpread1;
    // The hash has no order, which does not matter because each cell is written on its own.
    for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
        const int row = int(it.key() >> 32), col = int(it.key() & 0xFFFFFFFFu);
        s->SetText(col, row, it.value());
        s->setCol(col);
        s->setRow(row);
        // The grey page-number cell only when the number is all the cell holds.
        const bool page = it.value() == kPageNumber;
        // Both branches set the type and the colour, so a cell that holds the page number together
        // with other text becomes a plain black edit cell.
        s->setCellType(page ? FpSpread::CellTypeStaticText : FpSpread::CellTypeEdit);
        s->setForeColor(page ? kGrey : 0x000000);
    }
    // The error shows after the cells are filled, so the editor behind the box holds everything
    // read before the error.
    if (!error.isEmpty())
        ShowOkBox(this, QStringLiteral("GetHeaderDetail"), error);
}

// Lines grow to show their largest font whole.
void FrmSPPrint_HeaderFooter::fitRows()
{
    FpSpread *s = fpSpread1;
    const double normal = SpreadModel::DefaultRowHeight;
    for (int r = 1; r <= s->maxRows(); ++r) {
        double pt = 0;
        for (int c : kTextCols) // an empty cell too: what is typed there shows in its font
            pt = std::max(pt, s->cellFont(c, r).pointSizeF());
        // Example: a row whose largest font is 20 points becomes 30 high, while a row with only
        // small fonts keeps the default height.
        s->setRowHeight(r, std::max(normal, pt * 1.5));
    }
}

void FrmSPPrint_HeaderFooter::onOption(int i)
{
    // The chosen button shows the bold dialog font and the other button a plain one.
    QFont on = font(), off = font();
    off.setBold(false);
    Option3[i]->setFont(on);
    Option3[1 - i]->setFont(off);
    FpSpread *g = gPrintSpread.data();
    // GetHeaderDetail can show a message box on a code error, and this guard turns null if the
    // dialog is destroyed while that box is open.
    const QPointer<FrmSPPrint_HeaderFooter> self(this);
    GetHeaderDetail(g ? (i == 1 ? g->printFooter() : g->printHeader()) : QString());
    if (!self) // its box's window went
        return;
    // Only the Save label changes here; its enabled state stays as it was.
    Command3->setText(i == 1 ? QStringLiteral("Save Footer Text") : QStringLiteral("Save Header Text"));
}

void FrmSPPrint_HeaderFooter::onReset()
{
    MessageRequest box;
    box.title = QStringLiteral("Clear Text");
    box.text =
        QStringLiteral("Are you sure you want to clear the text and formatting for the selected header?");
    box.buttons = MsgButtons::YesNo;
    box.defaultButton = MsgButton::Yes;
    // Any answer but Yes leaves both the editor and the code untouched.
    if (UiSeam::current()->messageBox(this, box) != MsgButton::Yes)
        return;
    // Yes clears the code on the printed grid at once, before OK, so a later Cancel does not bring
    // it back.
    if (FpSpread *g = gPrintSpread.data()) {
        if (Option3[0]->isChecked())
            g->setPrintHeader(QString());
        else
            g->setPrintFooter(QString());
    }
    // Then shows the now-empty code as nine plain lines.
    GetHeaderDetail(QString());
}

void FrmSPPrint_HeaderFooter::onFontButton(int col, int row)
{
    // Font buttons sit one column to the right of their text column, so only clicks in columns 2,
    // 4 and 6 go on.
    const int textCol = col - 1;
    if (textCol != 1 && textCol != 3 && textCol != 5)
        return;
    FpSpread *s = fpSpread1;
    // The dialog opens on the font the cell shows, whether inherited or the cell's own.
    const QFont start = s->cellFont(textCol, row);
    QFont chosen;
    if (!UiSeam::current()->fontDialog(this, start, &chosen))
        return;
    s->setCol(textCol);
    s->setRow(row);
    // Name and size are now set on the cell, so from here on GetCellData writes them instead of
    // "no font".
    s->setFontName(chosen.family());
    // The cell holds the size its code will say: a whole number no larger than a code can set.
    const double pt = chosen.pointSizeF() > 0 ? chosen.pointSizeF() : start.pointSizeF();
    // Example: 10.6 points becomes 11, and any size above PrintCode::maxFontSize() is held to that
    // maximum. A font chosen by pixel size reports -1 points, so the old size is kept.
    s->setFontSize(std::clamp(Numbers::roundToInt(pt), 1, PrintCode::maxFontSize()));
    s->setFontBold(chosen.bold());
    s->setFontItalic(chosen.italic());
    s->setFontUnderline(chosen.underline());
    s->setFontStrikethru(chosen.strikeOut());
    // The row may need to grow or shrink for the new size.
    fitRows();
}

void FrmSPPrint_HeaderFooter::onRightClick(int clickType)
{
    // Only a click type of 2 counts; any other right-click event is ignored.
    if (clickType != 2)
        return;
    FpSpread *s = fpSpread1;
    const int col = s->activeCol(), row = s->activeRow();
    // The active cell must be in a text column, so a right click on a label or a button does
    // nothing.
    if (col != 1 && col != 3 && col != 5)
        return;
    const QString text = s->GetText(col, row);
    s->setCol(col);
    s->setRow(row);
    // Right-clicking a page-number cell removes the page number and leaves an empty black edit
    // cell.
    if (text == kPageNumber) {
        s->setCellType(FpSpread::CellTypeEdit);
        s->setForeColor(0x000000);
        s->SetText(col, row, QString());
        return;
    }
    // Existing text is replaced only after a Yes, while an empty cell takes the page number
    // straight away.
    if (!text.isEmpty()) {
        MessageRequest box;
        box.title = QStringLiteral("Replace Existing Text");
        box.text =
            QStringLiteral("Inserting page numbering in this cell will overwrite your exiting text.  Do you "
                           "want to replace the existing text with page numbers?");
        box.icon = MsgIcon::Question;
        box.buttons = MsgButtons::YesNo;
        box.defaultButton = MsgButton::Yes;
        if (UiSeam::current()->messageBox(this, box) != MsgButton::Yes)
            return;
    }
    s->setCol(col);
    s->setRow(row);
    // Grey static text is also how readCode shows a cell that holds only the page number.
    s->setCellType(FpSpread::CellTypeStaticText);
    s->setForeColor(kGrey);
    s->SetText(col, row, kPageNumber);
}
