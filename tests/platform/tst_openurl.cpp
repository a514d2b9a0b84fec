#include "uiseam.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

// Opening a file or page with the desktop's program: the answer is the desktop's, read from
// xdg-open's exit code, so a desktop without a program for the file is a failure to report.
class TstOpenUrl : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void answerOfTheOpener_data();
    void answerOfTheOpener();

private:
    QTemporaryDir m_dir;
    QByteArray m_oldPath;
};

void TstOpenUrl::init()
{
    m_oldPath = qgetenv("PATH");
}

void TstOpenUrl::cleanup()
{
    qputenv("PATH", m_oldPath);
}

void TstOpenUrl::answerOfTheOpener_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<bool>("opened");
    QTest::addColumn<QString>("argument");
    const QUrl file = QUrl::fromLocalFile("/tmp/내보내기 파일/Exp261216_101010.xlsx");
    // xdg-open's own codes: 3 no program for it, 4 the program failed, 2 no such file.
    QTest::newRow("opened") << "exit 0" << file << true << "/tmp/내보내기 파일/Exp261216_101010.xlsx";
    QTest::newRow("no program for the file")
        << "exit 3" << file << false << "/tmp/내보내기 파일/Exp261216_101010.xlsx";
    QTest::newRow("program failed") << "exit 4" << file << false
                                    << "/tmp/내보내기 파일/Exp261216_101010.xlsx";
    QTest::newRow("still busy") << "sleep 30" << file << true << "/tmp/내보내기 파일/Exp261216_101010.xlsx";
    QTest::newRow("web page") << "exit 0" << QUrl("http://shop.example.net/a b?x=1") << true
                              << "http://shop.example.net/a%20b?x=1";
    QTest::newRow("no browser") << "exit 3" << QUrl("http://shop.example.net/") << false
                                << "http://shop.example.net/";
}

void TstOpenUrl::answerOfTheOpener()
{
    QFETCH(QString, script);
    QFETCH(QUrl, url);
    QFETCH(bool, opened);
    QFETCH(QString, argument);
    const QString bin = m_dir.path() + "/" + QTest::currentDataTag();
    QVERIFY(QDir().mkpath(bin));
    QFile opener(bin + "/xdg-open");
    QVERIFY(opener.open(QIODevice::WriteOnly));
    opener.write(
        QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1/argument'\n%2\n").arg(bin, script).toUtf8());
    opener.close();
    opener.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("PATH", (bin + ":").toUtf8() + m_oldPath);

    QtUiSeam seam;
    QCOMPARE(seam.openUrl(url), opened);
    auto given = [&] {
        QFile f(bin + "/argument");
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    QTRY_COMPARE(given(), argument);
}

QTEST_MAIN(TstOpenUrl)
#include "tst_openurl.moc"
