/*
 * Prints a grid as sheet labels. PrintBarcodeSheet packs its arguments into a SheetRequest, turns
 * the grid into a SheetRun with PrepareBarcodeSheet, and adds a progress window when a
 * QApplication exists. printSheetRun checks the run, picks the printer, checks that the labels fit
 * the paper, then draws page by page inside PrintOutput::run. It gathers counts, and the products
 * whose bars came out stretched or narrow, into the SheetPrintResult.
 */
#include "printbarcodesheet.h"

#include "printoutput.h"
#include "sheetlabelpainter.h"
#include "sheetprintprogress.h"

#include <QApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>

#include <memory>

SheetPrintResult PrintBarcodeSheet(FpSpread *grid, int barcodeColumn, int startPosition, int copiesColumn,
                                   const QString &nameHeader, const QString &barcodeHeader,
                                   const QString &priceHeader, const QString &extraHeader, QPrinter *printer,
                                   double priceFactor, const QString &otherHeader)
{
    SheetRequest request;
    request.barcodeColumn = barcodeColumn;
    request.startPosition = startPosition;
    request.copiesColumn = copiesColumn;
    request.nameHeader = nameHeader;
    request.barcodeHeader = barcodeHeader;
    request.priceHeader = priceHeader;
    request.extraHeader = extraHeader;
    request.priceFactor = priceFactor;
    request.otherHeader = otherHeader;
    const SheetRun run = PrepareBarcodeSheet(*grid, request);
    // With only a QCoreApplication no widget can be made, so the run prints without a progress
    // window.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return printSheetRun(run, printer);
    // The window that started the run may go while it draws; the progress window goes with it.
    QPointer<SheetPrintProgress> progress = new SheetPrintProgress(QApplication::activeWindow());
    SheetPrintResult result = printSheetRun(run, printer, [&progress](qint64 done, qint64 total) {
        // If the progress window is gone, the run goes on to the end.
        return !progress || progress->pageDone(done, total);
    });
    delete progress;
    return result;
}

SheetPaper sheetPaperOf(const QPrinter &printer)
{
    const QPageLayout layout = printer.pageLayout();
    SheetPaper paper;
    paper.size = layout.fullRect(QPageLayout::Millimeter).size();
    // With fullPage off, label positions count from the top-left of the printable area rather than
    // from the paper edge.
    if (!printer.fullPage())
        paper.origin = layout.paintRect(QPageLayout::Millimeter).topLeft();
    return paper;
}

SheetPrintResult printSheetRun(const SheetRun &run, QPrinter *printer, const SheetPageDone &pageDone)
{
    SheetPrintResult result;
    // The counts are copied before any check, so a refused run still reports them.
    result.noBarcode = run.noBarcode;
    result.notEncodable = run.notEncodable;
    result.pageCount = run.pageCount;
    if (!run.refusal.isEmpty()) {
        result.status = SheetPrintResult::Status::Refused;
        result.error = run.refusal;
        return result;
    }
    if (run.labelCount == 0) {
        // Starting a job here would push a blank sheet through the printer.
        result.status = SheetPrintResult::Status::NothingPrinted;
        return result;
    }

    const auto failed = [&result](const QString &why) {
        result.status = SheetPrintResult::Status::PrinterFailed;
        result.error = why;
    };
    const QString noPrinter = QStringLiteral("설치된 프린터가 없습니다.");
    // Owns a printer made here for the default printer. It lives until the function returns.
    std::unique_ptr<QPrinter> defaultPrinter;
    if (!printer) {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull()) {
            failed(noPrinter);
            return result;
        }
        defaultPrinter = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        printer = defaultPrinter.get();
    }
    // A native printer needs a name that is still installed. Any other format needs an output
    // file.
    if (printer->outputFormat() == QPrinter::NativeFormat) {
        if (printer->printerName().isEmpty())
            failed(noPrinter);
        else if (QPrinterInfo::printerInfo(printer->printerName()).isNull())
            failed(QStringLiteral("프린터 '%1'을(를) 찾을 수 없습니다.").arg(printer->printerName()));
    } else if (printer->outputFileName().isEmpty()) {
        // Qt turns a printer into a PDF writer without a file when no printer is installed.
        failed(noPrinter);
    }
    if (!result.error.isEmpty())
        return result;
    // The name used in messages: the file for PDF output, the printer otherwise.
    const QString target =
        printer->outputFormat() == QPrinter::PdfFormat ? printer->outputFileName() : printer->printerName();

    const SheetFit fit = run.fitOnPaper(sheetPaperOf(*printer));
    if (!fit.fits()) {
        result.status = SheetPrintResult::Status::Refused;
        // When both the top and the left could fit, the hint points at the margins; otherwise it
        // points at the label settings.
        result.error =
            fit.problem + (fit.topCanFit && fit.leftCanFit
                               ? QStringLiteral("\r\n바코드 인쇄 설정에서 여백을 고쳐 주십시오.")
                               : QStringLiteral("\r\n바코드 인쇄 설정에서 라벨 설정을 고쳐 주십시오."));
        return result;
    }

    const QString cannotStart = QStringLiteral("'%1'에 인쇄를 시작할 수 없습니다.").arg(target);
    // The name the job carries in the printer's queue (and the title of a PDF).
    printer->setDocName(QStringLiteral("Ondrix 바코드 라벨"));
    PrintOutput output(printer);
    qint64 drawn = 0;
    // Returns true for a finished run and also for one the user cancelled between pages. In both
    // cases the pages drawn are counted as sent.
    const bool delivered = output.run([&] {
        QPainter painter;
        if (!painter.begin(printer)) {
            failed(output.explained(cannotStart));
            return false;
        }
        SheetLabelPainter labels(&painter);
        const SheetGeometry &g = run.geometry;
        // One entry per product: the labels of a row follow one another.
        const auto note = [](QList<SheetProduct> *products, const SheetPlacedLabel &label) {
            if (products->isEmpty() || products->last().row != label.row)
                products->append({label.row, label.name, label.barcode});
        };
        SheetPager pager(run);
        QList<SheetPlacedLabel> page;
        bool cancelled = false;
        pager.nextPage(&page); // a run with labels has a first page
        for (;;) {
            for (const SheetPlacedLabel &label : std::as_const(page)) {
                const auto bars = labels.DrawLabel(label.x, label.y, g.labelWidth, g.labelLength,
                                                   label.barcode, run.layoutCode, label.texts);
                if (bars == SheetLabelPainter::Bars::Stretched)
                    note(&result.possiblyUnreadable, label);
                else if (bars == SheetLabelPainter::Bars::Narrow)
                    note(&result.narrowBars, label);
                ++result.labels;
            }
            // The next page is fetched before pageDone and newPage are called, so the last page
            // never opens a blank one. With 3 pages the callback sees (1, 3), then (2, 3), and
            // then the loop ends.
            ++drawn;
            if (!pager.nextPage(&page))
                break;
            // A cancelled run ends its document here: the pages drawn go out, nothing more.
            if (pageDone && !pageDone(drawn, run.pageCount)) {
                cancelled = true;
                break;
            }
            if (!printer->newPage()) {
                painter.end();
                // The state is read after the painter ends, so a job the user aborted is reported
                // as cancelled, not as failed.
                const bool aborted = printer->printerState() == QPrinter::Aborted;
                failed(output.explained(
                    QStringLiteral("'%1'에서 다음 페이지를 시작하지 못했습니다.").arg(target)));
                if (aborted)
                    result.status = SheetPrintResult::Status::Cancelled;
                return false;
            }
        }
        const bool ended = painter.end();
        const QPrinter::PrinterState state = printer->printerState();
        if (state == QPrinter::Aborted) {
            result.status = SheetPrintResult::Status::Cancelled;
            return false;
        }
        if (!ended || state == QPrinter::Error) {
            failed(QStringLiteral("'%1'로 인쇄 작업을 보내지 못했습니다.").arg(target));
            return false;
        }
        result.status = cancelled ? SheetPrintResult::Status::Cancelled : SheetPrintResult::Status::Printed;
        return true;
    });
    // If the job never started, the reason is given. A failed job with an output error reports
    // that error. Only a delivered job sets pages.
    if (!output.started())
        failed(output.explained(cannotStart));
    else if (!delivered && !output.error().isEmpty())
        failed(output.error()); // nothing of the document is left, so no page went out
    else if (delivered)
        result.pages = drawn;
    return result;
}
