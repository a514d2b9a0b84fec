/*
 * Exercises IniFile against files written as raw bytes, then checks both lookups and the exact
 * bytes it saves. Each slot makes a fresh TestEnv folder, writes input with writeBytes, and loads
 * it through load() or the path constructor. It then calls setValue and save, and checks value()
 * results or compares readBytes output. The tests cover these rules: names match without regard to
 * case, and the first of several duplicates wins. Lines that are never written keep their bytes,
 * names that would break line structure are refused, and a failed save leaves the old file whole.
 */
#include "cp949.h"
#include "inifile.h"
#include "filesizelimit.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QTest>

class TestIniFile : public QObject
{
    Q_OBJECT

    static void writeBytes(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        // A failed QVERIFY here returns only from this helper; the failure is recorded, but the
        // calling slot goes on running.
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static QByteArray readBytes(const QString &path)
    {
        QFile f(path);
        // An unopenable file reads as an empty array, so a byte comparison fails instead of
        // matching stale content.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void reads_data();
    void reads();
    void writesInPlaceAndAppends();
    void refusesNamesThatBreakLines();
    void keepsFileOnFailedSave();
    void untouchedLinesKeepTheirBytes();
    void neverWritesOverAnUnreadableFile();
};

// Each row looks up one section and key in the fixed file written by reads(); "default" marks rows
// that must fall back to the default argument.
void TestIniFile::reads_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << "FormPosition"
                           << "Left"
                           << "1500";
    QTest::newRow("section case") << "formposition"
                                  << "LEFT"
                                  << "1500";
    QTest::newRow("trimmed") << "FormPosition"
                             << "Top"
                             << "300";
    // A value wrapped in a pair of double quotes loses the quotes but keeps the spaces inside
    // them.
    QTest::newRow("quotes removed") << "FormPosition"
                                    << "Width"
                                    << " 12 ";
    // A lone opening quote with no closing one is left in the value.
    QTest::newRow("one quote kept") << "FormPosition"
                                    << "Height"
                                    << "\"7";
    // FontSize=9 and fontsize=11 are the same key by case, and the first one read wins.
    QTest::newRow("first duplicate key") << "spList_General"
                                         << "FontSize"
                                         << "9";
    // [spList_ColsWidth] and [SPLIST_colswidth] count as one section, and 1=10 from the first wins
    // over 1=20.
    QTest::newRow("first duplicate section") << "spList_ColsWidth"
                                             << "1"
                                             << "10";
    // The last line has no line end, and its trailing backslash is kept as part of the value.
    QTest::newRow("hangul names") << "바코드"
                                  << "글자"
                                  << "굴림체\\";
    // Only the first '=' splits a line, so "RowHeight=a=b" gives the value "a=b".
    QTest::newRow("equals in value") << "spList_General"
                                     << "RowHeight"
                                     << "a=b";
    QTest::newRow("missing key") << "spList_General"
                                 << "Nothing"
                                 << "default";
    QTest::newRow("missing section") << "Nowhere"
                                     << "Left"
                                     << "default";
    // Keys above the first section header cannot be reached even with an empty section name.
    QTest::newRow("before any section") << ""
                                        << "orphan"
                                        << "default";
}

void TestIniFile::reads()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    TestEnv env;
    const QString path = env.path("a.ini");
    // LF-only line ends and a last line without line end read as well as CR LF.
    writeBytes(path,
               Cp949::encode(QStringLiteral("orphan=1\r\n[FormPosition]\r\nLeft=1500\r\n  Top =  300  \n"
                                            "Width=\" 12 \"\r\nHeight=\"7\r\n[spList_General]\r\n"
                                            "FontSize=9\r\nfontsize=11\r\nRowHeight=a=b\r\n"
                                            "[spList_ColsWidth]\r\n1=10\r\n[SPLIST_colswidth]\r\n1=20\r\n"
                                            "[바코드]\r\n글자=굴림체\\")));
    IniFile ini;
    QVERIFY(ini.load(path));
    QCOMPARE(ini.value(section, key, QStringLiteral("default")), expected);
}

void TestIniFile::writesInPlaceAndAppends()
{
    TestEnv env;
    const QString path = env.path("w.ini");
    writeBytes(path, QByteArray("; note\r\n[A]\r\nx=1\r\ny=2\r\n\r\n[B]\r\nz=3\r\n"));
    // The path constructor loads the file at once; setValue only changes memory until save().
    IniFile ini(path);
    QVERIFY(ini.setValue("a", "X", "10"));         // in place, other case
    QVERIFY(ini.setValue("A", "w", "new"));        // end of section, before its blank line
    QVERIFY(ini.setValue("새구역", "키", "값\\")); // new section at the end
    // The CR LF inside the value is written as two spaces, as the expected bytes show, so the
    // value cannot start a new line.
    QVERIFY(ini.setValue("B", "z", "line1\r\nline2"));
    QVERIFY(ini.save());
    // The comment, the blank line and y=2 come back unchanged. X=10 replaces x=1 in place and
    // takes the new case of the key name.
    QCOMPARE(readBytes(path),
             QByteArray("; note\r\n[A]\r\nX=10\r\ny=2\r\nw=new\r\n\r\n[B]\r\nz=line1  line2\r\n") +
                 Cp949::encode(QStringLiteral("[새구역]\r\n키=값\\\r\n")));
    // A backslash stays byte 0x5C, Hangul takes two bytes each.
    QVERIFY(readBytes(path).endsWith(QByteArray("\xB0\xAA\x5C\r\n")));

    // A fresh load reads the saved file back, including the section added at the end and the value
    // with its line break flattened.
    IniFile again(path);
    QCOMPARE(again.value("새구역", "키"), QStringLiteral("값\\"));
    QCOMPARE(again.value("b", "Z"), QStringLiteral("line1  line2"));
}

void TestIniFile::refusesNamesThatBreakLines()
{
    TestEnv env;
    IniFile ini(env.path("r.ini"));
    // The rejected names are empty, one with an embedded line break, one with a closing bracket,
    // and one with a leading space.
    const QStringList badSections{"", "a\r\n[b", "a]b", " a"};
    for (const QString &s : badSections)
        QVERIFY2(!ini.setValue(s, "k", "v"), qPrintable(s));
    // The rejected keys are empty, one with a line break, one with '=', one with a leading '[',
    // and one with a trailing space.
    const QStringList badKeys{"", "k\nz=1", "k=z", "[k", "k "};
    for (const QString &k : badKeys)
        QVERIFY2(!ini.setValue("S", k, "v"), qPrintable(k));
    // A refused setValue changes nothing, so the object stays unmodified and serialises to no
    // bytes.
    QVERIFY(!ini.isModified());
    QCOMPARE(ini.toBytes(), QByteArray());
}

void TestIniFile::keepsFileOnFailedSave()
{
    TestEnv env;
    // A missing file is empty and no error; saving into a missing folder fails.
    IniFile missing(env.path("no/such/dir/x.ini"));
    QVERIFY(missing.errorString().isEmpty());
    QVERIFY(missing.setValue("S", "k", "v"));
    QVERIFY(!missing.save());
    QVERIFY(!missing.errorString().isEmpty());

    // A full disk (a file size limit works for root too): the old file stays whole.
    const QString path = env.path("x.ini");
    writeBytes(path, "[S]\r\nk=old\r\n");
    IniFile ini(path);
    // A 200-character value makes the new file larger than the 64-byte limit set below.
    QVERIFY(ini.setValue("S", "k", QString(200, QLatin1Char('n'))));
    bool saved = false;
    {
        // The limit lives only in this block, so it is lifted before readBytes and the checks run.
        FileSizeLimit fullDisk(64);
        saved = ini.save();
    }
    QVERIFY(!saved);
    QVERIFY(!ini.errorString().isEmpty());
    QCOMPARE(readBytes(path), QByteArray("[S]\r\nk=old\r\n"));
    // No other file, such as a partial copy, is left next to x.ini after the failed save.
    QCOMPARE(QDir(env.home()).entryList(QDir::Files), QStringList{"x.ini"});
}

void TestIniFile::untouchedLinesKeepTheirBytes()
{
    TestEnv env;
    const QString path = env.path("keep.ini");
    // UTF-8 Hangul, a byte that is no CP949 text and LF-only line ends on the lines not written.
    const QByteArray other = QByteArray("[Other]\nutf8=\xEC\x83\x81\xED\x92\x88\nbad=\x80\xFF\n");
    writeBytes(path, QByteArray("[S]\r\nk=old\r\n") + other);
    IniFile ini(path);
    QVERIFY(ini.setValue("S", "k", "new"));
    QVERIFY(ini.save());
    QCOMPARE(readBytes(path), QByteArray("[S]\r\nk=new\r\n") + other);

    // A byte-order mark no longer hides the first section; it stays on the file.
    writeBytes(path, QByteArray("\xEF\xBB\xBF[S]\r\nk=\xEC\x83\x81\r\n"));
    IniFile bom(path);
    QCOMPARE(bom.value("S", "k"), QStringLiteral("상"));
    // The new key goes right after k inside [S], and the byte-order mark stays at the front of the
    // file, as the expected bytes show.
    QVERIFY(bom.setValue("S", "j", "품"));
    QVERIFY(bom.save());
    QCOMPARE(readBytes(path), QByteArray("\xEF\xBB\xBF[S]\r\nk=\xEC\x83\x81\r\nj=\xED\x92\x88\r\n"));
}

void TestIniFile::neverWritesOverAnUnreadableFile()
{
    TestEnv env;
    const QString path = env.path("dir.ini");
    // A directory at the ini path makes load() fail with an error string.
    QVERIFY(QDir().mkpath(path));
    IniFile ini;
    QVERIFY(!ini.load(path));
    QVERIFY(!ini.errorString().isEmpty());
    // setValue still succeeds in memory, but save refuses to write, and the directory is left in
    // place.
    QVERIFY(ini.setValue("S", "k", "v"));
    QVERIFY(!ini.save());
    QVERIFY(QFileInfo(path).isDir());
}

// QTEST_GUILESS_MAIN runs every private slot without creating a GUI application.
QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
