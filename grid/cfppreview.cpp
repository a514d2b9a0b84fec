/*
 * Connects the spread grid to its print settings, preview and printing. SpreadPreview stores the
 * grid and its options in the print globals and applies title, header, footer and margins. It then
 * either prints at once or runs the preview dialog and returns that dialog's result.
 * PrintGridWithNotice prints and turns each failure outcome of the print engine into its own
 * warning.
 */
#include "cfppreview.h"

#include "fpspread.h"
#include "frmspprint_headerfooter.h"
#include "frmspprint_pagesetup.h"
#include "frmspprint_preview.h"
#include "frmspprint_printdlg.h"
#include "globals.h"
#include "modspreadprint.h"
#include "owneddialog.h"
#include "msgbox.h"
#include "printoutput.h"

#include <QApplication>
#include <QPrinter>

QString gPrintAppName;

namespace {

// Closes a dialog's instance only when one exists.
template <typename W> void unload(W *w)
{
    if (w)
        w->close();
}

} // namespace

cFpPreview::~cFpPreview()
{
    unload(FrmSPPrint_HeaderFooter::instance());
    unload(FrmSPPrint_PageSetup::instance());
    unload(FrmSPPrint_PrintDlg::instance());
    unload(FrmSPPrint_Preview::instance());
}

void cFpPreview::SetAppName(const QString &sName)
{
    gPrintAppName = sName;
}

bool PrintGridWithNotice(FpSpread *grid)
{
    SpreadPrintEngine *engine = FpSpread::printEngine();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool printed = grid->PrintSheet();
    // The wait cursor is restored before any message box appears.
    QApplication::restoreOverrideCursor();
    if (printed)
        return true;
    if (engine->outcome() == SpreadPrintEngine::Outcome::NoPages) {
        MsgBoxWarn(QStringLiteral("인쇄할 페이지가 없습니다."));
    } else if (engine->outcome() == SpreadPrintEngine::Outcome::Refused) {
        MsgBoxWarn(engine->refusal(grid));
    } else if (engine->outcome() == SpreadPrintEngine::Outcome::Failed) {
        MsgBoxWarn(QStringLiteral("인쇄하지 못했습니다.\r\n") + engine->failure());
    } else {
        // Names the printer, or the output file when the printer has no name.
        const QPrinter *pr = engine->printer();
        QString name = pr ? pr->printerName() : QString();
        if (name.isEmpty() && pr)
            name = pr->outputFileName();
        MsgBoxWarn(PrintOutput::withReason(QStringLiteral("인쇄를 시작하지 못했습니다.\r\n") + name,
                                           engine->failure()));
    }
    return false;
}

bool cFpPreview::SpreadPreview(FpSpread *obj, const QString &sRegKey, const QString &sTitle,
                               const QString &sHeadLeft, const QString &sHeadCenter, int printOT,
                               double fLeft, double fRight, double fTop, double fBottom, bool bPrintFoot,
                               int iPrintScalingMethod, const QString &sPrintFootText, bool bSkipPreview)
{
    if (!obj)
        return false;
    gPrintSpread = obj;
    gPrintScaling = iPrintScalingMethod;
    obj->setPrintScalingMethod(iPrintScalingMethod);
    // The missing name is only reported; the preview goes on.
    if (gPrintAppName.isEmpty()) {
        MsgBoxPlain(QStringLiteral("사용 프로그램이 설정되지 않았습니다."));
    }
    gPrintRegKey = sRegKey;
    ApplyPrintSettings(obj, sTitle, sHeadLeft, sHeadCenter, printOT, fLeft, fRight, fTop, fBottom, bPrintFoot,
                       sPrintFootText);
    gPrintZoomType = PrintSettings::zoomType();
    if (bSkipPreview) {
        obj->setPrintType(0);
        return PrintGridWithNotice(obj);
    }
    // The preview ends with the window it stands over.
    OwnedDialog<FrmSPPrint_Preview> form(QApplication::activeWindow());
    form.exec();
    // Set by the preview dialog when it printed.
    return FrmSPPrint_Preview::m_bPrintedOK;
}
