// Documents printed into files that cannot take them whole: a full device, a small disk that
// fills, a file size limit. Afterwards the file holds the whole document or what it held before.

#include "filesizelimit.h"
#include "printoutput.h"
#include "fulloutput.h"
#include "pdfpages.h"
#include "testenv.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QTest>

#include <memory>

class TstPrintOutput : public QObject
{
    Q_OBJECT

private slots:
    void fullOutputIsNeverPrinted_data();
    void fullOutputIsNeverPrinted();
    void wholeDocumentTakesItsPlace();
    void outputThatCannotBeMade_data();
    void outputThatCannotBeMade();
    void jobNames_data();
    void jobNames();
};

namespace {

// Pages of text, about 4 KiB each in the PDF.
bool drawPages(QPrinter *printer, int pages)
{
    QPainter painter;
    if (!painter.begin(printer))
        return false;
    for (int p = 0; p < pages; ++p) {
        if (p > 0 && !printer->newPage())
            return false;
        for (int line = 0; line < 60; ++line)
            painter.drawText(
                100, 200 + line * 150,
                QStringLiteral("%1쪽 %2째 줄 가나다라마바사 %3").arg(p + 1).arg(line + 1).arg(p * line));
    }
    return painter.end();
}

std::unique_ptr<QPrinter> pdfPrinter(const QString &file)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(file);
    return printer;
}

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

QByteArray contents(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

} // namespace

void TstPrintOutput::fullOutputIsNeverPrinted_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("before"); // a file of that name holds something already
    QTest::newRow("full device") << "device" << false;
    QTest::newRow("small disk fills") << "disk" << false;
    QTest::newRow("small disk, an older file kept") << "disk" << true;
    QTest::newRow("file size limit, an older file kept") << "limit" << true;
}

void TstPrintOutput::fullOutputIsNeverPrinted()
{
    QFETCH(QString, kind);
    QFETCH(bool, before);
    TestEnv env;
    const QString folder = env.path("out");
    std::unique_ptr<FullOutput> full;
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
        std::unique_ptr<FileSizeLimit> limit;
        if (kind == "limit")
            limit = std::make_unique<FileSizeLimit>(32 * 1024);
        printed = output.run([&] {
            drew = drawPages(printer.get(), 40);
            during = output.stopReason(); // as after a page that could not start
            return drew;
        });
    }
    QVERIFY(!printed);
    QVERIFY(output.started());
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
    QCOMPARE(printer->outputFileName(), target);

    // The same printer prints the next document whole where there is room.
    const QString again = env.path("again.pdf");
    printer->setOutputFileName(again);
    QVERIFY2(output.run([&] { return drawPages(printer.get(), 3); }), qPrintable(output.error()));
    QCOMPARE(pdfPages(again), 3);
    printer->setOutputFileName(target);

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
    QCOMPARE(during, QString()); // room enough: nothing to say
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(pdfPages(real), 3);
    QCOMPARE(entries(env.path("shared")), QStringList{"report.pdf"});
    QCOMPARE(printer->outputFileName(), link);

    // A queue gets the document from Qt as before: here no queue, so the painter cannot start.
    QPrinter queue(QPrinter::HighResolution);
    queue.setOutputFileName(QString());
    PrintOutput toQueue(&queue);
    bool ran = false;
    toQueue.run([&] {
        ran = true;
        return false;
    });
    QVERIFY(ran && toQueue.started() && toQueue.error().isEmpty());
}

void TstPrintOutput::outputThatCannotBeMade_data()
{
    QTest::addColumn<QString>("target"); // in the test's folder
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing folder") << "no/such/folder/out.pdf"
                                    << "경로를 찾을 수 없습니다";
    QTest::newRow("a folder") << "folder"
                              << "";
}

void TstPrintOutput::outputThatCannotBeMade()
{
    QFETCH(QString, target);
    QFETCH(QString, reason);
    TestEnv env;
    QVERIFY(QDir().mkpath(env.path("folder")));
    auto printer = pdfPrinter(env.path(target));
    PrintOutput output(printer.get());
    bool ran = false;
    QVERIFY(!output.run([&] {
        ran = true;
        return true;
    }));
    QVERIFY(!ran);
    QVERIFY(!output.started());
    QVERIFY(!output.stopReason().isEmpty());
    if (!reason.isEmpty())
        QCOMPARE(output.stopReason(), reason);
    QCOMPARE(output.target(), env.path(target));
    QVERIFY(QFileInfo(env.path("folder")).isDir());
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
    QTest::newRow("bounded") << QString(100, QChar(u'가')) << QString(80, QChar(u'가'));
    QTest::newRow("no half of a pair")
        << QString(79, 'a') + QString::fromUcs4(U"\U0001F600") << QString(79, 'a');
    QTest::newRow("10 MB of text") << QString(10 * 1024 * 1024, 'x') << QString(80, 'x');
}

void TstPrintOutput::jobNames()
{
    QFETCH(QString, title);
    QFETCH(QString, name);
    QCOMPARE(PrintOutput::jobName(title, "Ondrix 표"), name);
}

int main(int argc, char **argv)
{
    PrivateMounts::enter(); // the small disk; without root its rows are skipped
    QApplication app(argc, argv);
    TstPrintOutput test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_printoutput.moc"
