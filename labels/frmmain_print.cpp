// The printing side of the main window: printer and price choice, copy counts and the print
// run on the thermal printer or on label sheets.
#include "frmmain.h"

#include "barcodesettings.h"
#include "cbarcodeprint_ttp243.h"
#include "copycount.h"
#include "frmbarcodeprintset.h"
#include "frmbarcodesetup_ttp243.h"
#include "frmfloatmsg.h"
#include "fpspread.h"
#include "globals.h"
#include "msgbox.h"
#include "printbarcodesheet.h"
#include "qxcombo.h"
#include "qxtext.h"
#include "spreadtoolkit.h"
#include "ssoption.h"
#include "uiseam.h"
#include "numbers.h"
#include "owneddialog.h"

#include <QComboBox>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScopedValueRollback>
#include <QTimer>

namespace {

const QString kNoPrinterEntry = QStringLiteral("(설치된 프린터 없음)");
const QString kNothingToPrint = QStringLiteral("출력할 자료가 존재하지 않습니다.");
const QString kSent = QStringLiteral("인쇄 정보가 정상적으로 전송 완료되었습니다.");

FrmMain::PrinterSource &printerSource()
{
    static FrmMain::PrinterSource source;
    return source;
}

QStringList installedPrinters()
{
    const auto &s = printerSource();
    return s.names ? s.names() : QPrinterInfo::availablePrinterNames();
}

QString defaultPrinter()
{
    const auto &s = printerSource();
    return s.defaultName ? s.defaultName() : QPrinterInfo::defaultPrinterName();
}

// Points printer at the installed printer name; "" when it is ready, else why not.
QString selectPrinter(QPrinter *printer, const QString &name)
{
    const auto &s = printerSource();
    if (s.select)
        return s.select(printer, name);
    // Qt quietly turns a printer whose queue is gone into a PDF writer: say so instead.
    if (name.isEmpty() || QPrinterInfo::printerInfo(name).isNull())
        return QStringLiteral("프린터 '%1'을(를) 찾을 수 없습니다.\r\n프린터를 다시 선택해 주십시오.")
            .arg(name);
    printer->setOutputFormat(QPrinter::NativeFormat);
    printer->setPrinterName(name);
    return QString();
}

} // namespace

void FrmMain::setPrinterSource(const PrinterSource &source)
{
    printerSource() = source;
}

QString FrmMain::listText(int col, int row) const
{
    return GetSpreadText(spList, col, row);
}

QString FrmMain::chosenPrice(int row) const
{
    return listText(optPrice[0]->Value() ? ColInPrice : ColOutPrice, row);
}

void FrmMain::loadPrintOptions()
{
    optPrice[1]->setValue(true);
    txtCount->setText(QStringLiteral("0"));
    m_batchCount = QStringLiteral("0");
}

// The copies of a row, 0 for a row that is not chosen (or holds no good count).
static int rowCopies(const QString &choice, const QString &copies)
{
    int n = 0;
    if (Numbers::val(choice) <= 0 || !CopyCount::parse(copies, &n))
        return 0;
    return n;
}

void FrmMain::watchCopyCounts()
{
    connect(spList, &FpSpread::EditMode, this, [this](int col, int row, int mode, bool) {
        if (col == ColCopies && mode == 1)
            m_copiesBefore = listText(col, row);
    });
    connect(spList, &FpSpread::Change, this, &FrmMain::copyCountChanged);
}

void FrmMain::copyCountChanged(int col, int row)
{
    if (col != ColCopies)
        return;
    const QString typed = listText(col, row);
    int n = 0;
    if (CopyCount::parse(typed, &n))
        return;
    // Refused where it was typed: the cell keeps the count it had. The box waits until the
    // grid has finished taking the edit.
    spList->SetText(col, row, m_copiesBefore);
    QTimer::singleShot(0, this, [typed] { MsgBoxWarn(CopyCount::refusal(typed)); });
}

void FrmMain::loadPrinterChoice()
{
    optPrinter[0]->setValue(true);
    cmbPrinter->Clear();
    const QStringList names = installedPrinters();
    m_noPrinter = names.isEmpty();
    if (m_noPrinter) {
        cmbPrinter->AddItem(kNoPrinterEntry);
        cmbPrinter->setListIndex(0);
        return;
    }
    for (const QString &name : names)
        cmbPrinter->AddItem(name);
    // The default printer, or the last entry when the default is not among them.
    const QString wanted = defaultPrinter();
    int index = int(names.indexOf(wanted));
    if (index < 0)
        index = int(names.size()) - 1;
    cmbPrinter->setListIndex(index);
}

void FrmMain::loadPaperSetting()
{
    // The custom sheet is never in force from this window: a missing or custom choice is
    // the first preset sheet.
    if (BarcodeSettings::number(BarcodeSettings::SheetCode, 0) == 0 &&
        !BarcodeSettings::write(BarcodeSettings::SheetCode, QStringLiteral("1")))
        MsgBoxSettingsNotSaved(QStringLiteral("라벨 용지 설정"));
}

void FrmMain::optPrinter_Click(int index)
{
    cmbPrinter->setEnabled(index == 0);
}

void FrmMain::cmbPrinter_Click()
{
    if (m_noPrinter)
        return;
    selectPrinter(m_printer.get(), cmbPrinter->Text());
}

void FrmMain::btnSelect_Click()
{
    const int rows = spList->maxRows();
    if (rows == 0)
        return;
    const QString v = Numbers::val(listText(ColChoice, 1)) == 1 ? QStringLiteral("0") : QStringLiteral("1");
    spList->setReDraw(false);
    for (int row = 1; row <= rows; ++row)
        spList->SetText(ColChoice, row, v);
    spList->setReDraw(true);
}

void FrmMain::btnSetCount_Click()
{
    const int rows = spList->maxRows();
    if (rows == 0)
        return;
    int n = 0;
    if (!CopyCount::parse(txtCount->Text(), &n)) {
        const QString typed = txtCount->Text();
        txtCount->setText(m_batchCount);
        MsgBoxWarn(CopyCount::refusal(typed));
        return;
    }
    m_batchCount = txtCount->Text();
    const QString count = QString::number(n);
    spList->setReDraw(false);
    for (int row = 1; row <= rows; ++row)
        spList->SetText(ColCopies, row, count);
    spList->setReDraw(true);
}

void FrmMain::btnSetPrint_Click()
{
    if (optPrinter[0]->Value()) {
        OwnedDialog<frmBarCodePrintSet> dialog(this);
        dialog->paperList()->removeItem(0); // the custom sheet is not offered here
        if (!m_noPrinter)
            dialog->setPaper(sheetPaperOf(*m_printer));
        dialog.exec();
    } else {
        OwnedDialog<FrmBarcodeSetup_TTP243> dialog(this);
        dialog.exec();
    }
}

void FrmMain::btnBarcodePrint_Click()
{
    if (m_printing || CBarcodePrint_TTP243::isSending())
        return;
    const int rows = spList->maxRows();
    if (rows == 0) {
        MsgBoxInfo(kNothingToPrint);
        return;
    }
    MessageRequest question;
    question.title = gAppName;
    question.text = QStringLiteral("선택된 상품의 바코드를 출력하겠습니까?");
    question.icon = MsgIcon::None;
    question.buttons = MsgButtons::YesNo;
    question.defaultButton = MsgButton::Yes;
    if (UiSeam::current()->messageBox(this, question) != MsgButton::Yes)
        return;

    int count = 0;
    qint64 labels = 0;
    for (int row = 1; row <= rows; ++row) {
        const int copies = rowCopies(listText(ColChoice, row), listText(ColCopies, row));
        if (copies > 0) {
            ++count;
            labels += copies;
        }
    }
    if (count == 0) {
        MsgBoxInfo(kNothingToPrint);
        return;
    }
    if (labels > CopyCount::AskAbove &&
        MsgBoxYesNo(CopyCount::largeRunQuestion(labels), gAppName, false) != MsgButton::Yes)
        return;

    QScopedValueRollback busy(m_printing, true);
    if (optPrinter[1]->Value() && !optPrinter[0]->Value())
        thermalRun();
    else
        sheetRun(count);
}

void FrmMain::thermalRun()
{
    CBarcodePrint_TTP243 job(this);
    job.Initialize();
    const int rows = spList->maxRows();
    for (int row = 1; row <= rows; ++row) {
        if (const int copies = rowCopies(listText(ColChoice, row), listText(ColCopies, row)); copies > 0)
            job.MakeCommand(copies, listText(ColName, row), listText(ColBarcode, row),
                            listText(ColStand, row), chosenPrice(row), listText(ColAdminCode, row));
    }
    job.PrintCommand(CBarcodePrint_TTP243::FlushMarker);
    job.Terminate();
    switch (job.result()) {
    case CBarcodePrint_TTP243::Result::NotOpened:
    case CBarcodePrint_TTP243::Result::Failed:
        break; // the job has said why
    case CBarcodePrint_TTP243::Result::NothingSent:
        MsgBoxInfo(CBarcodePrint_TTP243::NothingSentMessage);
        break;
    case CBarcodePrint_TTP243::Result::Sent:
        ShowFloatMsg(kSent, 500);
        break;
    }
}

void FrmMain::sheetRun(int count)
{
    if (m_noPrinter) {
        MsgBoxWarn(QStringLiteral("설치된 프린터가 없어 라벨 용지에 인쇄할 수 없습니다.\r\n"
                                  "프린터를 설치한 뒤 프로그램을 다시 시작해 주십시오."));
        return;
    }
    // The printer named in the list now: print queues come and go while the window is open.
    const QString why = selectPrinter(m_printer.get(), cmbPrinter->Text());
    if (!why.isEmpty()) {
        MsgBoxWarn(why);
        return;
    }

    spListSub->setReDraw(false);
    spListSub->setMaxRows(0); // no row of an earlier run may print again
    spListSub->setMaxRows(count + 1);
    int r = 1;
    const int rows = spList->maxRows();
    for (int row = 1; row <= rows; ++row) {
        // Only rows that print at least one label: a row with a copy count below 1 would take
        // a place among the rows that the sheet printer reads.
        const int copies = rowCopies(listText(ColChoice, row), listText(ColCopies, row));
        if (Numbers::val(listText(ColChoice, row)) != 1 || copies <= 0)
            continue;
        spListSub->SetText(1, r, listText(ColCode, row));
        spListSub->SetText(2, r, listText(ColName, row));
        spListSub->SetText(3, r, listText(ColBarcode, row));
        spListSub->SetText(4, r, chosenPrice(row));
        spListSub->SetText(5, r, QString::number(copies));
        ++r;
    }
    spListSub->setReDraw(true);

    const SheetPrintResult result =
        PrintBarcodeSheet(spListSub, 3, 1, 5, QStringLiteral("상품명"), QStringLiteral("바코드"),
                          QStringLiteral("금액"), QString(), m_printer.get(), 1.0, QStringLiteral("기타"));
    const QString message = result.message();
    if (result.printed()) {
        ShowFloatMsg(kSent, 500);
        if (!message.isEmpty())
            MsgBoxInfo(message);
    } else if (result.status == SheetPrintResult::Status::NothingPrinted ||
               result.status == SheetPrintResult::Status::Cancelled) {
        MsgBoxInfo(message);
    } else {
        MsgBoxWarn(message);
    }
}
