/*
 * Exports a grid to a timestamped .xlsx file in the ExpExcel folder under the program folder, with
 * a log file of the same stem. ExportToExcelFile checks for data and asks the user unless told not
 * to. It then changes the grid through GridRestore: redraw off, optional caption rows copied from
 * the column headers, optional unlock of every cell, and a wait cursor. GridRestore flags each
 * change and undoes it once, either through the explicit calls at the end of the export or in its
 * destructor when an early exit skips them.
 */
#include "modexcel.h"

#include "atomicfile.h"
#include "clock.h"
#include "fpspread.h"
#include "globals.h"
#include "msgbox.h"
#include "programfolder.h"
#include "spreadmodel.h"
#include "spreadtoolkit.h"
#include "uiseam.h"
#include "xlsxexporter.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QUrl>

#include <exception>

namespace {

const QString kNoData = QStringLiteral("엑셀로 보낼 데이터가 없습니다.\r\n자료 검색후 엑셀로 보내세요.");
const QString kQuestion = QStringLiteral("엑셀로 자료를 내보내기 하시겠습니까?\r\n\r\n"
                                         "※내보낸 자료가 엑셀에서 편집되지 않을 경우,\r\n"
                                         "엑셀의 메뉴중 [도구] - [보호] -[시트보호 해제]를 클릭하세요.");
const QString kFailed = QStringLiteral("엑셀로 내보내기에 실패했습니다.");
const QString kNotOpened = QStringLiteral("엑셀 파일을 만들었지만 열 수 없습니다.\r\n"
                                          "파일을 여는 프로그램으로 직접 여세요.\r\n\r\n"
                                          "파일: %1\r\n폴더: %2");

// What the export changed on the grid, undone by the export's last steps or, should one of
// them not be reached, when the export returns.
class GridRestore
{
public:
    // Takes the active cell and the top row before any change, so redrawOn() can put them back.
    explicit GridRestore(FpSpread *grid)
        : m_grid(grid), m_activeCol(grid->activeCol()), m_activeRow(grid->activeRow()),
          m_topRow(grid->topRow())
    {
    }
    // Same order as the end of ExportToExcelFile; each step checks its own flag, so a step already
    // undone is skipped.
    ~GridRestore()
    {
        restoreCursor();
        restoreLocks();
        removeCaptionRows();
        redrawOn();
    }
    GridRestore(const GridRestore &) = delete;
    GridRestore &operator=(const GridRestore &) = delete;

    void redrawOff()
    {
        m_grid->setReDraw(false);
        m_redrawOff = true;
    }
    // Runs after removeCaptionRows in both paths, so the saved active cell and top row point at
    // the original rows again.
    void redrawOn()
    {
        if (!m_redrawOff)
            return;
        m_redrawOff = false;
        // The rows the captions pushed down are back: so is the active cell and the scroll.
        m_grid->SetActiveCell(m_activeCol, m_activeRow);
        m_grid->setTopRow(m_topRow);
        m_grid->setReDraw(true);
    }

    void addCaptionRows()
    {
        // maxRows grows by the number of header rows before inserting, and removeCaptionRows
        // shrinks it by the same count. With two header rows, rows 1 and 2 are inserted and data
        // row 1 becomes row 3.
        const int headerRows = m_grid->colHeaderRows();
        if (headerRows < 1)
            return;
        m_grid->setMaxRows(m_grid->maxRows() + headerRows);
        m_captionRows = headerRows;
        m_grid->setProperty(XlsxExporter::CaptionRowsProperty, headerRows);
        for (int r = 1; r <= headerRows; ++r) {
            m_grid->InsertRows(r, 1);
            m_grid->setRow(r);
            for (int c = 1; c <= m_grid->maxCols(); ++c) {
                m_grid->setCol(c);
                m_grid->setCellType(FpSpread::CellTypeStaticText);
                m_grid->setTypeHAlign(FpSpread::HAlignCenter);
                m_grid->setTypeVAlign(FpSpread::VAlignCenter);
                m_grid->setFontBold(true);
                m_grid->SetText(c, r, GetSpreadText(m_grid, c, r - 1001));
            }
        }
    }
    void removeCaptionRows()
    {
        if (m_captionRows < 1)
            return;
        const int rows = m_captionRows;
        // The count is cleared before deleting, so a second call does nothing.
        m_captionRows = 0;
        m_grid->setProperty(XlsxExporter::CaptionRowsProperty, QVariant());
        m_grid->DeleteRows(1, rows);
        m_grid->setMaxRows(m_grid->maxRows() - rows);
    }

    void unlockAll()
    {
        // Every cell's own lock (sheet, column, row and cell writes) comes back afterwards.
        m_locks = m_grid->spreadModel()->attrLayers(SpreadModel::AttrLock);
        m_locksSaved = true;
        m_grid->setCol(FpSpread::AllCells);
        m_grid->setRow(FpSpread::AllCells);
        m_grid->setLock(false);
    }
    void restoreLocks()
    {
        if (!m_locksSaved)
            return;
        m_locksSaved = false;
        // The flag is cleared first and the layers are moved out, so the locks are restored only
        // once.
        m_grid->spreadModel()->setAttrLayers(SpreadModel::AttrLock, std::move(m_locks));
    }

    void waitCursor()
    {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        m_cursorSet = true;
    }
    void restoreCursor()
    {
        if (!m_cursorSet)
            return;
        m_cursorSet = false;
        QGuiApplication::restoreOverrideCursor();
    }

private:
    FpSpread *m_grid;
    int m_activeCol, m_activeRow, m_topRow;
    bool m_redrawOff = false;
    int m_captionRows = 0;
    bool m_locksSaved = false;
    SpreadModel::AttrLayers m_locks;
    bool m_cursorSet = false;
};

// The reason the exporter wrote to its log, for the failure box.
QString logText(const QString &logFile)
{
    // Reads at most 4096 bytes as UTF-8. An unreadable log gives an empty string, which
    // failureText turns into the bare failure message.
    QFile log(logFile);
    if (!log.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(log.read(4096)).trimmed();
}

// What exports that were killed while writing left in the folder: their temporary files, by
// AtomicFile's own names. A file of the user's stays, whatever its name.
void removeKilledExports(const QString &folder)
{
    // Matches names of the form built below from the yyMMdd_HHmmss stamp, for both the .xlsx file
    // and the log.
    static const QRegularExpression exportName(QStringLiteral("Exp\\d{6}_\\d{6}(\\.xlsx|LOG\\.TXT)"));
    AtomicFile::removeLeftovers(folder, exportName);
}

QString failureText(const QString &why)
{
    // Line ends are normalised to CR LF: "a\nb" and "a\r\nb" both become "a\r\nb", placed on the
    // line after kFailed.
    if (why.isEmpty())
        return kFailed;
    QString lines = why;
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"))
        .replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return kFailed + QLatin1String("\r\n") + lines;
}

} // namespace

QString ExportToExcelFile(FpSpread *grid, const QString &sheetName, bool bUnlock, bool bNoAsk, bool bBook,
                          bool bOpenAfter, bool bHeaderRows)
{
    if (!grid)
        return QString();

    // Nothing to export: say so, and touch nothing.
    if (grid->dataRowCnt() <= 0) {
        MsgBoxInfo(kNoData, gAppName);
        return QString();
    }
    if (!bNoAsk && MsgBoxYesNo(kQuestion, gAppName, true) != MsgButton::Yes)
        return QString();

    // From here on, every change to the grid is undone when restore goes out of scope, even if a
    // later step is skipped.
    GridRestore restore(grid);
    restore.redrawOff();
    if (bHeaderRows)
        restore.addCaptionRows();

    QString folderProblem;
    const QString folder = ProgramFolder::join(QStringLiteral("ExpExcel"));
    // Leftovers are cleaned only when the folder is writable; otherwise folderProblem becomes the
    // reason shown below.
    const bool folderReady = ProgramFolder::ensureWritableFolder(folder, &folderProblem);
    if (folderReady)
        removeKilledExports(folder);

    const QString stem =
        folder + QStringLiteral("/Exp") + Clock::now().toString(QStringLiteral("yyMMdd_HHmmss"));
    const QString file = stem + QStringLiteral(".xlsx");
    const QString logFile = stem + QStringLiteral("LOG.TXT");

    restore.waitCursor();
    if (bUnlock)
        restore.unlockAll();

    // The sheet is built in memory: a grid too big for it fails here, and is reported below.
    bool exported = false;
    if (folderReady) {
        try {
            // bBook selects the whole-book export, which takes no sheet name.
            exported =
                bBook ? grid->ExportExcelBook(file, logFile) : grid->ExportToExcel(file, sheetName, logFile);
        } catch (const std::exception &) {
            exported = false;
        }
    }
    // The cursor is restored before any message box below is shown.
    restore.restoreCursor();

    QString result;
    if (exported) {
        result = file;
        // Without a program for the file the user would never learn where it went.
        if (bOpenAfter) {
            const QFileInfo written(file);
            const QString notOpened =
                kNotOpened.arg(written.fileName(), QDir::toNativeSeparators(written.absolutePath()));
            // The lambda holds its own copy of the message text, so the text stays valid whenever
            // openUrl calls it.
            UiSeam::current()->openUrl(QUrl::fromLocalFile(file),
                                       [notOpened] { MsgBoxWarn(notOpened, gAppName); });
        }
    } else {
        // The reason shown is the folder problem when the folder is not ready. Otherwise it is the
        // grid's export error, or failing that the start of the log file.
        QString why = folderProblem;
        if (folderReady) {
            why = grid->exportError();
            if (why.isEmpty())
                why = logText(logFile);
        }
        MsgBoxWarn(failureText(why), gAppName);
    }

    // Locks come back while the caption rows are still present, and redraw comes back last, after
    // the rows have shifted back.
    if (bUnlock)
        restore.restoreLocks();
    if (bHeaderRows)
        restore.removeCaptionRows();
    restore.redrawOn();
    // The file path on success, and an empty string on every other path.
    return result;
}
