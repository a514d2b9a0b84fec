/*
 * Checks with readelf that each listed executable links SQLCipher and links neither plain SQLite
 * nor the Qt SQL module. The test runs once per data row.
 */
#include "testenv.h"

#include <QCoreApplication>
#include <QProcess>
#include <QtTest>

// SQLCipher and the plain SQLite library export the same functions; with both in one
// process the key calls land in the wrong one.
class TstLinkage : public QObject
{
    Q_OBJECT
private slots:
    void linksSqlcipherOnly_data();
    void linksSqlcipherOnly();
};

void TstLinkage::linksSqlcipherOnly_data()
{
    QTest::addColumn<QString>("program");
    QTest::newRow("program") << "Ondrix";
    QTest::newRow("check tool") << "Ossmark.exe";
}

void TstLinkage::linksSqlcipherOnly()
{
    QFETCH(QString, program);
    QProcess readelf;
    // readelf -d prints the dynamic section, whose NEEDED lines name each linked library in square
    // brackets.
    readelf.start("readelf", {"-d", TestEnv::programDir() + "/" + program});
    if (!readelf.waitForStarted())
        QSKIP("readelf is not installed");
    QVERIFY(readelf.waitForFinished());
    QCOMPARE(readelf.exitCode(), 0);
    QStringList needed;
    // A line such as "(NEEDED) Shared library: [libfoo.so.1]" yields libfoo.so.1.
    for (const QString &line : QString::fromUtf8(readelf.readAllStandardOutput()).split('\n'))
        if (line.contains("(NEEDED)"))
            needed << line.section('[', 1).section(']', 0, 0);
    QVERIFY2(!needed.filter("libsqlcipher.so").isEmpty(), qPrintable(needed.join(' ')));
    QVERIFY2(needed.filter("libsqlite3").isEmpty(), qPrintable(needed.join(' ')));
    QVERIFY2(needed.filter("Qt6Sql").isEmpty(), qPrintable(needed.join(' ')));
}

QTEST_GUILESS_MAIN(TstLinkage)
#include "tst_linkage.moc"
