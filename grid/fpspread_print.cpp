/*
 * Routes the grid's Excel export and printing through replaceable back ends, held in two file-wide
 * pointers that every grid shares. With no exporter installed, a function-local XlsxExporter is
 * used; with no print engine installed, GridPrintEngine::instance() is used. Page-break rows are
 * handed out one per call from a list fetched on the first call of a pass.
 */
#include "fpspread.h"

#include "gridprintengine.h"
#include "xlsxexporter.h"

namespace {

SpreadExporter *g_exporter = nullptr;
SpreadPrintEngine *g_printEngine = nullptr;

} // namespace

// ---- export and printing ---------------------------------------------------------------

void FpSpread::setExporter(SpreadExporter *exporter)
{
    g_exporter = exporter;
}
void FpSpread::setPrintEngine(SpreadPrintEngine *engine)
{
    g_printEngine = engine;
}

// The installed exporter, else the grid's own .xlsx writer.
static SpreadExporter *activeExporter()
{
    static XlsxExporter xlsx;
    return g_exporter ? g_exporter : &xlsx;
}

bool FpSpread::ExportToExcel(const QString &file, const QString &sheetName, const QString &logFile)
{
    return activeExporter()->exportToExcel(this, file, sheetName, logFile);
}

bool FpSpread::ExportExcelBook(const QString &file, const QString &logFile)
{
    return activeExporter()->exportExcelBook(this, file, logFile);
}

QString FpSpread::exportError() const
{
    // Reports the error of whichever exporter is active now, so it changes if another exporter is
    // installed after a failed export.
    return activeExporter()->lastError();
}

SpreadPrintEngine *FpSpread::printEngine()
{
    return g_printEngine ? g_printEngine : GridPrintEngine::instance();
}

int FpSpread::printPageCount()
{
    return printEngine()->pageCount(this);
}

int FpSpread::printNextPageBreakRow()
{
    // The break list is fetched once per pass. Each call then removes and returns its first row,
    // and -1 means no breaks remain.
    if (!m_print.breaksStarted) {
        m_print.pendingBreaks = printEngine()->pageBreakRows(this);
        m_print.breaksStarted = true;
    }
    return m_print.pendingBreaks.isEmpty() ? -1 : m_print.pendingBreaks.takeFirst();
}

void FpSpread::setPrintNextPageBreakRow(int row)
{
    // Only -1 has any effect: it ends the pass so the next read fetches the breaks anew.
    if (row == -1) {
        m_print.breaksStarted = false;
        m_print.pendingBreaks.clear();
    }
}

bool FpSpread::PrintSheet()
{
    return printEngine()->printSheet(this);
}
