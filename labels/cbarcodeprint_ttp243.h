#pragma once

#include "barcodesettings.h"
#include "thermalport.h"

#include <QByteArray>
#include <QPointer>
#include <QString>

#include <memory>

#include <QProgressDialog>
#include <QWidget>

// One print job for a TSC TTP-243 family label printer. The caller's sequence:
//
//   CBarcodePrint_TTP243 job;
//   job.Initialize();                       // reads the settings, opens the port
//   for each chosen product: job.MakeCommand(copies, name, barcode, spec, price, code);
//   job.PrintCommand(CBarcodePrint_TTP243::FlushMarker);  // sends what was collected
//   job.Terminate();                        // closes the port
//   switch (job.result()) { ... }           // what to tell the user (see Result)
//
// The job shows its own error boxes (port not opened, a write or the close failed); the
// caller shows only what result() asks for. Sending keeps the window painted and shows
// progress for a long run; only one job sends at a time. A long run goes to the open port in
// pieces of about PieceBytes as MakeCommand makes them, so the job's memory does not grow
// with the number of labels; a short run goes in one send at the flush.
class CBarcodePrint_TTP243
{
public:
    // What became of the run, final after Terminate().
    enum class Result
    {
        NotOpened,   // the port did not open; the job showed why. Show nothing more.
        Failed,      // a write or the close failed, the run stopped; the job showed why
                     // (failure() repeats it). Do not say the labels were sent.
        NothingSent, // the port opened and closed, but there was nothing to print (no copies,
                     // no barcode, 0 columns). Show NothingSentMessage instead of the notice.
        Sent,        // every byte went to the port. The port cannot tell whether a printer
                     // is attached, so this means sent, not printed.
    };

    // The two characters backslash and zero: PrintCommand sends the collected text.
    static const QString FlushMarker;
    static const QString NothingSentMessage; // for Result::NothingSent

    explicit CBarcodePrint_TTP243(QWidget *parent = nullptr);
    ~CBarcodePrint_TTP243();
    CBarcodePrint_TTP243(const CBarcodePrint_TTP243 &) = delete;
    CBarcodePrint_TTP243 &operator=(const CBarcodePrint_TTP243 &) = delete;

    void Initialize();
    void Terminate();
    // FlushMarker sends the collected text; any other text replaces it and is sent instead.
    void PrintCommand(const QString &sInputCmd);
    void MakeCommand(int nPrintCount, const QString &sProdName, const QString &sBarcode,
                     const QString &sStand, const QString &sPrice, const QString &sCode);
    // True when Initialize opened the port.
    bool GetPortOpen() const;

    Result result() const { return m_result; }
    // Why the run did not reach the printer (NotOpened, Failed), "" otherwise.
    QString failure() const { return m_failure; }

    // The command text collected and not yet sent in a piece, in CP949 as it goes to the
    // printer.
    QByteArray commandBytes() const { return m_buffer; }
    static constexpr qsizetype PieceBytes = 64 * 1024;
    const BarcodeSettings::Thermal &settings() const { return m_settings; }

    // Give up on a printer that takes no data for this long (milliseconds).
    void setStallTimeout(int ms) { m_stallMs = ms; }

    // A job is sending right now (a second run is refused meanwhile).
    static bool isSending();

private:
    void LoadSettings();
    void PortOpen();
    void Print_PortClose();
    void showError(const QString &text);
    void fail(const QString &why);
    void showProgress(qint64 done, qint64 total);
    // last: the bytes end the job, so its whole size is known.
    bool sendBytes(const QByteArray &bytes, bool last);

    QPointer<QWidget> m_parent; // the window may close during a long send
    BarcodeSettings::Thermal m_settings;
    QByteArray m_buffer;     // built in CP949 as it goes, so a long run is converted once per product
    qint64 m_sentBefore = 0; // bytes already sent in pieces
    int m_labelsInRow = 0;
    bool m_portOpen = false;
    std::unique_ptr<ThermalPort> m_port;
    Result m_result = Result::NotOpened;
    QString m_failure;
    int m_stallMs = ThermalPort::DefaultStallMs;
    QPointer<QProgressDialog> m_progress; // a child of m_parent, which may go first
};
