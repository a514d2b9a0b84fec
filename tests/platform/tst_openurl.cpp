#include "uiseam.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <sys/stat.h>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

// Opening a file or page with the desktop's program: the answer is the desktop's, read from
// xdg-open's exit code whenever it comes, so a desktop without a program for the file is a
// failure to report, however long it takes to say so; the call itself never waits for it.
class TstOpenUrl : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void answerOfTheOpener_data();
    void answerOfTheOpener();
    void lateFailureIsReported_data();
    void lateFailureIsReported();
    void openerThatStaysIsNoFailure();

private:
    // A stand-in xdg-open first in PATH that records its argument and its pid, then runs script.
    QString installOpener(const QString &script);
    QString read(const QString &name) const;
    // The stand-in's pid once it has written it, 0 before.
    pid_t openerPid() const { return pid_t(read("pid").trimmed().toInt()); }
    static bool alive(pid_t pid) { return pid > 0 && ::kill(pid, 0) == 0; }

    QTemporaryDir m_dir;
    QString m_bin;
    QByteArray m_oldPath;
};

void TstOpenUrl::init()
{
    m_oldPath = qgetenv("PATH");
    m_bin = m_dir.path() + "/" + QTest::currentTestFunction() + "-" + QTest::currentDataTag();
    QVERIFY(QDir().mkpath(m_bin));
}

void TstOpenUrl::cleanup()
{
    // An opener still running when a check failed goes with the test.
    if (alive(openerPid()))
        ::kill(openerPid(), SIGKILL);
    QTRY_VERIFY(!alive(openerPid()));
    qputenv("PATH", m_oldPath);
}

QString TstOpenUrl::installOpener(const QString &script)
{
    QFile opener(m_bin + "/xdg-open");
    if (!opener.open(QIODevice::WriteOnly))
        return QString();
    opener.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1/argument'\necho $$ > '%1/pid'\n%2\n")
                     .arg(m_bin, script)
                     .toUtf8());
    opener.close();
    opener.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("PATH", (m_bin + ":").toUtf8() + m_oldPath);
    return opener.fileName();
}

QString TstOpenUrl::read(const QString &name) const
{
    QFile f(m_bin + "/" + name);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

void TstOpenUrl::answerOfTheOpener_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<bool>("failed");
    QTest::addColumn<QString>("argument");
    const QUrl file = QUrl::fromLocalFile("/tmp/내보내기 파일/Exp261216_101010.xlsx");
    // xdg-open's own codes: 3 no program for it, 4 the program failed, 2 no such file.
    QTest::newRow("opened") << "exit 0" << file << false << "/tmp/내보내기 파일/Exp261216_101010.xlsx";
    QTest::newRow("no program for the file")
        << "exit 3" << file << true << "/tmp/내보내기 파일/Exp261216_101010.xlsx";
    QTest::newRow("program failed") << "exit 4" << file << true << "/tmp/내보내기 파일/Exp261216_101010.xlsx";
    QTest::newRow("killed") << "kill -9 $$" << file << true << "/tmp/내보내기 파일/Exp261216_101010.xlsx";
    QTest::newRow("web page") << "exit 0" << QUrl("http://shop.example.net/a b?x=1") << false
                              << "http://shop.example.net/a%20b?x=1";
    QTest::newRow("no browser") << "exit 3" << QUrl("http://shop.example.net/") << true
                                << "http://shop.example.net/";
}

void TstOpenUrl::answerOfTheOpener()
{
    QFETCH(QString, script);
    QFETCH(QUrl, url);
    QFETCH(bool, failed);
    QFETCH(QString, argument);
    QVERIFY(!installOpener(script).isEmpty());
    int failures = 0;
    QtUiSeam seam;
    seam.openUrl(url, [&] { ++failures; });
    QTRY_COMPARE(read("argument"), argument);
    QTRY_VERIFY(!alive(openerPid()));
    QTRY_COMPARE(failures, failed ? 1 : 0);
    QTest::qWait(50); // and said only once
    QCOMPARE(failures, failed ? 1 : 0);
}

void TstOpenUrl::lateFailureIsReported_data()
{
    QTest::addColumn<QString>("delay");
    QTest::newRow("after half a second") << "0.5";
    QTest::newRow("after five seconds") << "5";
}

void TstOpenUrl::lateFailureIsReported()
{
    QFETCH(QString, delay);
    QVERIFY(!installOpener("sleep " + delay + "\nexit 3").isEmpty());
    int failures = 0;
    QtUiSeam seam;
    seam.openUrl(QUrl("http://shop.example.net/"), [&] { ++failures; });
    QCOMPARE(failures, 0); // nothing known yet
    QTRY_VERIFY(openerPid() > 0);
    QTRY_COMPARE_WITH_TIMEOUT(failures, 1, 15000);
    QVERIFY(!alive(openerPid()));
}

void TstOpenUrl::openerThatStaysIsNoFailure()
{
    // The opener runs on (a browser in the foreground) until the test lets it end well.
    const QString release = m_bin + "/release";
    QCOMPARE(::mkfifo(QFile::encodeName(release).constData(), 0600), 0);
    QVERIFY(!installOpener(QStringLiteral("read x < '%1'\nexit 0").arg(release)).isEmpty());
    int failures = 0;
    QtUiSeam seam;
    seam.openUrl(QUrl("http://shop.example.net/"), [&] { ++failures; });
    // The call came back while the opener is still waiting to be let go.
    QTRY_VERIFY(alive(openerPid()));
    QTest::qWait(200);
    QVERIFY(alive(openerPid()));
    QCOMPARE(failures, 0);

    const int fd = ::open(QFile::encodeName(release).constData(), O_WRONLY | O_CLOEXEC);
    QVERIFY(fd >= 0);
    QCOMPARE(::write(fd, "\n", 1), ssize_t(1));
    ::close(fd);
    QTRY_VERIFY(!alive(openerPid()));
    QTest::qWait(50);
    QCOMPARE(failures, 0);
}

QTEST_MAIN(TstOpenUrl)
#include "tst_openurl.moc"
