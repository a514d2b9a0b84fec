#include "printbarcodesheet.h"

#include "sheetlabelpainter.h"
#include "sheetprintprogress.h"

#include <QApplication>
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
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return printSheetRun(run, printer);
    // The window that started the run may go while it draws; the progress window goes with it.
    QPointer<SheetPrintProgress> progress = new SheetPrintProgress(QApplication::activeWindow());
    const SheetPrintResult result = printSheetRun(run, printer, [&progress](qint64 done, qint64 total) {
        return !progress || progress->pageDone(done, total);
    });
    delete progress;
    return result;
}

SheetPrintResult printSheetRun(const SheetRun &run, QPrinter *printer, const SheetPageDone &pageDone)
{
    SheetPrintResult result;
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
        return result;
    };
    const QString noPrinter = QStringLiteral("설치된 프린터가 없습니다.");
    std::unique_ptr<QPrinter> defaultPrinter;
    if (!printer) {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull())
            return failed(noPrinter);
        defaultPrinter = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        printer = defaultPrinter.get();
    }
    if (printer->outputFormat() == QPrinter::NativeFormat) {
        if (printer->printerName().isEmpty())
            return failed(noPrinter);
        if (QPrinterInfo::printerInfo(printer->printerName()).isNull())
            return failed(QStringLiteral("프린터 '%1'을(를) 찾을 수 없습니다.").arg(printer->printerName()));
    } else if (printer->outputFileName().isEmpty()) {
        // Qt turns a printer into a PDF writer without a file when no printer is installed.
        return failed(noPrinter);
    }
    const QString target =
        printer->outputFormat() == QPrinter::PdfFormat ? printer->outputFileName() : printer->printerName();

    // The name the job carries in the printer's queue (and the title of a PDF).
    printer->setDocName(QStringLiteral("Ondrix 바코드 라벨"));
    QPainter painter;
    if (!painter.begin(printer))
        return failed(QStringLiteral("'%1'에 인쇄를 시작할 수 없습니다.").arg(target));
    SheetLabelPainter labels(&painter);
    const SheetGeometry &g = run.geometry;
    // One entry per product: the labels of a row follow one another.
    const auto note = [](QList<SheetProduct> *products, const SheetPlacedLabel &label) {
        if (products->isEmpty() || products->last().row != label.row)
            products->append({label.row, label.name, label.barcode});
    };
    SheetPager pager(run);
    QList<SheetPlacedLabel> page;
    qint64 drawn = 0;
    bool cancelled = false;
    pager.nextPage(&page); // a run with labels has a first page
    for (;;) {
        for (const SheetPlacedLabel &label : std::as_const(page)) {
            const auto bars = labels.DrawLabel(label.x, label.y, g.labelWidth, g.labelLength, label.barcode,
                                               run.layoutCode, label.texts);
            if (bars == SheetLabelPainter::Bars::Stretched)
                note(&result.possiblyUnreadable, label);
            else if (bars == SheetLabelPainter::Bars::Narrow)
                note(&result.narrowBars, label);
            ++result.labels;
        }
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
            result.status = printer->printerState() == QPrinter::Aborted
                                ? SheetPrintResult::Status::Cancelled
                                : SheetPrintResult::Status::PrinterFailed;
            result.error = QStringLiteral("'%1'에서 다음 장을 시작하지 못했습니다.").arg(target);
            return result;
        }
    }
    const bool ended = painter.end();
    const QPrinter::PrinterState state = printer->printerState();
    if (state == QPrinter::Aborted) {
        result.status = SheetPrintResult::Status::Cancelled;
    } else if (!ended || state == QPrinter::Error) {
        result.status = SheetPrintResult::Status::PrinterFailed;
        result.error = QStringLiteral("'%1'로 인쇄 작업을 보내지 못했습니다.").arg(target);
    } else if (cancelled) {
        result.status = SheetPrintResult::Status::Cancelled;
        result.pages = drawn;
    } else {
        result.status = SheetPrintResult::Status::Printed;
        result.pages = drawn;
    }
    return result;
}
