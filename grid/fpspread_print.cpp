#include "fpspread.h"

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

bool FpSpread::ExportToExcel(const QString &file, const QString &sheetName, const QString &logFile)
{
    return g_exporter && g_exporter->exportToExcel(this, file, sheetName, logFile);
}

bool FpSpread::ExportExcelBook(const QString &file, const QString &logFile)
{
    return g_exporter && g_exporter->exportExcelBook(this, file, logFile);
}

int FpSpread::printPageCount()
{
    return g_printEngine ? g_printEngine->pageCount(this) : 0;
}

int FpSpread::printNextPageBreakRow()
{
    if (!m_print.breaksStarted) {
        m_print.pendingBreaks = g_printEngine ? g_printEngine->pageBreakRows(this) : QList<int>();
        m_print.breaksStarted = true;
    }
    return m_print.pendingBreaks.isEmpty() ? -1 : m_print.pendingBreaks.takeFirst();
}

void FpSpread::setPrintNextPageBreakRow(int row)
{
    if (row == -1) {
        m_print.breaksStarted = false;
        m_print.pendingBreaks.clear();
    }
}

bool FpSpread::PrintSheet()
{
    return g_printEngine && g_printEngine->printSheet(this);
}
