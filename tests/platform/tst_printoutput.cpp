// Documents printed into files that cannot take them whole: a full device, a small disk that
// fills, a file size limit. Afterwards the file holds the whole document or what it held before.
// And what a replaced file keeps, where no file can be made beside it, a FIFO, what killed
// prints left.

#include "filesizelimit.h"
#include "printoutput.h"
#include "fulloutput.h"
#include "pdfpages.h"
#include "testenv.h"
#include "unprivilegedfiles.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>

#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <poll.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

// Each slot prints through PrintOutput::run into a target that cannot take the document whole or
// that needs care (full devices, size limits, links, folders without write rights, read-only
// mounts, FIFOs, killed prints), then checks the result, the reason given and what is left on
// disk.
class TstPrintOutput : public QObject
{
    Q_OBJECT

private slots:
    void fullOutputIsNeverPrinted_data();
    void fullOutputIsNeverPrinted();
    void wholeDocumentTakesItsPlace();
    void outputThatCannotBeMade_data();
    void outputThatCannotBeMade();
    void replacedFileKeepsItsRights_data();
    void replacedFileKeepsItsRights();
    void noFileCanBeMadeBeside_data();
    void noFileCanBeMadeBeside();
    void fifo_data();
    void fifo();
    void deviceUnderFileSizeLimit();
    void killedPrintsLeftoverGoes_data();
    void killedPrintsLeftoverGoes();
    void jobNames_data();
    void jobNames();
};

namespace {

// Pages of text, about 4 KiB each in the PDF.
bool drawPages(QPrinter *printer, int pages)
{
    // Returns false as soon as a step fails, so the caller learns whether the whole document was
    // drawn.
    QPainter painter;
    if (!painter.begin(printer))
        return false;
    for (int p = 0; p < pages; ++p) {
        // A page that cannot start ends the drawing there; at a file size limit this is where Qt's
        // writer stops.
        if (p > 0 && !printer->newPage())
            return false;
        // Sixty lines per page, each with its page and line numbers, so every page's text differs.
        for (int line = 0; line < 60; ++line)
            painter.drawText(
                100, 200 + line * 150,
                QStringLiteral("%1쪽 %2째 줄 가나다라마바사 %3").arg(p + 1).arg(line + 1).arg(p * line));
    }
    // The result of end() counts, as the last bytes are written there.
    return painter.end();
}

std::unique_ptr<QPrinter> pdfPrinter(const QString &file)
{
    // A high-resolution PDF printer that writes to the given file; the caller owns it.
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(file);
    return printer;
}

QStringList entries(const QString &folder)
{
    // Hidden and system entries are listed too, so a dot-named temporary file left behind shows up
    // in the comparisons.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

QByteArray contents(const QString &file)
{
    QFile f(file);
    // A marker instead of empty bytes, so an unreadable file never compares equal to an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

bool put(const QString &file, const QByteArray &bytes, mode_t mode)
{
    QFile f(file);
    // The mode is set with chmod after writing, so it is exact whatever the umask is.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.flush() &&
           ::chmod(QFile::encodeName(file).constData(), mode) == 0;
}

struct stat statOf(const QString &file)
{
    // Zeroed first, so a failed stat yields all zero fields instead of garbage.
    struct stat st = {};
    ::stat(QFile::encodeName(file).constData(), &st);
    return st;
}

// The temporary folder, where a document for a device is drawn, as the test's own for as long
// as this lives.
class TempFolder
{
public:
    // Points TMPDIR at the given folder, creating it, while remembering the earlier value; a null
    // m_old means TMPDIR was not set.
    explicit TempFolder(const QString &folder) : m_old(qgetenv("TMPDIR"))
    {
        QDir().mkpath(folder);
        qputenv("TMPDIR", QFile::encodeName(folder));
    }
    ~TempFolder()
    {
        // Restores TMPDIR as it was, unsetting it if it had no value before.
        if (m_old.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", m_old);
    }
    // Not copyable, so the restore runs exactly once.
    TempFolder(const TempFolder &) = delete;
    TempFolder &operator=(const TempFolder &) = delete;

private:
    QByteArray m_old;
};

// Run as a child process: prints a page to argument 2 and waits inside the print, to be killed.
int stallInPrint(const QStringList &args)
{
    // Child mode: the same test binary prints one page to argv[2] and never returns from the
    // drawing.
    auto printer = pdfPrinter(args.value(2));
    PrintOutput output(printer.get());
    output.run([&] {
        QPainter painter;
        if (!painter.begin(printer.get()))
            return false;
        painter.drawText(100, 200, QStringLiteral("끝나지 않는 인쇄"));
        // Flushed at once, so the parent knows the print is inside run before it kills the child.
        std::fputs("drawing\n", stdout);
        std::fflush(stdout);
        // Waits until a signal kills the process; the returns after this are never reached.
        for (;;)
            ::pause();
        return false;
    });
    return 1;
}

} // namespace

void TstPrintOutput::fullOutputIsNeverPrinted_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("before"); // a file of that name holds something already
    // "device" and "disk" come from FullOutput; "limit" uses a 32 KiB file size limit in the
    // test's own folder.
    QTest::newRow("full device") << "device" << false;
    QTest::newRow("small disk fills") << "disk" << false;
    QTest::newRow("small disk, an older file kept") << "disk" << true;
    QTest::newRow("file size limit, an older file kept") << "limit" << true;
}

// Forty pages of about 4 KiB each are well over 32 KiB, so every kind runs out of room partway
// through.
void TstPrintOutput::fullOutputIsNeverPrinted()
{
    QFETCH(QString, kind);
    QFETCH(bool, before);
    TestEnv env;
    const QString folder = env.path("out");
    std::unique_ptr<FullOutput> full;
    // The limit kind needs no FullOutput; the other kinds are skipped where FullOutput reports
    // what it lacks.
    if (kind != "limit") {
        full = std::make_unique<FullOutput>(kind, folder, "report.pdf");
        if (!full->missing().isEmpty())
            QSKIP(qPrintable(full->missing()));
    }
    QVERIFY(QDir().mkpath(folder));
    const QString target = full ? full->file() : folder + "/report.pdf";
    const QByteArray older = "an older report, kept";
    if (before) {
        QFile f(target);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(older), qint64(older.size()));
    }
    auto printer = pdfPrinter(target);
    PrintOutput output(printer.get());
    bool drew = false;
    QString during;
    bool printed = false;
    {
        // The limit lives only during the first run, so the second print below is not held to it.
        std::unique_ptr<FileSizeLimit> limit;
        if (kind == "limit")
            limit = std::make_unique<FileSizeLimit>(32 * 1024);
        printed = output.run([&] {
            drew = drawPages(printer.get(), 40);
            // Read inside the drawing, as the reason is wanted at the moment a page fails to
            // start.
            during = output.stopReason(); // as after a page that could not start
            return drew;
        });
    }
    // The print started but was not printed, whichever way it stopped.
    QVERIFY(!printed);
    QVERIFY(output.started());
    // If Qt reported no failure while drawing, the check of the written output gives the error;
    // otherwise a page failed to start, the error is empty and the stop reason says why.
    if (drew) {
        // Qt noticed nothing: the check of the output says it.
        QVERIFY2(output.error().startsWith("'" + target + "'에 문서를 끝까지 쓰지 못했습니다.\r\n"),
                 qPrintable(output.error()));
        QVERIFY2(output.error().endsWith("디스크 공간이 부족합니다."), qPrintable(output.error()));
    } else {
        // A later page could not start (Qt's writer stops there at a file size limit): why.
        QVERIFY(output.error().isEmpty());
        QCOMPARE(during, QString("디스크 공간이 부족합니다"));
    }
    // After a failure the printer still points at the caller's target.
    QCOMPARE(printer->outputFileName(), target);

    // The same printer prints the next document whole where there is room.
    const QString again = env.path("again.pdf");
    // The same PrintOutput and printer print three pages whole where there is room.
    printer->setOutputFileName(again);
    QVERIFY2(output.run([&] { return drawPages(printer.get(), 3); }), qPrintable(output.error()));
    QCOMPARE(pdfPages(again), 3);
    printer->setOutputFileName(target);

    // For the full device, the folder and the reason seen during drawing are not checked further.
    if (kind == "device")
        return;
    QCOMPARE(during, QString("디스크 공간이 부족합니다"));
    // No cut document and no temporary file left; an older file as it was.
    QCOMPARE(entries(folder), before ? QStringList{"report.pdf"} : QStringList{});
    if (before)
        QCOMPARE(contents(target), older);
}

void TstPrintOutput::wholeDocumentTakesItsPlace()
{
    TestEnv env;
    // Through a link: the file it points to takes the document, and the link stays.
    const QString real = env.path("shared/report.pdf");
    QVERIFY(QDir().mkpath(env.path("shared")));
    QVERIFY(QDir().mkpath(env.path("mine")));
    QFile old(real);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    const QString link = env.path("mine/report.pdf");
    // mine/report.pdf is a symbolic link to shared/report.pdf.
    QVERIFY(QFile::link(real, link));
    auto printer = pdfPrinter(link);
    PrintOutput output(printer.get());
    QString during = "?";
    QVERIFY(output.run([&] {
        const bool drawn = drawPages(printer.get(), 3);
        during = output.stopReason();
        return drawn;
    }));
    QVERIFY(output.error().isEmpty());
    // With room enough, stopReason stays empty during drawing.
    QCOMPARE(during, QString()); // room enough: nothing to say
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(pdfPages(real), 3);
    // The document replaced the link's target, the link stayed a link, and no temporary file
    // remains beside the target.
    QCOMPARE(entries(env.path("shared")), QStringList{"report.pdf"});
    QCOMPARE(printer->outputFileName(), link);

    // A queue gets the document from Qt as before: here no queue, so the painter cannot start.
    QPrinter queue(QPrinter::HighResolution);
    // An empty output file name sends the document to a queue; none exists here.
    queue.setOutputFileName(QString());
    PrintOutput toQueue(&queue);
    bool ran = false;
    toQueue.run([&] {
        ran = true;
        return false;
    });
    // The drawing is still called, the output counts as started and no error is set.
    QVERIFY(ran && toQueue.started() && toQueue.error().isEmpty());
}

void TstPrintOutput::outputThatCannotBeMade_data()
{
    QTest::addColumn<QString>("target"); // in the test's folder
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing folder") << "no/such/folder/out.pdf"
                                    << "경로를 찾을 수 없습니다";
    QTest::newRow("a folder") << "folder"
                              << "같은 이름의 폴더가 있습니다";
    QTest::newRow("a loop of links") << "loop.pdf"
                                     << "링크가 순환하거나 너무 많이 이어져 있습니다";
}

void TstPrintOutput::outputThatCannotBeMade()
{
    QFETCH(QString, target);
    QFETCH(QString, reason);
    TestEnv env;
    QVERIFY(QDir().mkpath(env.path("folder")));
    // Two links pointing at each other form a loop.
    QVERIFY(QFile::link(env.path("loop2.pdf"), env.path("loop.pdf")));
    QVERIFY(QFile::link(env.path("loop.pdf"), env.path("loop2.pdf")));
    auto printer = pdfPrinter(env.path(target));
    PrintOutput output(printer.get());
    bool ran = false;
    QVERIFY(!output.run([&] {
        ran = true;
        return true;
    }));
    // When the target cannot be made, the drawing is never called and the output does not count as
    // started.
    QVERIFY(!ran);
    QVERIFY(!output.started());
    QVERIFY(!output.stopReason().isEmpty());
    // An empty reason column only checks that some reason was given.
    if (!reason.isEmpty())
        QCOMPARE(output.stopReason(), reason);
    QCOMPARE(output.target(), env.path(target));
    // The folder target is left a folder.
    QVERIFY(QFileInfo(env.path("folder")).isDir());
}

void TstPrintOutput::replacedFileKeepsItsRights_data()
{
    // -1 means no file exists before the print.
    QTest::addColumn<int>("mode");    // of the file that is there before, -1 for none
    QTest::addColumn<bool>("others"); // that file is another user's (as root), else in another group of ours
    QTest::newRow("0600 stays 0600") << 0600 << false;
    QTest::newRow("0644 stays 0644") << 0644 << false;
    QTest::newRow("read-only stays read-only") << 0444 << false;
    QTest::newRow("owner and group stay") << 0640 << true;
    QTest::newRow("a new file: 0666 less the umask") << -1 << false;
}

void TstPrintOutput::replacedFileKeepsItsRights()
{
    QFETCH(int, mode);
    QFETCH(bool, others);
    TestEnv env;
    // With umask 027 a new file gets 0666 & ~027 = 0640, the mode the last row expects.
    const mode_t oldMask = ::umask(027);
    const auto restoreMask = qScopeGuard([&] { ::umask(oldMask); });
    const QString file = env.path("report.pdf");
    uid_t owner = geteuid();
    gid_t group = getegid();
    if (mode >= 0)
        QVERIFY(put(file, "an older report", mode_t(mode)));
    if (others) {
        if (geteuid() == 0) {
            owner = UnprivilegedFiles::kUser;
            group = UnprivilegedFiles::kGroup;
        } else {
            // As a normal user, the first supplementary group that differs from the effective
            // group is used; with none the row is skipped.
            gid_t groups[64];
            const int count = ::getgroups(64, groups);
            for (int i = 0; i < count && group == getegid(); ++i)
                group = groups[i];
            if (group == getegid())
                QSKIP("this user has no second group to give the file");
        }
        // As root the file goes to the unprivileged user and group, otherwise to the second group
        // found.
        QCOMPARE(::chown(QFile::encodeName(file).constData(), owner, group), 0);
    }
    auto printer = pdfPrinter(file);
    PrintOutput output(printer.get());
    QVERIFY2(output.run([&] { return drawPages(printer.get(), 3); }), qPrintable(output.error()));
    QCOMPARE(pdfPages(file), 3);
    const struct stat st = statOf(file);
    // Mode, owner and group of the replaced file match the old file, or 0640 for a new one.
    QCOMPARE(st.st_mode & 07777, mode_t(mode >= 0 ? mode : 0640));
    QCOMPARE(st.st_uid, owner);
    QCOMPARE(st.st_gid, group);
    // Only the report is left in the home folder.
    QCOMPARE(entries(env.home()), QStringList{"report.pdf"});
}

void TstPrintOutput::noFileCanBeMadeBeside_data()
{
    // A folder that may not be written, as a user finds it; as root the print runs as nobody,
    // whom the folder's rights hold. A read-only mount holds for root itself.
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("reason"); // "" where the document is printed
    QTest::newRow("no write right: the user's file") << "right"
                                                     << "report.pdf"
                                                     << "";
    QTest::newRow("no write right: a read-only file") << "right"
                                                      << "locked.pdf"
                                                      << "사용 권한이 없습니다";
    QTest::newRow("no write right: no file yet") << "right"
                                                 << "new.pdf"
                                                 << "사용 권한이 없습니다";
    QTest::newRow("read-only mount: a writable file bound in") << "mount"
                                                               << "report.pdf"
                                                               << "";
    QTest::newRow("read-only mount: a file on it") << "mount"
                                                   << "locked.pdf"
                                                   << "읽기 전용 파일 시스템입니다";
    QTest::newRow("read-only mount: no file yet") << "mount"
                                                  << "new.pdf"
                                                  << "읽기 전용 파일 시스템입니다";
}

void TstPrintOutput::noFileCanBeMadeBeside()
{
    QFETCH(QString, way);
    QFETCH(QString, file);
    QFETCH(QString, reason);
    // Mount rows need the private mount namespace, which main enters.
    if (way == "mount" && !PrivateMounts::active())
        QSKIP("no private mount namespace (not root): the folder without write right covers it");
    TestEnv env;
    const QString folder = env.path("shop");
    const QString temp = env.path("tmp");
    QVERIFY(QDir().mkpath(folder));
    // The temporary folder is the test's own, so any file left there is seen at the end.
    const TempFolder tempFolder(temp);
    const QString report = folder + "/report.pdf";
    const QString locked = folder + "/locked.pdf";
    QVERIFY(put(report, "an older report", 0644));
    QVERIFY(put(locked, "kept as it is", 0444));
    std::optional<UnprivilegedFiles> unprivileged;
    QStringList mounts;
    // Mounts are detached newest first and the folder is made writable again, so the test's folder
    // can be removed even after a failed check.
    const auto undo = qScopeGuard([&] {
        for (auto at = mounts.crbegin(); at != mounts.crend(); ++at)
            ::umount2(QFile::encodeName(*at).constData(), MNT_DETACH);
        ::chmod(QFile::encodeName(folder).constData(), 0755);
    });
    if (way == "right") {
        // Others may pass through the home and its parent, so the unprivileged user can reach the
        // folder.
        QVERIFY(UnprivilegedFiles::letOthersPass(QFileInfo(env.home()).path()));
        QVERIFY(UnprivilegedFiles::letOthersPass(env.home()));
        QVERIFY(UnprivilegedFiles::own(report) && UnprivilegedFiles::own(locked));
        // The temporary folder is world-writable with the sticky bit, so the unprivileged print
        // can still use it.
        QCOMPARE(::chmod(QFile::encodeName(temp).constData(), 01777), 0);
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
    } else {
        // The folder read-only in a mount of its own; the report a writable file bound over it.
        const QString writable = env.path("writable.pdf");
        QVERIFY(put(writable, "an older report", 0644));
        const QByteArray at = QFile::encodeName(folder);
        // The folder is bind-mounted onto itself and then remounted read-only, and a writable file
        // is bound over report.pdf.
        QCOMPARE(::mount(at.constData(), at.constData(), nullptr, MS_BIND, nullptr), 0);
        mounts << folder;
        QCOMPARE(::mount(nullptr, at.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr), 0);
        QCOMPARE(::mount(QFile::encodeName(writable).constData(), QFile::encodeName(report).constData(),
                         nullptr, MS_BIND, nullptr),
                 0);
        mounts << report;
    }
    const QString target = folder + "/" + file;
    auto printer = pdfPrinter(target);
    PrintOutput output(printer.get());
    bool printed = false;
    {
        // Only the run itself happens as the unprivileged user, so the checks after it run with
        // the test's own rights.
        if (way == "right")
            unprivileged.emplace();
        printed = output.run([&] { return drawPages(printer.get(), 3); });
        unprivileged.reset();
    }
    if (reason.isEmpty()) {
        QVERIFY2(printed, qPrintable(output.error() + output.stopReason()));
        QCOMPARE(pdfPages(target), 3);
        // The printed file keeps its 0644 mode.
        QCOMPARE(statOf(target).st_mode & 07777, mode_t(0644));
    } else {
        QVERIFY(!printed);
        QVERIFY(!output.started());
        QCOMPARE(output.stopReason(), reason);
        // explained gives the text, CR LF, the reason and a full stop.
        QCOMPARE(output.explained("인쇄를 시작하지 못했습니다."),
                 "인쇄를 시작하지 못했습니다.\r\n" + reason + ".");
        QCOMPARE(contents(report), QByteArray("an older report"));
    }
    // Whatever happens, the read-only file is untouched, no new file appears in the folder and
    // none is left in the temporary folder.
    QCOMPARE(contents(locked), QByteArray("kept as it is"));
    QCOMPARE(entries(folder), QStringList({"locked.pdf", "report.pdf"}));
    QCOMPARE(entries(temp), QStringList());
}

void TstPrintOutput::fifo_data()
{
    QTest::addColumn<bool>("reader");
    QTest::newRow("nobody reads it") << false;
    QTest::newRow("a reader takes the whole document") << true;
}

void TstPrintOutput::fifo()
{
    QFETCH(bool, reader);
    TestEnv env;
    const TempFolder tempFolder(env.path("tmp"));
    const QString fifo = env.path("printer");
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QByteArray got;
    std::thread reading;
    if (reader) {
        // Open before the print, so that it finds its reader; a print that never writes lets
        // it go after a while.
        const int fd = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        QVERIFY(fd >= 0);
        reading = std::thread([fd, &got] {
            char buffer[65536];
            // Reads until end of file, an error other than EAGAIN, or 30 seconds without data.
            for (struct pollfd ready = {fd, POLLIN, 0}; ::poll(&ready, 1, 30000) > 0;) {
                const ssize_t n = ::read(fd, buffer, sizeof buffer);
                if (n > 0)
                    got.append(buffer, n);
                else if (n == 0 || errno != EAGAIN)
                    break;
            }
            ::close(fd);
        });
    }
    auto printer = pdfPrinter(fifo);
    PrintOutput output(printer.get());
    const bool printed = output.run([&] { return drawPages(printer.get(), 3); });
    // Joined only after run has returned, so the reader holds everything written.
    if (reading.joinable())
        reading.join();
    if (reader) {
        QVERIFY2(printed, qPrintable(output.error()));
        const QString copy = env.path("got.pdf");
        QVERIFY(put(copy, got, 0644));
        QCOMPARE(pdfPages(copy), 3);
    } else {
        QVERIFY(!printed);
        QVERIFY(output.started());
        // With nobody reading, the expected error names the FIFO and says the device took nothing
        // for five seconds.
        QCOMPARE(output.error(),
                 "'" + fifo +
                     "'에 문서를 끝까지 쓰지 못했습니다.\r\n장치가 5초 동안 아무것도 받지 않았습니다.");
    }
    // The FIFO is still there and was not replaced by a regular file.
    QVERIFY(QFileInfo(fifo).exists() && !QFileInfo(fifo).isFile());
    QCOMPARE(entries(env.path("tmp")), QStringList());
}

void TstPrintOutput::deviceUnderFileSizeLimit()
{
    // The document for a device is drawn in the temporary folder, where the limit stops it.
    TestEnv env;
    const TempFolder tempFolder(env.path("tmp"));
    // /dev/null as the device: the document is drawn in the temporary folder, which the 32 KiB
    // limit fills.
    auto printer = pdfPrinter("/dev/null");
    PrintOutput output(printer.get());
    QString during;
    bool printed = false;
    {
        const FileSizeLimit limit(32 * 1024);
        printed = output.run([&] {
            const bool drew = drawPages(printer.get(), 40);
            during = output.stopReason();
            return drew;
        });
    }
    QVERIFY(!printed);
    QCOMPARE(during, QString("디스크 공간이 부족합니다"));
    // The error may be empty or name the lack of space; the stop reason must say it either way.
    QVERIFY(output.error().isEmpty() || output.error().endsWith("디스크 공간이 부족합니다."));
    QCOMPARE(entries(env.path("tmp")), QStringList());
}

void TstPrintOutput::killedPrintsLeftoverGoes_data()
{
    QTest::addColumn<QString>("target"); // "" for a file in the test's folder
    QTest::newRow("a file: beside it") << "";
    QTest::newRow("a device: in the temporary folder") << "/dev/null";
}

void TstPrintOutput::killedPrintsLeftoverGoes()
{
    QFETCH(QString, target);
    TestEnv env;
    const QString temp = env.path("tmp");
    const TempFolder tempFolder(temp);
    const bool device = !target.isEmpty();
    if (!device)
        target = env.path("out/report.pdf");
    QVERIFY(QDir().mkpath(env.path("out")));
    const QString folder = device ? temp : env.path("out");
    // The leftover pattern: beside the file for a file target, in the temporary folder under a
    // fixed name for a device.
    const QString marked = device ? ".ondrix-print.pdf.ondrix-tmp-*" : ".report.pdf.ondrix-tmp-*";
    const auto markedFiles = [&] { return QDir(folder).entryList({marked}, QDir::Files | QDir::Hidden); };

    // A print killed while it draws.
    QProcess child;
    // The child is this binary in --stall-in-print mode.
    child.start(QCoreApplication::applicationFilePath(), {"--stall-in-print", target});
    QVERIFY(child.waitForStarted());
    // Waits for the child's "drawing" line, so the kill lands while the print is drawing.
    while (!child.readAllStandardOutput().contains("drawing"))
        QVERIFY2(child.waitForReadyRead(30000), "the child print does not draw");
    child.kill();
    QVERIFY(child.waitForFinished());
    const QStringList left = markedFiles();
    // The killed print leaves exactly one marked file.
    QCOMPARE(left.size(), 1);
    // One a print beside this one holds stays.
    const QString held = folder + "/" + QString(marked).replace("*", "Held01");
    QVERIFY(put(held, "being drawn", 0600));
    const int holder = ::open(QFile::encodeName(held).constData(), O_RDONLY | O_CLOEXEC);
    QVERIFY(holder >= 0);
    const auto release = qScopeGuard([&] { ::close(holder); });
    // An exclusive flock marks this file as held by a print still running.
    QCOMPARE(::flock(holder, LOCK_EX), 0);

    auto printer = pdfPrinter(target);
    PrintOutput output(printer.get());
    QVERIFY2(output.run([&] { return drawPages(printer.get(), 2); }), qPrintable(output.error()));
    // The next print removes the killed print's leftover but keeps the held one.
    QCOMPARE(markedFiles(), QStringList{QFileInfo(held).fileName()});
    // Pages can be counted only for a file target.
    if (!device)
        QCOMPARE(pdfPages(target), 2);
}

void TstPrintOutput::jobNames_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("name");
    QTest::newRow("a title") << "월별 매출 현황"
                             << "월별 매출 현황";
    QTest::newRow("none") << ""
                          << "Ondrix 표";
    QTest::newRow("blanks only") << " \t "
                                 << "Ondrix 표";
    QTest::newRow("on one line") << "첫 줄\r\n둘째 줄\x01끝"
                                 << "첫 줄 둘째 줄 끝";
    // Names are cut to 80 characters.
    QTest::newRow("bounded") << QString(100, QChar(u'가')) << QString(80, QChar(u'가'));
    // 79 letters plus a surrogate pair make 81 UTF-16 units; cutting at 80 would split the pair,
    // so the whole pair goes.
    QTest::newRow("no half of a pair")
        << QString(79, 'a') + QString::fromUcs4(U"\U0001F600") << QString(79, 'a');
    QTest::newRow("10 MB of text") << QString(10 * 1024 * 1024, 'x') << QString(80, 'x');
}

void TstPrintOutput::jobNames()
{
    QFETCH(QString, title);
    QFETCH(QString, name);
    // The second argument is the name used when the title is empty or blank.
    QCOMPARE(PrintOutput::jobName(title, "Ondrix 표"), name);
}

int main(int argc, char **argv)
{
    // Entered before QApplication; without root the mount-dependent rows are skipped.
    PrivateMounts::enter(); // the small disk; without root its rows are skipped
    QApplication app(argc, argv);
    // A child started with --stall-in-print prints and stalls instead of running the tests.
    if (app.arguments().value(1) == QLatin1String("--stall-in-print"))
        return stallInPrint(app.arguments());
    TstPrintOutput test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_printoutput.moc"
