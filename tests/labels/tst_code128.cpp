/*
 * Tests the Code 128 encoder against its own pattern table, against text it must refuse, and
 * against the zbarimg reader. The table holds 106 symbol-character module patterns. Each encoded
 * string is start B (value 104), then one 11-module pattern per character, then a check character,
 * then the 14-module stop. Expected strings are built through Code128Pattern from lists of values,
 * so the encoding tests only mean something while the table test passes. The last test draws the
 * modules as bars and checks that zbarimg reads the same text back.
 */
#include "code128.h"

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

class TstCode128 : public QObject
{
    Q_OBJECT

private slots:
    void patternTable();
    void patternOutOfRange_data();
    void patternOutOfRange();
    void encode_data();
    void encode();
    void refusesWhatCodeSetBCannotHold_data();
    void refusesWhatCodeSetBCannotHold();
    void everyPrintableCharacterScans_data();
    void everyPrintableCharacterScans();
};

void TstCode128::patternTable()
{
    // Two fixed entries pin the table: value 0, and start B (104), which every encoded string
    // begins with.
    QCOMPARE(Code128Pattern(0), QStringLiteral("11011001100"));
    QCOMPARE(Code128Pattern(104), QStringLiteral("11010010000"));
    QSet<QString> seen;
    // Values 0 to 105 are the whole table; 106 is already out of range, as patternOutOfRange
    // checks.
    for (int v = 0; v <= 105; ++v) {
        const QString p = Code128Pattern(v);
        QCOMPARE(p.size(), 11);
        QVERIFY2(p.startsWith('1') && p.endsWith('0'), qPrintable(p));
        // Three bars and three spaces, each one to four modules wide.
        static const QRegularExpression shape("^(1{1,4})(0{1,4})(1{1,4})(0{1,4})(1{1,4})(0{1,4})$");
        QVERIFY2(shape.match(p).hasMatch(), qPrintable(QString::number(v) + " " + p));
        // Bars of a symbol character always take an even number of modules.
        QCOMPARE(p.count('1') % 2, 0);
        seen.insert(p);
    }
    // A QSet drops duplicates, so a size of 106 means every pattern differs from the others.
    QCOMPARE(seen.size(), 106);
}

void TstCode128::patternOutOfRange_data()
{
    QTest::addColumn<int>("value");
    QTest::newRow("-1") << -1;
    QTest::newRow("106") << 106;
    QTest::newRow("very negative") << -32768;
}

void TstCode128::patternOutOfRange()
{
    QFETCH(int, value);
    // Any value outside 0 to 105 gives an empty string instead of a pattern, however far below
    // zero it is.
    QCOMPARE(Code128Pattern(value), QString());
}

// The stop has 14 modules rather than 11, so it is spelled out here instead of taken from
// Code128Pattern.
static QString stopPattern()
{
    return QStringLiteral("11000111010110");
}

void TstCode128::encode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("values"); // symbol characters between start B and stop
    // The check is the start value plus each value times its 1-based position, modulo 103. Empty
    // text has only the check: 104 % 103 = 1. For "A" the value is 65 - 32 = 33, and the check is
    // (104 + 33) % 103 = 34.
    QTest::newRow("empty") << QString() << QList<int>{1};
    QTest::newRow("A") << "A" << QList<int>{33, 34};
    // Blank and DEL are the two ends of code set B, values 0 and 95, so the check is (104 + 0 +
    // 190) % 103 = 88.
    QTest::newRow("blank and DEL") << QString(" ") + QChar(127)
                                   << QList<int>{0, 95, (104 + 0 + 95 * 2) % 103};
    // Digits stay one symbol character each, never digit pairs.
    QTest::newRow("digits") << "0123456789"
                            << QList<int>{16,
                                          17,
                                          18,
                                          19,
                                          20,
                                          21,
                                          22,
                                          23,
                                          24,
                                          25,
                                          (104 + 16 * 1 + 17 * 2 + 18 * 3 + 19 * 4 + 20 * 5 + 21 * 6 +
                                           22 * 7 + 23 * 8 + 24 * 9 + 25 * 10) %
                                              103};
}

void TstCode128::encode()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, values);
    QString expected = Code128Pattern(104);
    for (int v : values)
        expected += Code128Pattern(v);
    expected += stopPattern();
    const QString got = EncodeCode128(text);
    QCOMPARE(got, expected);
    // The length is 11 modules per character plus 36 for start, check and stop (11 + 11 + 14).
    // Empty text therefore still gives 36 modules.
    QCOMPARE(got.size(), 11 * text.size() + 36);
}

void TstCode128::refusesWhatCodeSetBCannotHold_data()
{
    QTest::addColumn<QString>("text");
    // Each row mixes characters code set B holds with one it does not hold, either below 32 (tab,
    // NUL) or above 127.
    QTest::newRow("Hangul") << QStringLiteral("880가123");
    QTest::newRow("tab") << QStringLiteral("12\t34");
    QTest::newRow("NUL") << QString(QChar(0)) + "1";
    QTest::newRow("won sign") << QStringLiteral("₩1500");
    QTest::newRow("latin-1") << QStringLiteral("é");
}

void TstCode128::refusesWhatCodeSetBCannotHold()
{
    QFETCH(QString, text);
    QVERIFY(!isCode128Encodable(text));
    // Refusal shows as an empty string, which no real encoding gives, since even empty text
    // encodes to 36 modules.
    QCOMPARE(EncodeCode128(text), QString());
}

void TstCode128::everyPrintableCharacterScans_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("13 digits") << QStringLiteral("8801234567893");
    // Every printable character of code set B, in chunks, so that the whole table is read back.
    QString all;
    // The loop starts at 33 because the blank is covered inside text by the last row. The 94
    // characters give six rows, the last of them 14 long.
    for (int c = 33; c <= 126; ++c)
        all += QChar(c);
    for (int i = 0; i < all.size(); i += 16)
        QTest::newRow(qPrintable(QString("chunk %1").arg(i / 16))) << all.mid(i, 16);
    QTest::newRow("inner blank") << QStringLiteral("A B");
}

void TstCode128::everyPrintableCharacterScans()
{
    QFETCH(QString, text);
    const QString modules = EncodeCode128(text);
    QVERIFY(!modules.isEmpty());
    // Three pixels per module and a quiet zone of ten modules on each side. The bars are 100
    // pixels tall from y 10, leaving white above and below.
    const int x = 3, quiet = 10 * x;
    QImage img(modules.size() * x + 2 * quiet, 120, QImage::Format_Grayscale8);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        for (int i = 0; i < modules.size(); ++i) {
            if (modules[i] == '1')
                p.fillRect(quiet + i * x, 10, x, 100, Qt::black);
        }
    }
    QTemporaryDir dir;
    const QString file = dir.filePath("symbol.png");
    QVERIFY(img.save(file));
    QProcess zbar;
    // Only the Code 128 decoder is enabled, and --raw prints just the decoded text. If zbarimg
    // cannot be started, waitForFinished returns false and the test fails.
    zbar.start("zbarimg", {"--quiet", "--raw", "-Sdisable", "-Scode128.enable", file});
    QVERIFY(zbar.waitForFinished(30000));
    // Latin-1 is enough for the code set B characters read here; zbarimg ends its output with a
    // newline.
    QString out = QString::fromLatin1(zbar.readAllStandardOutput());
    if (out.endsWith('\n'))
        out.chop(1);
    QCOMPARE(out, text);
}

QTEST_GUILESS_MAIN(TstCode128)
#include "tst_code128.moc"
