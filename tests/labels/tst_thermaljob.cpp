// The thermal label job: command texts as they reach a real port, and what becomes of a run
// whose port fails.
#include "barcodesettings.h"
#include "cbarcodeprint_ttp243.h"
#include "cp949.h"
#include "globals.h"
#include "printerports.h"
#include "settingsstore.h"
#include "testenv.h"
#include "thermalparallelport.h"
#include "thermalport.h"

#include <QDir>
#include <QFile>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <poll.h>
#include <pty.h>
#include <sys/stat.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

using Result = CBarcodePrint_TTP243::Result;
Q_DECLARE_METATYPE(Result)

struct Product
{
    int copies;
    QString name, barcode, stand, price, code;
};
Q_DECLARE_METATYPE(Product)

namespace {

// A pseudo-terminal whose master side is read on a thread, as a printer on a serial line
// would take the bytes.
class PtyPrinter
{
public:
    // Opens a fresh pty pair per object. With reading false no thread drains the master, so a
    // writer on the slave blocks once the line's buffer is full, which is how
    // stalledSerialLineFails makes a line that takes nothing.
    PtyPrinter(bool reading = true)
    {
        char name[128] = {};
        if (openpty(&m_master, &m_slave, name, nullptr, nullptr) != 0)
            qFatal("openpty failed");
        termios t;
        tcgetattr(m_slave, &t);
        // Raw mode keeps the line discipline from translating or echoing bytes, so the "\r\n"
        // endings reach the master exactly as the job wrote them.
        cfmakeraw(&t);
        tcsetattr(m_slave, TCSANOW, &t);
        m_path = QString::fromLocal8Bit(name);
        // The master is non-blocking so that a read after a spurious wakeup returns at once and
        // the loop gets back to its stop check.
        fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
        if (reading)
            m_thread = std::thread([this] { run(); });
    }
    // stop() joins the reader before either descriptor is closed, so the thread never polls a
    // closed or reused descriptor.
    ~PtyPrinter()
    {
        stop();
        ::close(m_master);
        ::close(m_slave);
    }
    QString path() const { return m_path; }
    int slave() const { return m_slave; }
    // Everything that arrived, once the writer is done.
    QByteArray received()
    {
        // Joining first means the thread has drained the master until a quiet 20 ms poll, so every
        // byte written before this call is in m_bytes.
        stop();
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_bytes;
    }

private:
    void run()
    {
        char buf[4096];
        for (;;) {
            pollfd p{m_master, POLLIN, 0};
            // The 20 ms timeout bounds how long stop() waits once no more data comes.
            const int r = ::poll(&p, 1, 20);
            if (r > 0) {
                const ssize_t n = ::read(m_master, buf, sizeof buf);
                if (n > 0) {
                    std::lock_guard<std::mutex> lock(m_mutex);
                    m_bytes.append(buf, n);
                    // After a successful read the loop skips the stop check, so pending data is
                    // always drained before the thread may return.
                    continue;
                }
            }
            // The stop flag is checked only when a poll found nothing or the read gave no bytes.
            if (m_stop)
                return;
        }
    }
    // A second call finds the thread no longer joinable and does nothing, so received() and the
    // destructor may both call it.
    void stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }

    int m_master = -1, m_slave = -1;
    QString m_path;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    // Guards m_bytes between the reader thread and received().
    std::mutex m_mutex;
    QByteArray m_bytes;
};

// A FIFO with a reader that never reads: the pipe fills and then takes nothing, as a printer
// that is switched off. The reader closes with the object, also when a check fails first.
class StalledFifo
{
public:
    // The reader is opened non-blocking because opening a FIFO for reading otherwise waits for a
    // writer. Its presence lets the job's later open for writing succeed. If mkfifo fails,
    // m_reader stays -1 and isReady() reports false.
    explicit StalledFifo(const QString &path) : m_path(path)
    {
        const QByteArray name = QFile::encodeName(path);
        if (::mkfifo(name.constData(), 0600) == 0)
            m_reader = ::open(name.constData(), O_RDONLY | O_NONBLOCK);
    }
    ~StalledFifo()
    {
        if (m_reader >= 0)
            ::close(m_reader);
    }
    StalledFifo(const StalledFifo &) = delete;
    StalledFifo &operator=(const StalledFifo &) = delete;

    bool isReady() const { return m_reader >= 0; }
    QString path() const { return m_path; }

private:
    QString m_path;
    int m_reader = -1;
};

// Each entry is split at its first '=', so "단수=" stores an empty value. A failing QVERIFY here
// returns from this helper only, but the failure is still recorded for the running test.
void store(const QStringList &settings)
{
    for (const QString &s : settings) {
        const int eq = s.indexOf(QLatin1Char('='));
        QVERIFY(BarcodeSettings::write(s.left(eq), s.mid(eq + 1)));
    }
}

void mapPort(const QString &port, const QString &path)
{
    // The entry goes under gAppName, which init() sets, in the PrinterPorts section that
    // PrinterPorts::devicePath reads in portNames.
    QVERIFY(SettingsStore::set(gAppName, PrinterPorts::section(), port, path));
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened reads as empty bytes, so a missing capture file compares like
    // an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const QString Cls = QStringLiteral("CLS \r\n");
const QString Print = QStringLiteral("PRINT 1,1\r\n");
QString text(int x, int y, const QString &t)
{
    // Builds one TEXT line in font "K" at scale 1,1, as the job writes it with default settings.
    return QStringLiteral("TEXT %1,%2,\"K\" ,0,1,1,\"%3\"\r\n").arg(x).arg(y).arg(t);
}
QString bar(int x, int y, const QString &number)
{
    // Builds one BARCODE line with the default symbology "128M", height 60 and the widths 2,2.
    return QStringLiteral("BARCODE %1,%2,\"128M\",60,1,0,2,2,\"%3\"\r\n").arg(x).arg(y).arg(number);
}
// Name, size text (규격), price and barcode of a label at an offset, default positions.
QString label(int dx, int dy, const QString &name, const QString &stand, const QString &price,
              const QString &number)
{
    // Name, size text and price lines are left out when their text is empty, but the BARCODE line
    // is always added, mirroring how the job skips empty fields.
    QString s;
    if (!name.isEmpty())
        s += text(10 + dx, 10 + dy, name);
    if (!stand.isEmpty())
        s += text(10 + dx, 20 + dy, stand);
    if (!price.isEmpty())
        s += text(120 + dx, 20 + dy, price);
    return s + bar(10 + dx, 60 + dy, number);
}

// A port that fails where the test says, to reach errors a real device cannot give here
// (the tests run as root, who may open anything).
class FailingPort : public ThermalPort
{
public:
    // A nonzero openError or closeError makes that step fail with the given errno, passed on
    // through fail() so the job builds its message from it.
    FailingPort(Kind kind, const QString &name, const QString &path, int openError, int closeError)
        : ThermalPort(kind, name, path), m_openError(openError), m_closeError(closeError)
    {
    }
    bool open() override
    {
        if (m_openError)
            fail(m_openError);
        return m_openError == 0;
    }
    // Every byte is reported as delivered, so only open and close can fail in the seam tests.
    bool send(const QByteArray &data) override
    {
        delivered(data.size(), data.size());
        return true;
    }
    bool close() override
    {
        if (m_closeError)
            fail(m_closeError);
        return m_closeError == 0;
    }

private:
    int m_openError, m_closeError;
};

} // namespace

class TestThermalJob : public QObject
{
    Q_OBJECT

private slots:
    // Each test gets a new TestEnv. The app name is set because it is the message box title
    // (checked as "Ondrix") and the settings group that mapPort writes to.
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        gAppName = QStringLiteral("Ondrix");
    }
    void cleanup()
    {
        // The factory is cleared before the environment goes, so a FailingPort factory from one
        // test never serves the next.
        ThermalPort::setFactory({});
        m_env.reset();
    }

    void commandText_data();
    void commandText();
    void readsSettings_data();
    void readsSettings();
    void missingDeviceIsNotOpenedAndNotCreated();
    void failingWriteStopsTheRun_data();
    void failingWriteStopsTheRun();
    void stalledSerialLineFails();
    void busySerialPortIsNotOpened();
    void serialLineIs9600_8N1();
    void portNames_data();
    void portNames();
    void seamErrorsNameTheDeviceAndGroup_data();
    void seamErrorsNameTheDeviceAndGroup();
    void secondRunIsRefusedWhileSending();
    void regularFilePortHoldsOnlyThisRun();
    void serialPortThatIsNoTerminal_data();
    void serialPortThatIsNoTerminal();
    void reopeningKeepsNoDescriptor();
    void parentMayGoDuringTheSend();
    void longRunGoesOutInPieces();
    void failedPieceSaysOnlyWhatWentOut_data();
    void failedPieceSaysOnlyWhatWentOut();

private:
    std::unique_ptr<TestEnv> m_env;
};

void TestThermalJob::commandText_data()
{
    QTest::addColumn<QString>("port");
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<QList<Product>>("products");
    QTest::addColumn<QString>("printArg");
    QTest::addColumn<QString>("expected");

    // Passing this marker to PrintCommand sends what MakeCommand collected. Any other text
    // replaces the collected text, as one case shows.
    const QString flush = CBarcodePrint_TTP243::FlushMarker;
    // Two copies with a management code "A01" that a fresh store does not print, so only the name,
    // size, price and barcode lines appear.
    const Product apple{2, "사과", "8801234567890", "1kg", "1500", "A01"};
    // Empty size and price give no lines for them, leaving name and barcode.
    const Product pear{1, "배", "8800000000002", "", "", ""};

    struct Case
    {
        const char *name;
        QStringList settings;
        QList<Product> products;
        QString printArg;
        QString expected;
    };
    // In the two-column cases the second label sits 416 dots right, 8 times the stored 52. With
    // three copies, two fill a row and print, and the flush prints the lone third. For label
    // length 20 the second copy sits 80 down.
    const QList<Case> cases = {
        // Fresh store: the management code is not printed; the flush adds nothing.
        {"two copies one column",
         {},
         {apple},
         flush,
         "CLS \r\n"
         "TEXT 10,10,\"K\" ,0,1,1,\"사과\"\r\n"
         "TEXT 10,20,\"K\" ,0,1,1,\"1kg\"\r\n"
         "TEXT 120,20,\"K\" ,0,1,1,\"\\ 1,500원\"\r\n"
         "BARCODE 10,60,\"128M\",60,1,0,2,2,\"8801234567890\"\r\n"
         "PRINT 1,1\r\n"
         "CLS \r\n"
         "TEXT 10,10,\"K\" ,0,1,1,\"사과\"\r\n"
         "TEXT 10,20,\"K\" ,0,1,1,\"1kg\"\r\n"
         "TEXT 120,20,\"K\" ,0,1,1,\"\\ 1,500원\"\r\n"
         "BARCODE 10,60,\"128M\",60,1,0,2,2,\"8801234567890\"\r\n"
         "PRINT 1,1\r\n"
         "CLS \r\n"},
        {"two columns pitch 52 two products",
         {"단수=2", "한단폭=52"},
         {{1, "사과", "8801234567890", "1kg", "1500", ""}, pear},
         flush,
         Cls + label(0, 0, "사과", "1kg", "\\ 1,500원", "8801234567890") +
             label(416, 0, "배", "", "", "8800000000002") + Print + Cls},
        {"two columns three copies then the flush",
         {"단수=2", "한단폭=52"},
         {{3, "배", "8800000000002", "", "", ""}},
         flush,
         Cls + label(0, 0, "배", "", "", "8800000000002") + label(416, 0, "배", "", "", "8800000000002") +
             Print + Cls + label(0, 0, "배", "", "", "8800000000002") + Print + Cls},
        {"two-up label length 20",
         {"상하2부=1", "라벨길이=20"},
         {{1, "배", "8800000000002", "", "900", ""}},
         flush,
         Cls + label(0, 0, "배", "", "\\ 900원", "8800000000002") +
             label(0, 80, "배", "", "\\ 900원", "8800000000002") + Print + Cls},
        {"empty price prints no price line",
         {"단가인쇄=1"},
         {{1, "배", "8800000000002", "2kg", "", ""}},
         flush,
         Cls + label(0, 0, "배", "2kg", "", "8800000000002") + Print + Cls},
        {"text other than the flush marker replaces the collected text",
         {},
         {apple},
         "CLS \r\nPRINT 1,1\r\n",
         "CLS \r\nPRINT 1,1\r\n"},
        {"columns stored empty sends nothing", {"단수="}, {apple}, flush, ""},
        // More than a 16-bit counter reaches and more than a line buffers.
        {"a long run arrives whole",
         {"규격인쇄=0", "단가인쇄=0"},
         {{400, "배", "8800000000002", "", "", ""}},
         flush,
         Cls + (label(0, 0, "배", "", "", "8800000000002") + Print + Cls).repeated(400)},
        {"no barcode and no copies give no lines",
         {},
         {{1, "배", "", "", "", ""},
          {0, "배", "8800000000002", "", "", ""},
          {-3, "배", "8800000000002", "", "", ""}},
         flush,
         ""},
        // Quotes and line breaks in product texts stay inside their field; a character
        // CP949 cannot hold becomes "?".
        {"quotes, line breaks and the management code",
         {"관리코드인쇄=1", "관리코드X좌표=200", "관리코드Y좌표=5"},
         {{1, "12\" 모니터\r\n2대", "88\"01", "A\nB", "무료", "C\"1🍎"}},
         flush,
         Cls + text(10, 10, "12\\[\"] 모니터  2대") + text(10, 20, "A B") + text(120, 20, "\\ 무료원") +
             text(200, 5, "C\\[\"]1🍎") + bar(10, 60, "88\\[\"]01") + Print + Cls},
        {"font, size, bar settings and negative positions",
         {"상품명폰트=TSC_0.BF2", "폰트크기=3", "바코드종류=EAN13", "바코드높이=100", "바코드넓이=1",
          "바코드숫자표시=0", "상품명X좌표=-4", "규격인쇄=0", "단가인쇄=0"},
         {{1, "배", "8800000000002", "2kg", "10", ""}},
         flush,
         "CLS \r\nTEXT -4,10,\"TSC_0.BF2\" ,0,3,3,\"배\"\r\nBARCODE "
         "10,60,\"EAN13\",100,0,0,1,1,\"8800000000002\"\r\n"
         "PRINT 1,1\r\nCLS \r\n"},
        {"grouped and negative prices",
         {"규격인쇄=0", "상품명인쇄=0"},
         {{1, "", "1", "", "1234567.5", ""}, {1, "", "2", "", "-1,000", ""}, {1, "", "3", "", "12a", ""}},
         flush,
         Cls + text(120, 20, "\\ 1,234,568원") + bar(10, 60, "1") + Print + Cls + Cls +
             text(120, 20, "\\ -1,000원") + bar(10, 60, "2") + Print + Cls + Cls + text(120, 20, "\\ 12a원") +
             bar(10, 60, "3") + Print + Cls},
    };
    // Every case runs once on the parallel port and once on the serial line, with identical
    // expected text, so both paths share one command builder.
    for (const Case &c : cases) {
        for (const char *port : {"parallel", "serial"}) {
            QTest::newRow(qPrintable(QString(port) + ": " + c.name))
                << QString(port) << c.settings << c.products << c.printArg << c.expected;
        }
    }
}

void TestThermalJob::commandText()
{
    QFETCH(QString, port);
    QFETCH(QStringList, settings);
    QFETCH(QList<Product>, products);
    QFETCH(QString, printArg);
    QFETCH(QString, expected);

    // Test settings go in before the port type, so a case cannot override the port selection
    // below.
    store(settings);
    std::unique_ptr<PtyPrinter> pty;
    const QString file = m_env->path("lp0");
    if (port == "parallel") {
        // In these tests PORTTYPE=0 with PORTTYPE2=n pairs with LPTn, and PORTTYPE=n alone or a
        // fresh store with a COM port, as the box texts in the seam and busy tests confirm.
        store({"PORTTYPE=0", "PORTTYPE2=1"});
        QFile f(file);
        // The capture file is created first because the job opens existing device paths only and
        // does not create them.
        QVERIFY(f.open(QIODevice::WriteOnly));
        mapPort("LPT1", file);
    } else {
        pty = std::make_unique<PtyPrinter>();
        mapPort("COM1", pty->path());
    }

    CBarcodePrint_TTP243 job;
    job.Initialize();
    QVERIFY(job.GetPortOpen());
    for (const Product &p : products)
        job.MakeCommand(p.copies, p.name, p.barcode, p.stand, p.price, p.code);
    // PrintCommand gets the row's argument, either the flush marker or literal text that replaces
    // what was collected.
    job.PrintCommand(printArg);
    job.Terminate();
    // No box may appear on a good run. The last box text is printed if one does, to show why.
    QVERIFY2(m_env->ui.boxes.isEmpty(), qPrintable(m_env->ui.lastBoxText()));
    // An empty expected text means nothing reached the port, which the job reports as NothingSent
    // rather than Sent.
    QCOMPARE(job.result(), expected.isEmpty() ? Result::NothingSent : Result::Sent);

    QByteArray want = Cp949::encode(expected);
    // The parallel path adds one "\r\n" after a non-empty run. An empty run gets no trailer.
    if (port == "parallel" && !want.isEmpty())
        want += "\r\n";
    const QByteArray got = pty ? pty->received() : readFile(file);
    QCOMPARE(got, want);
    // The emoji cannot be held in CP949, so it must reach the port as "?".
    if (expected.contains("🍎"))
        QVERIFY(got.contains("C\\[\"]1?\""));
    // Checks two fixed encoded byte sequences, to see that the bytes on the wire are CP949 and not
    // UTF-8.
    if (expected.contains("사과"))
        QVERIFY(got.contains("\"\xbb\xe7\xb0\xfa\"") && got.contains("1,500\xbf\xf8\""));
}

void TestThermalJob::readsSettings_data()
{
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<QString>("expected"); // the first label of one copy

    // With a fresh store the name is at 10,10, the size text at 10,20, the price at 120,20 and the
    // barcode at 10,60.
    QTest::newRow("fresh store") << QStringList() << label(0, 0, "배", "2kg", "\\ 10원", "1");
    QTest::newRow("empty and text read as 0")
        << QStringList{"상품명X좌표=", "상품명Y좌표=abc"}
        << text(0, 0, "배") + text(10, 20, "2kg") + text(120, 20, "\\ 10원") + bar(10, 60, "1");
    // Halves round to even: 12.5 gives 12 and 13.5 gives 14.
    QTest::newRow("halves round to even")
        << QStringList{"상품명X좌표=12.5", "상품명Y좌표=13.5", "규격인쇄=0", "단가인쇄=0"}
        << text(12, 14, "배") + bar(10, 60, "1");
    // Values that do not fit the job's numbers fall back to the defaults.
    QTest::newRow("too large") << QStringList{"상품명X좌표=99999999999", "단수=1e30",
                                              "바코드높이=-3000000000", "규격인쇄=0", "단가인쇄=0"}
                               << text(10, 10, "배") + bar(10, 60, "1");
    // Out of their sensible range, as a stray edit of the file could leave them.
    QTest::newRow("out of range") << QStringList{"상하2부=2000000000", "단수=101",   "폰트크기=99",
                                                 "상품명X좌표=-20000", "규격인쇄=0", "단가인쇄=0"}
                                  << text(10, 10, "배") + bar(10, 60, "1");
    // Only the value 1 turns a print flag on, so 2 and -1 both suppress their lines.
    QTest::newRow("flag other than 1 prints nothing")
        << QStringList{"규격인쇄=2", "단가인쇄=-1"} << text(10, 10, "배") + bar(10, 60, "1");
}

void TestThermalJob::readsSettings()
{
    QFETCH(QStringList, settings);
    QFETCH(QString, expected);
    store(settings);
    // The mapped path does not exist, so opening fails, yet MakeCommand still collects commands
    // that commandBytes() exposes.
    mapPort("COM1", m_env->path("no-port")); // the port fails; collecting goes on
    CBarcodePrint_TTP243 job;
    job.Initialize();
    job.MakeCommand(1, "배", "1", "2kg", "10", "");
    QCOMPARE(job.commandBytes(), Cp949::encode(Cls + expected + Print + Cls));
}

void TestThermalJob::missingDeviceIsNotOpenedAndNotCreated()
{
    const QString missing = m_env->path("no-printer");
    store({"PORTTYPE=0", "PORTTYPE2=2"});
    mapPort("LPT2", missing);

    CBarcodePrint_TTP243 job;
    job.Initialize();
    QVERIFY(!job.GetPortOpen());
    // The open failure gives exactly one box with the app name as title and no icon.
    QCOMPARE(m_env->ui.boxes.size(), 1);
    const MessageRequest box = m_env->ui.boxes[0].request;
    QCOMPARE(box.title, QString("Ondrix"));
    QCOMPARE(box.icon, MsgIcon::None);
    // The text carries the errno, the device path, the port name and a hint, then the procedure
    // name "PortOpen".
    QCOMPARE(box.text, QString("Error %1 (%2 (LPT2): 장치가 없습니다. 프린터 연결과 포트 설정을 확인하세요) "
                               "in procedure PortOpen")
                           .arg(ENOENT)
                           .arg(missing));

    // Commands are still collected after a failed open.
    job.MakeCommand(1, "배", "1", "", "", "");
    QVERIFY(!job.commandBytes().isEmpty());
    job.PrintCommand(CBarcodePrint_TTP243::FlushMarker);
    job.Terminate();
    // Flushing and terminating an unopened job add no second box.
    QCOMPARE(m_env->ui.boxes.size(), 1);
    QCOMPARE(job.result(), Result::NotOpened);
    // A missing device is never created by the open attempt.
    QVERIFY(!QFile::exists(missing));
}

void TestThermalJob::failingWriteStopsTheRun_data()
{
    QTest::addColumn<QString>("device"); // "full" or "fifo"
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("why");
    // /dev/full fails every write with ENOSPC, so the box reports the system's own text for that
    // code.
    QTest::newRow("write error") << "full" << ENOSPC << QString::fromLocal8Bit(strerror(ENOSPC));
    // A FIFO whose reader never reads fills and then blocks. The job gives up after its stall
    // timeout with ETIMEDOUT and a printer hint instead of the system text.
    QTest::newRow("printer takes nothing")
        << "fifo" << ETIMEDOUT << QString("프린터가 데이터를 받지 않습니다. 전원, 용지, 케이블을 확인하세요");
}

void TestThermalJob::failingWriteStopsTheRun()
{
    QFETCH(QString, device);
    QFETCH(int, error);
    QFETCH(QString, why);

    QString path = "/dev/full";
    std::optional<StalledFifo> fifo;
    if (device == "fifo") {
        fifo.emplace(m_env->path("stalled"));
        QVERIFY(fifo->isReady());
        path = fifo->path();
    }
    store({"PORTTYPE=0", "PORTTYPE2=3"});
    mapPort("LPT3", path);

    // The timer fires only while the event loop runs, so progressShown can turn true only if the
    // job pumps events and shows a visible QProgressDialog during the send.
    bool progressShown = false;
    QTimer peek;
    QObject::connect(&peek, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<QProgressDialog *>(w) && w->isVisible())
                progressShown = true;
    });
    peek.start(100);

    CBarcodePrint_TTP243 job;
    job.setStallTimeout(1500);
    job.Initialize();
    QVERIFY(job.GetPortOpen());
    // 50000 times the 6-byte "CLS \r\n" gives 300,000 bytes. The parallel trailer makes it
    // 300,002, which the box reports as the total.
    const QString big = QString("CLS \r\n").repeated(50000); // 300,000 bytes, more than a pipe holds
    job.PrintCommand(big);
    // After the failure this flush sends nothing and adds no second box.
    job.PrintCommand(CBarcodePrint_TTP243::FlushMarker); // the run has stopped: nothing more is tried
    job.Terminate();

    QCOMPARE(job.result(), Result::Failed);
    // GetPortOpen keeps reporting that the open succeeded even though the send failed.
    QVERIFY(job.GetPortOpen());
    QCOMPARE(m_env->ui.boxes.size(), 1);
    const QString box = m_env->ui.boxes[0].request.text;
    QVERIFY2(box.startsWith(QString("Error %1 (%2 (LPT3): %3, ").arg(error).arg(path, why)), qPrintable(box));
    QVERIFY2(box.endsWith(QString("/300002 바이트 보냄) in procedure Print_Barcode of Form FrmProd_prnbar")),
             qPrintable(box));
    QVERIFY(job.failure().contains(path));
    // Only the FIFO case waits long enough for the progress window to appear. /dev/full fails at
    // the first write.
    if (device == "fifo")
        QVERIFY(progressShown);
}

void TestThermalJob::stalledSerialLineFails()
{
    // 20000 copies of "CLS \r\n" make 120,000 bytes, more than the unread line buffers, so the
    // send stalls past the 500 ms timeout.
    PtyPrinter pty(false); // nobody reads the line
    mapPort("COM1", pty.path());
    CBarcodePrint_TTP243 job;
    job.setStallTimeout(500);
    job.Initialize();
    QVERIFY(job.GetPortOpen());
    job.PrintCommand(QString("CLS \r\n").repeated(20000));
    job.Terminate();
    QCOMPARE(job.result(), Result::Failed);
    QCOMPARE(m_env->ui.boxes.size(), 1);
    QVERIFY2(
        m_env->ui.lastBoxText().startsWith(
            QString("Error %1 (%2 (COM1): 프린터가 데이터를 받지 않습니다").arg(ETIMEDOUT).arg(pty.path())),
        qPrintable(m_env->ui.lastBoxText()));
}

// The first job holds COM3. A second job on the same path is refused with EBUSY and reports
// NotOpened. The first is terminated only after the check, so the port stays held throughout.
void TestThermalJob::busySerialPortIsNotOpened()
{
    PtyPrinter pty;
    store({"PORTTYPE=3"});
    mapPort("COM3", pty.path());
    CBarcodePrint_TTP243 first, second;
    first.Initialize();
    QVERIFY(first.GetPortOpen());
    second.Initialize();
    QVERIFY(!second.GetPortOpen());
    QCOMPARE(second.result(), Result::NotOpened);
    QCOMPARE(m_env->ui.lastBoxText(),
             QString("Error %1 (%2 (COM3): 다른 프로그램이 포트를 쓰고 있습니다) in procedure PortOpen")
                 .arg(EBUSY)
                 .arg(pty.path()));
    first.Terminate();
}

// The slave is first set to 115200 with parity, two stop bits and hardware and software flow
// control. Initialize must reset it to 9600, 8 data bits, no parity, one stop bit and no flow
// control.
void TestThermalJob::serialLineIs9600_8N1()
{
    PtyPrinter pty;
    termios t;
    tcgetattr(pty.slave(), &t);
    cfsetspeed(&t, B115200);
    t.c_cflag |= PARENB | CSTOPB | CRTSCTS;
    t.c_iflag |= IXON | IXOFF;
    tcsetattr(pty.slave(), TCSANOW, &t);
    mapPort("COM1", pty.path());

    CBarcodePrint_TTP243 job;
    job.Initialize();
    QVERIFY(job.GetPortOpen());
    QCOMPARE(tcgetattr(pty.slave(), &t), 0);
    QCOMPARE(cfgetospeed(&t), speed_t(B9600));
    QCOMPARE(t.c_cflag & CSIZE, tcflag_t(CS8));
    QCOMPARE(t.c_cflag & (PARENB | CSTOPB | CRTSCTS), tcflag_t(0));
    QCOMPARE(t.c_iflag & (IXON | IXOFF), tcflag_t(0));
    job.Terminate();
}

void TestThermalJob::portNames_data()
{
    QTest::addColumn<QString>("mapped"); // "" when section "Ports" has no entry
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("path");
    // The parallel device is expected under /dev/usb when that node exists on this machine,
    // otherwise under /dev.
    const QString lp0 = QFile::exists("/dev/usb/lp0") ? "/dev/usb/lp0" : "/dev/lp0";
    const QString lp2 = QFile::exists("/dev/usb/lp2") ? "/dev/usb/lp2" : "/dev/lp2";
    // LPTn maps to lp index n-1 and COMn to ttyS index n-1, so LPT3 gives lp2 and COM9 gives
    // ttyS8.
    QTest::newRow("LPT1") << ""
                          << "LPT1" << lp0;
    QTest::newRow("LPT3") << ""
                          << "LPT3" << lp2;
    QTest::newRow("COM1") << ""
                          << "COM1"
                          << "/dev/ttyS0";
    QTest::newRow("COM9") << ""
                          << "COM9"
                          << "/dev/ttyS8";
    // The entry is stored under the lowercase name and looked up as "COM2", so a mapping matches
    // regardless of case and wins over the numbered default.
    QTest::newRow("mapped USB adapter") << "/dev/ttyUSB0"
                                        << "COM2"
                                        << "/dev/ttyUSB0";
    // COM0 and PRN are not port names here and give an empty path.
    QTest::newRow("not a port") << ""
                                << "COM0"
                                << "";
    QTest::newRow("not a port either") << ""
                                       << "PRN"
                                       << "";
}

void TestThermalJob::portNames()
{
    QFETCH(QString, mapped);
    QFETCH(QString, port);
    QFETCH(QString, path);
    if (!mapped.isEmpty())
        mapPort(port.toLower(), mapped);
    QCOMPARE(PrinterPorts::devicePath(port), path);
}

void TestThermalJob::seamErrorsNameTheDeviceAndGroup_data()
{
    QTest::addColumn<QString>("portType");
    QTest::addColumn<int>("openError");
    QTest::addColumn<int>("closeError");
    QTest::addColumn<Result>("result");
    QTest::addColumn<QString>("box");

    // PORTTYPE=4 selects COM4, whose default path is /dev/ttyS3. A permission error names the
    // dialout group.
    QTest::newRow("serial permission")
        << "4" << EACCES << 0 << Result::NotOpened
        << QString("Error %1 (/dev/ttyS3 (COM4): 장치를 쓸 권한이 없습니다. 사용자를 dialout 그룹에 넣고 "
                   "다시 로그인하세요) in procedure PortOpen")
               .arg(EACCES);
    // A permission error on a parallel port names the lp group instead.
    QTest::newRow("parallel permission")
        << "0" << EPERM << 0 << Result::NotOpened
        << QString("Error %1 (/dev/lp0 (LPT1): 장치를 쓸 권한이 없습니다. 사용자를 lp 그룹에 넣고 "
                   "다시 로그인하세요) in procedure PortOpen")
               .arg(EPERM);
    // An error when closing after a good send makes the run Failed and is reported under the
    // procedure "Print_PortClose".
    QTest::newRow("unplugged at close")
        << "0" << 0 << ENODEV << Result::Failed
        << QString("Error %1 (/dev/lp0 (LPT1): 프린터가 연결되어 있지 않습니다) in procedure "
                   "Print_PortClose of Form FrmProd_prnbar")
               .arg(ENODEV);
}

void TestThermalJob::seamErrorsNameTheDeviceAndGroup()
{
    QFETCH(QString, portType);
    QFETCH(int, openError);
    QFETCH(int, closeError);
    QFETCH(Result, result);
    QFETCH(QString, box);

    store({"PORTTYPE=" + portType});
    mapPort("LPT1", "/dev/lp0");
    // The lambda captures the fetched error codes by reference. That is valid only for this test,
    // which is why cleanup() clears the factory.
    ThermalPort::setFactory([&](ThermalPort::Kind kind, const QString &name, const QString &path) {
        return std::make_unique<FailingPort>(kind, name, path, openError, closeError);
    });
    CBarcodePrint_TTP243 job;
    job.Initialize();
    job.MakeCommand(1, "배", "1", "", "", "");
    job.PrintCommand(CBarcodePrint_TTP243::FlushMarker);
    job.Terminate();
    QCOMPARE(job.result(), result);
    QCOMPARE(m_env->ui.boxes.size(), 1);
    QCOMPARE(m_env->ui.lastBoxText(), box);
}

void TestThermalJob::secondRunIsRefusedWhileSending()
{
    PtyPrinter pty;
    mapPort("COM1", pty.path());
    CBarcodePrint_TTP243 first;
    first.Initialize();
    QVERIFY(first.GetPortOpen());

    // Runs while the first job sends (the window stays live during the send).
    bool secondOpened = true;
    Result secondResult = Result::Sent;
    // A zero-delay timer runs only when the first job's send spins the event loop, so the second
    // job is built while the first is sending.
    QTimer::singleShot(0, [&] {
        QVERIFY(CBarcodePrint_TTP243::isSending());
        CBarcodePrint_TTP243 second;
        second.Initialize();
        secondOpened = second.GetPortOpen();
        second.Terminate();
        secondResult = second.result();
    });
    // 500 copies of the 6-byte command make the 3000 bytes the pty must still receive in full.
    first.PrintCommand(QString("CLS \r\n").repeated(500));
    first.Terminate();

    QCOMPARE(first.result(), Result::Sent);
    QVERIFY(!secondOpened);
    QCOMPARE(secondResult, Result::NotOpened);
    QCOMPARE(m_env->ui.boxes.size(), 1);
    // The refused second run raises the only box, as a warning that a send is in progress, and the
    // first run is not disturbed.
    QCOMPARE(m_env->ui.boxes[0].request.icon, MsgIcon::Warning);
    QVERIFY(m_env->ui.lastBoxText().contains("보내는 중"));
    QCOMPARE(pty.received().size(), 3000);
}

void TestThermalJob::regularFilePortHoldsOnlyThisRun()
{
    // A port mapped to a capture file that holds a longer earlier run.
    const QString file = m_env->path("capture.prn");
    // 5000 bytes of an earlier run are left in the file. The job must truncate it, or the tail
    // would follow the new, shorter run.
    QFile old(file);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(5000, 'X'));
    old.close();
    store({"PORTTYPE=0", "PORTTYPE2=1", "규격인쇄=0", "단가인쇄=0"});
    mapPort("LPT1", file);
    CBarcodePrint_TTP243 job;
    job.Initialize();
    job.MakeCommand(1, "배", "1", "", "", "");
    job.PrintCommand(CBarcodePrint_TTP243::FlushMarker);
    job.Terminate();
    QCOMPARE(job.result(), Result::Sent);
    QCOMPARE(readFile(file),
             Cp949::encode(Cls + text(10, 10, "배") + bar(10, 60, "1") + Print + Cls + "\r\n"));
}

void TestThermalJob::serialPortThatIsNoTerminal_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("regular file") << "file";
    QTest::newRow("fifo") << "fifo";
    QTest::newRow("null device") << "null";
}

void TestThermalJob::serialPortThatIsNoTerminal()
{
    QFETCH(QString, kind);
    QString path = m_env->path("not-a-tty");
    if (kind == "file") {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
    } else if (kind == "fifo") {
        // A FIFO and /dev/null are not terminals, so the serial open must reject both like a
        // regular file, with ENOTTY and the system text for it in parentheses.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else {
        path = "/dev/null";
    }
    store({"PORTTYPE=2"});
    mapPort("COM2", path);
    CBarcodePrint_TTP243 job;
    job.Initialize();
    job.Terminate();
    QCOMPARE(job.result(), Result::NotOpened);
    QCOMPARE(m_env->ui.boxes.size(), 1);
    QCOMPARE(
        m_env->ui.lastBoxText(),
        QString("Error %1 (%2 (COM2): 직렬 포트(터미널 장치)가 아닙니다. 포트 설정의 장치 경로를 확인하세요 "
                "(%3)) in procedure PortOpen")
            .arg(ENOTTY)
            .arg(path, QString::fromLocal8Bit(strerror(ENOTTY))));
}

// Counts this process's open descriptors. Files and System together include devices, pipes and
// sockets as well as regular files.
static int openDescriptors()
{
    return int(QDir("/proc/self/fd").entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot).size());
}

// Opening the same port five times must leave one extra descriptor, not five, and close must
// release it.
void TestThermalJob::reopeningKeepsNoDescriptor()
{
    const int before = openDescriptors();
    {
        ThermalParallelPort port("LPT1", "/dev/null");
        for (int i = 0; i < 5; ++i)
            QVERIFY(port.open());
        QCOMPARE(openDescriptors(), before + 1);
        QVERIFY(port.close());
    }
    QCOMPARE(openDescriptors(), before);
}

void TestThermalJob::parentMayGoDuringTheSend()
{
    // The window closes while its job waits on a printer that takes nothing: the progress
    // window goes with it, and the job must neither delete it again nor use the window.
    const StalledFifo fifo(m_env->path("stalled"));
    QVERIFY(fifo.isReady());
    store({"PORTTYPE=0", "PORTTYPE2=1"});
    mapPort("LPT1", fifo.path());
    // The window is deleted by a timer during the send, and the QPointer turns null when that
    // happens.
    auto *window = new QWidget;
    QPointer<QWidget> watch(window);
    {
        // The window is the job's parent, so the progress window the job shows goes with it when
        // the window is deleted.
        CBarcodePrint_TTP243 job(window);
        job.setStallTimeout(1500);
        job.Initialize();
        QVERIFY(job.GetPortOpen());
        // The timer fires 300 ms in, while the send is still blocked on the full FIFO and before
        // the 1500 ms stall timeout.
        QTimer::singleShot(300, [window] { delete window; });
        job.PrintCommand(QString("CLS \r\n").repeated(50000));
        QVERIFY(watch.isNull());
        job.Terminate();
        QCOMPARE(job.result(), Result::Failed);
    }
    // One box remains after the job is destroyed: the stall failure, with nothing further from
    // destroying a job whose parent is gone.
    QCOMPARE(m_env->ui.boxes.size(), 1);
}

void TestThermalJob::longRunGoesOutInPieces()
{
    const QString file = m_env->path("long.prn");
    QFile capture(file);
    QVERIFY(capture.open(QIODevice::WriteOnly)); // a port opens existing files only
    capture.close();
    store({"PORTTYPE=0", "PORTTYPE2=1", "규격인쇄=0", "단가인쇄=0"});
    mapPort("LPT1", file);
    // 5000 copies of about 60 bytes each make roughly 300 kB.
    const int copies = 5000; // about 300 kB of commands
    CBarcodePrint_TTP243 job;
    job.Initialize();
    job.MakeCommand(copies, "사과", "8801", "", "", "");
    // Only the last unsent piece is held.
    QVERIFY2(job.commandBytes().size() < CBarcodePrint_TTP243::PieceBytes,
             qPrintable(QString::number(job.commandBytes().size())));
    // The file has data before the flush because those pieces went out during MakeCommand.
    QVERIFY(QFileInfo(file).size() > 0);
    job.PrintCommand(CBarcodePrint_TTP243::FlushMarker);
    job.Terminate();
    QCOMPARE(job.result(), Result::Sent);
    const QString one = text(10, 10, "사과") + bar(10, 60, "8801") + Print + Cls;
    QCOMPARE(readFile(file), Cp949::encode(Cls + one.repeated(copies) + "\r\n"));
}

void TestThermalJob::failedPieceSaysOnlyWhatWentOut_data()
{
    QTest::addColumn<QString>("device"); // "full" or "fifo"
    QTest::newRow("nothing taken") << "full";
    QTest::newRow("a pipe's worth taken") << "fifo";
}

void TestThermalJob::failedPieceSaysOnlyWhatWentOut()
{
    // A long run fails while it still makes its labels: the size of the whole job is not known
    // then, and the piece's size must not pass for it.
    QFETCH(QString, device);
    QString path = "/dev/full";
    std::optional<StalledFifo> fifo;
    if (device == "fifo") {
        fifo.emplace(m_env->path("stalled"));
        QVERIFY(fifo->isReady());
        path = fifo->path();
    }
    store({"PORTTYPE=0", "PORTTYPE2=1"});
    mapPort("LPT1", path);
    CBarcodePrint_TTP243 job;
    job.setStallTimeout(500);
    job.Initialize();
    QVERIFY(job.GetPortOpen());
    // 20 runs of 5000 copies make 100,000 labels, so the failure comes while pieces are still
    // being built.
    for (int i = 0; i < 20; ++i) // about 800 kB of commands
        job.MakeCommand(5000, "사과", "8801234567890", "1kg", "1500", "A01");
    job.PrintCommand(CBarcodePrint_TTP243::FlushMarker);
    job.Terminate();

    QCOMPARE(job.result(), Result::Failed);
    QCOMPARE(m_env->ui.boxes.size(), 1);
    const QString box = m_env->ui.boxes[0].request.text;
    static const QRegularExpression sent(
        ", (\\d+) 바이트 보냄\\) in procedure Print_Barcode of Form FrmProd_prnbar$");
    const QRegularExpressionMatch m = sent.match(box);
    QVERIFY2(m.hasMatch(), qPrintable(box));
    const qint64 bytes = m.captured(1).toLongLong();
    // /dev/full takes nothing, so 0 bytes must be reported. The FIFO takes part of a piece, so the
    // count must be positive and at most one piece plus 4096, not the size of the whole job.
    QVERIFY2(device == "full" ? bytes == 0 : bytes > 0 && bytes <= CBarcodePrint_TTP243::PieceBytes + 4096,
             qPrintable(box));
}

// QTEST_MAIN creates the application object these tests need for their widgets and timers.
QTEST_MAIN(TestThermalJob)
#include "tst_thermaljob.moc"
