/*
 * Builds one label printer job and sends it. Initialize reads the thermal settings and opens a
 * serial or parallel port. MakeCommand turns each product into text and barcode commands in a byte
 * buffer, adds print and clear commands whenever a row of columns fills, and sends the buffer
 * whenever it reaches PieceBytes. PrintCommand finishes a partly filled row and sends the rest,
 * and Terminate closes the port. m_result moves from NotOpened to NothingSent when the port opens,
 * then to Sent or Failed. The file-level g_sender marks the job that is inside sendBytes, and no
 * job starts a send while it is set.
 */
#include "cbarcodeprint_ttp243.h"

#include "cp949.h"
#include "globals.h"
#include "msgbox.h"
#include "printerports.h"
#include "thermalcommands.h"
#include "uiseam.h"
#include "units.h"

#include <QApplication>
#include <QProgressDialog>
#include <QWidget>

#include <string>

namespace {
// Shared by every instance: set only for the span of one send, so it tells any job whether another
// is writing.
CBarcodePrint_TTP243 *g_sender = nullptr;
} // namespace

const QString CBarcodePrint_TTP243::FlushMarker = QStringLiteral("\\0");
const QString CBarcodePrint_TTP243::NothingSentMessage =
    QStringLiteral("인쇄할 라벨이 없어 프린터로 보낸 정보가 없습니다.");

CBarcodePrint_TTP243::CBarcodePrint_TTP243(QWidget *parent) : m_parent(parent) {}

CBarcodePrint_TTP243::~CBarcodePrint_TTP243()
{
    delete m_progress; // QPointer: already gone with a parent that went first
    // Only a job that skipped Terminate still holds a port here, because Print_PortClose resets
    // m_port.
    if (m_port)
        m_port->close();
}

bool CBarcodePrint_TTP243::isSending()
{
    return g_sender != nullptr;
}

void CBarcodePrint_TTP243::Initialize()
{
    // Settings are read even when the job is refused, so MakeCommand can still build commands;
    // PrintCommand then sends nothing because the port never opened.
    LoadSettings();
    if (isSending()) {
        m_failure = QStringLiteral("다른 라벨 인쇄 정보를 보내는 중입니다. 다 보낸 뒤에 다시 인쇄하세요.");
        m_result = Result::NotOpened;
        MsgBoxWarn(m_failure);
        return;
    }
    PortOpen();
}

void CBarcodePrint_TTP243::LoadSettings()
{
    // Resets the buffer and the row position so that a reused job starts on a fresh row.
    m_buffer.clear();
    m_settings = BarcodeSettings::readThermal();
    m_labelsInRow = 0;
}

void CBarcodePrint_TTP243::PortOpen()
{
    // A nonzero portType is itself the COM number, e.g. 3 gives "COM3"; zero means parallel, e.g.
    // parallelPort 1 gives "LPT1".
    const bool serial = m_settings.portType != 0;
    const QString name = serial ? QStringLiteral("COM%1").arg(m_settings.portType)
                                : QStringLiteral("LPT%1").arg(m_settings.parallelPort);
    m_port = ThermalPort::create(serial ? ThermalPort::Kind::Serial : ThermalPort::Kind::Parallel, name,
                                 PrinterPorts::devicePath(name));
    if (!m_port->open()) {
        // The error text and number are read before reset, because reset destroys the port object
        // that holds them.
        m_failure = m_port->errorDescription();
        const int number = m_port->errorNumber();
        m_portOpen = false;
        m_result = Result::NotOpened;
        m_port.reset();
        showError(QStringLiteral("Error %1 (%2) in procedure PortOpen").arg(number).arg(m_failure));
        return;
    }
    m_portOpen = true;
    // NothingSent until a final send succeeds, so a run that adds no label reports that nothing
    // went out.
    m_result = Result::NothingSent;
}

void CBarcodePrint_TTP243::MakeCommand(int nPrintCount, const QString &sProdName, const QString &sBarcode,
                                       const QString &sStand, const QString &sPrice, const QString &sCode)
{
    const BarcodeSettings::Thermal &s = m_settings;
    // Zero or negative copies, an empty barcode or no columns leave the buffer untouched.
    if (nPrintCount < 1 || sBarcode.isEmpty() || s.columns < 1)
        return;
    // A clear command opens every label when there is one column, and only the first label of a
    // row otherwise.
    if (s.columns == 1 || m_labelsInRow == 0)
        m_buffer += ThermalCommands::clear();

    // The same texts go on every copy: make them safe and convert them once.
    const QByteArray font = ThermalCommands::field(s.fontName);
    const QByteArray type = ThermalCommands::field(s.barType);
    const QByteArray number = ThermalCommands::field(sBarcode);
    const bool withName = !sProdName.isEmpty() && s.printName == 1;
    const bool withStand = !sStand.isEmpty() && s.printStand == 1;
    const bool withPrice = !sPrice.isEmpty() && s.printPrice == 1;
    const bool withCode = !sCode.isEmpty() && s.printCode == 1;
    const QByteArray name = withName ? ThermalCommands::field(sProdName) : QByteArray();
    const QByteArray stand = withStand ? ThermalCommands::field(sStand) : QByteArray();
    const QByteArray price =
        withPrice ? ThermalCommands::field(ThermalCommands::priceText(sPrice)) : QByteArray();
    const QByteArray code = withCode ? ThermalCommands::field(sCode) : QByteArray();
    // Stored numbers fit in int, but their products may not: place in double.
    const double halfLabelDots = Units::thermalDots(s.labelLength / 2.0);

    std::string label; // one copy's lines, appended to the buffer in one piece
    for (int copy = 1; copy <= nPrintCount; ++copy) {
        label.clear();
        // Each label in a row is shifted right by its column index times the pitch, e.g.
        // m_labelsInRow 2 gives thermalDots(2 × columnPitch).
        const double dx = Units::thermalDots(static_cast<double>(m_labelsInRow) * s.columnPitch);
        // j runs from 0 to twoUp inclusive, and pass j is shifted down by j half label lengths, so
        // twoUp 0 draws each item once.
        for (int j = 0; j <= s.twoUp; ++j) {
            const double dy = halfLabelDots * j;
            if (withName)
                ThermalCommands::appendText(label, s.nameX + dx, s.nameY + dy, font, s.fontSize, name);
            if (withStand)
                ThermalCommands::appendText(label, s.standX + dx, s.standY + dy, font, s.fontSize, stand);
            if (withPrice)
                ThermalCommands::appendText(label, s.priceX + dx, s.priceY + dy, font, s.fontSize, price);
            if (withCode)
                ThermalCommands::appendText(label, s.codeX + dx, s.codeY + dy, font, s.fontSize, code);
            ThermalCommands::appendBarcode(label, s.barX + dx, s.barY + dy, type, s.barHeight,
                                           s.humanReadable, s.barWidth, number);
        }
        m_buffer.append(label.data(), static_cast<qsizetype>(label.size()));
        ++m_labelsInRow;
        // Example with 3 columns and 7 copies: print and clear follow copies 3 and 6, and copy 7
        // leaves m_labelsInRow at 1 for PrintCommand to finish.
        if (m_labelsInRow >= s.columns) {
            m_buffer += ThermalCommands::print();
            m_buffer += ThermalCommands::clear();
            m_labelsInRow = 0;
        }
        // A long run goes out as it is made. Without an open port nothing will ever be sent,
        // so a long run then keeps only its last piece.
        if (m_buffer.size() >= PieceBytes) {
            const bool sent =
                m_portOpen && m_port && m_result != Result::Failed && sendBytes(m_buffer, false);
            if (sent)
                m_sentBefore += m_buffer.size();
            m_buffer.clear();
            // With no open port the loop goes on and keeps dropping pieces; with an open port a
            // failed send ends the run here.
            if (!sent && m_portOpen)
                return; // the send failed and said so: nothing more goes out
        }
    }
}

void CBarcodePrint_TTP243::PrintCommand(const QString &sInputCmd)
{
    // A run whose port did not open, or whose send already failed, sends nothing more.
    if (!m_portOpen || !m_port || m_result == Result::Failed)
        return;
    // Any other text replaces the collected buffer with its CP949 bytes.
    if (sInputCmd != FlushMarker)
        m_buffer = Cp949::encode(sInputCmd);
    // With nothing to send the result stays as it was, normally NothingSent.
    if (m_buffer.isEmpty())
        return;
    // A partly filled row still needs its print command, or its labels would never come out.
    if (m_labelsInRow > 0) {
        m_buffer += ThermalCommands::print();
        m_buffer += ThermalCommands::clear();
        m_labelsInRow = 0;
    }
    // The CR LF goes on a copy, so commandBytes still shows the buffer without it.
    QByteArray bytes = m_buffer;
    // The parallel port gets the text as one line of output, ended by its own CR LF.
    if (m_port->kind() == ThermalPort::Kind::Parallel)
        bytes += "\r\n";
    // Only a successful final send sets Sent; a failed one has already set Failed in sendBytes.
    if (sendBytes(bytes, true))
        m_result = Result::Sent;
    delete m_progress;
}

bool CBarcodePrint_TTP243::sendBytes(const QByteArray &bytes, bool last)
{
    // The guard also covers a send started from the events that showProgress processes while
    // another send is running.
    if (isSending()) {
        fail(QStringLiteral("다른 라벨 인쇄 정보를 보내는 중입니다. 다 보낸 뒤에 다시 인쇄하세요."));
        MsgBoxWarn(m_failure);
        return false;
    }
    // Set just before the write and cleared just after it, whatever the outcome.
    g_sender = this;
    m_port->setStallTimeout(m_stallMs);
    m_port->setProgress([this](qint64 done, qint64 total) { showProgress(done, total); });
    const bool ok = m_port->send(bytes);
    // Clearing the callback keeps the port from holding a pointer to this job after the send.
    m_port->setProgress({});
    g_sender = nullptr;

    if (!ok) {
        delete m_progress;
        // Only the last send knows the job's size: a piece sent as the labels are made is
        // followed by pieces not yet made.
        const qint64 sent = m_sentBefore + m_port->bytesSent();
        const QString why =
            m_port->errorDescription() +
            (last ? QStringLiteral(", %1/%2 바이트 보냄").arg(sent).arg(m_sentBefore + bytes.size())
                  : QStringLiteral(", %1 바이트 보냄").arg(sent));
        // fail runs before the box is shown, so m_result and failure() already hold the reason.
        fail(why);
        showError(QStringLiteral("Error %1 (%2) in procedure Print_Barcode of Form FrmProd_prnbar")
                      .arg(m_port->errorNumber())
                      .arg(why));
        return false;
    }
    return true;
}

void CBarcodePrint_TTP243::Terminate()
{
    // A port that never opened has nothing to close; the progress dialog is dropped in either
    // case.
    if (m_portOpen)
        Print_PortClose();
    delete m_progress;
}

void CBarcodePrint_TTP243::Print_PortClose()
{
    if (!m_port)
        return;
    if (!m_port->close()) {
        const QString why = m_port->errorDescription();
        // After a failed send the close error does not replace the first reason, though it is
        // still shown.
        if (m_result != Result::Failed)
            fail(why);
        showError(QStringLiteral("Error %1 (%2) in procedure Print_PortClose of Form FrmProd_prnbar")
                      .arg(m_port->errorNumber())
                      .arg(why));
    }
    // The port is released whether or not the close worked.
    m_port.reset();
}

bool CBarcodePrint_TTP243::GetPortOpen() const
{
    return m_portOpen;
}

void CBarcodePrint_TTP243::fail(const QString &why)
{
    m_result = Result::Failed;
    m_failure = why;
}

void CBarcodePrint_TTP243::showError(const QString &text)
{
    // m_parent is a QPointer and is null once its window has gone, so the box falls back to the
    // active window.
    ShowOkBox(m_parent ? m_parent->window() : QApplication::activeWindow(), gAppName, text);
}

void CBarcodePrint_TTP243::showProgress(qint64 done, qint64 total)
{
    // Skipped under a non-GUI application and when total is zero or less, which would otherwise
    // divide by zero below.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()) || total <= 0)
        return;
    if (!m_progress) {
        // Created on the first progress report; with a minimum duration of 1000 ms it appears only
        // when the send runs longer than that.
        m_progress = new QProgressDialog(m_parent);
        m_progress->setWindowTitle(gAppName);
        m_progress->setLabelText(QStringLiteral("라벨 인쇄 정보를 프린터로 보내는 중입니다..."));
        m_progress->setCancelButton(nullptr);
        m_progress->setRange(0, 1000);
        m_progress->setMinimumDuration(1000);
        m_progress->setAutoClose(false);
        m_progress->setAutoReset(false);
        m_progress->setValue(0);
    }
    // The range is per mille: 30000 of 120000 bytes gives 250; the product stays in qint64.
    m_progress->setValue(static_cast<int>(done * 1000 / total));
    // Keep the windows painted, but take no clicks or keys until the send is over.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
