/*
 * Tests the INI store, which is reached only through the static calls set, setMany, get,
 * getNumber, fileOf and lastError. Every test case builds a TestEnv first and then works on the
 * settings file that fileOf names. Most cases write through the store and then check two things:
 * the value read back, and the raw bytes on disk. Refused or failed writes are checked three ways:
 * a false return, a non-empty lastError, and file bytes equal to those taken before. The same
 * binary also acts as a child writer: main sends "--writer" to runWriter, and
 * twoProcessesLoseNoKey starts two such children at once.
 */
#include "filesizelimit.h"
#include "settingsstore.h"
#include "testenv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QtTest>

// Run as a child process: writes <count> keys "<prefix>N" into one application.
static int runWriter(const QStringList &args)
{
    // Index 0 is the program path and index 1 is "--writer", so the prefix and count follow. A
    // missing count reads as 0 and the child exits 0 without writing.
    const QString prefix = args.value(2);
    const int count = args.value(3).toInt();
    // Each key is a separate set call, so each is its own read-modify-write of the shared file.
    // Any failure ends the child with exit code 1, which the parent test checks.
    for (int i = 0; i < count; ++i)
        if (!SettingsStore::set(QStringLiteral("공유"), QStringLiteral("섹션"), prefix + QString::number(i),
                                QString::number(i)))
            return 1;
    return 0;
}

// Qt Test runs each private slot as a case. A slot ending in _data supplies the rows for the slot
// of the same name without that suffix.
class TstSettingsStore : public QObject
{
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
    void namesIgnoreCase();
    void missingGivesDefault();
    void readsWhatAnotherWriterWrote();
    void brokenLinesAreKept();
    void lineBreaksNeverStartALine();
    void setManyIsOneRewrite();
    void twoProcessesLoseNoKey();
    void numbersReadWithLeadingNumber();
    void fullDiskKeepsTheOldFile();
    void unreadableFileIsNeverReplaced_data();
    void unreadableFileIsNeverReplaced();
    void untouchedLinesKeepTheirBytes();
    void refusesWhatWouldChangeTheStructure_data();
    void refusesWhatWouldChangeTheStructure();
    void leftoversOfKilledWritesGo();
    void symlinkedFileKeepsItsLink_data();
    void symlinkedFileKeepsItsLink();
    void rewrittenFileKeepsItsRights_data();
    void rewrittenFileKeepsItsRights();
};

// A file that cannot be opened gives an empty array, so a missing file compares equal to an empty
// one.
static QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The parent folders are created first. A failing QVERIFY here returns only from this helper, not
// from the calling test.
static void putBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

void TstSettingsStore::roundTrip_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::newRow("plain") << "Config"
                           << "AppPath"
                           << "/opt/ondrix";
    QTest::newRow("hangul") << "바코드프린터"
                            << "상품명폰트"
                            << "굴림체";
    QTest::newRow("equals and comma") << "Config"
                                      << "k"
                                      << "a=b, c=d";
    QTest::newRow("backslash") << "Config"
                               << "DB경로"
                               << "C:\\a\\DBS";
    // Leading and trailing blanks must come back as written, so the store may not trim values.
    QTest::newRow("blanks kept") << "Config"
                                 << "pad"
                                 << "  both ends  ";
    QTest::newRow("empty") << "Config"
                           << "empty"
                           << "";
    // A bracketed value is harmless because it follows "b=" and so never starts a line.
    QTest::newRow("brackets") << "Config"
                              << "b"
                              << "[not a section]";
}

void TstSettingsStore::roundTrip()
{
    TestEnv env;
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QVERIFY(SettingsStore::set("Ondrix", section, key, value));
    // The default differs from every row's value, so a missing key cannot pass for the stored one.
    // This matters even for the "empty" row.
    QCOMPARE(SettingsStore::get("Ondrix", section, key, "default"), value);
}

void TstSettingsStore::namesIgnoreCase()
{
    TestEnv env;
    QVERIFY(SettingsStore::set("Ondrix", "Config", "AppPath", "one"));
    // Section and key lookups ignore case.
    QCOMPARE(SettingsStore::get("Ondrix", "CONFIG", "apppath"), QString("one"));
    QVERIFY(SettingsStore::set("Ondrix", "config", "APPPATH", "two"));
    QCOMPARE(SettingsStore::get("Ondrix", "Config", "AppPath"), QString("two"));
    // One key, not two.
    QFile f(SettingsStore::fileOf("Ondrix"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Exactly one "=two" shows that the second set, with names spelled in other cases, replaced
    // the line rather than adding a second key.
    QCOMPARE(f.readAll().count("=two"), 1);
    // The key is bound to its section: another section does not see it.
    QCOMPARE(SettingsStore::get("Ondrix", "Other", "AppPath", "none"), QString("none"));
}

void TstSettingsStore::missingGivesDefault()
{
    TestEnv env;
    QCOMPARE(SettingsStore::get("Nobody", "S", "K", "d"), QString("d"));
    // getNumber gives its numeric default, here 7 read back as 7.0, when the file does not exist.
    QCOMPARE(SettingsStore::getNumber("Nobody", "S", "K", 7), 7.0);
}

void TstSettingsStore::readsWhatAnotherWriterWrote()
{
    TestEnv env;
    QVERIFY(SettingsStore::set("Taleno공통", "MDAC_Check", "CHECK_VALUE", ""));
    // A key that is present but empty reads as empty, not as the default "x".
    QCOMPARE(SettingsStore::get("Taleno공통", "MDAC_Check", "CHECK_VALUE", "x"), QString());
    // An outside program rewrites the file between two reads.
    QFile f(SettingsStore::fileOf("Taleno공통"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The file is written with CR LF line ends.
    f.write("[MDAC_Check]\r\nCHECK_VALUE=YES\r\n");
    f.close();
    // This get must see YES, so get has to read the file again rather than answer from an earlier
    // read.
    QCOMPARE(SettingsStore::get("Taleno공통", "MDAC_Check", "CHECK_VALUE"), QString("YES"));
}

void TstSettingsStore::brokenLinesAreKept()
{
    TestEnv env;
    QFile f(SettingsStore::fileOf("Ondrix"));
    QVERIFY(QDir().mkpath(env.settingsRoot()));
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Only "[Config]" and "A=1" are well formed. The other lines have no '=', an empty key, an
    // unclosed bracket, or a key before any section.
    f.write("garbage line\n=no key\n[Config\nkey before section=1\n[Config]\nA=1\n");
    f.close();
    QCOMPARE(SettingsStore::get("Ondrix", "Config", "A"), QString("1"));
    QVERIFY(SettingsStore::set("Ondrix", "Config", "B", "2"));
    QCOMPARE(SettingsStore::get("Ondrix", "Config", "A"), QString("1"));
    QCOMPARE(SettingsStore::get("Ondrix", "Config", "B"), QString("2"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The rewrite made by set must carry the malformed lines over verbatim and in place.
    QVERIFY(f.readAll().startsWith("garbage line\n=no key\n"));
}

void TstSettingsStore::lineBreaksNeverStartALine()
{
    TestEnv env;
    // Written as-is, this value would start an [Evil] section holding X=1. set refuses it, and the
    // next line confirms nothing landed.
    QVERIFY(!SettingsStore::set("Ondrix", "Config", "K", "a\r\n[Evil]\nX=1"));
    QCOMPARE(SettingsStore::get("Ondrix", "Evil", "X", "none"), QString("none"));
    // Line breaks in a section or key name are refused the same way as in a value.
    QVERIFY(!SettingsStore::set("Ondrix", "Con\nfig", "K", "v"));
    QVERIFY(!SettingsStore::set("Ondrix", "Config", "K\r", "v"));
    QVERIFY(!SettingsStore::lastError().isEmpty());
}

void TstSettingsStore::setManyIsOneRewrite()
{
    TestEnv env;
    QList<SettingsStore::Entry> entries;
    // The 31 keys go through a single setMany call.
    for (int i = 0; i < 31; ++i)
        entries.append({"바코드프린터", QString("키%1").arg(i), QString::number(i)});
    QVERIFY(SettingsStore::setMany("Taleno공통", entries));
    QCOMPARE(SettingsStore::get("Taleno공통", "바코드프린터", "키30"), QString("30"));
    // A bad name refuses the whole batch: nothing of it lands.
    entries.append({"바코드프린터", "bad\nkey", "x"});
    entries[0].value = "changed";
    QVERIFY(!SettingsStore::setMany("Taleno공통", entries));
    QCOMPARE(SettingsStore::get("Taleno공통", "바코드프린터", "키0"), QString("0"));
}

void TstSettingsStore::twoProcessesLoseNoKey()
{
    TestEnv env;
    // Each child writes 200 keys. Each waitForFinished below allows 120000 ms, which is two
    // minutes per child.
    const int perWriter = 200;
    QProcess a, b;
    // Both children run this same test binary, and main sends them into runWriter.
    for (QProcess *p : {&a, &b})
        p->setProgram(QCoreApplication::applicationFilePath());
    a.setArguments({"--writer", "a", QString::number(perWriter)});
    b.setArguments({"--writer", "b", QString::number(perWriter)});
    a.start();
    b.start();
    QVERIFY(a.waitForFinished(120000));
    QVERIFY(b.waitForFinished(120000));
    QCOMPARE(a.exitCode(), 0);
    QCOMPARE(b.exitCode(), 0);
    // Every key from both writers must be present. A rewrite built from a read taken before the
    // other writer's change would drop that writer's keys.
    for (int i = 0; i < perWriter; ++i) {
        QCOMPARE(SettingsStore::get("공유", "섹션", "a" + QString::number(i)), QString::number(i));
        QCOMPARE(SettingsStore::get("공유", "섹션", "b" + QString::number(i)), QString::number(i));
    }
}

void TstSettingsStore::numbersReadWithLeadingNumber()
{
    TestEnv env;
    SettingsStore::set("Ondrix", "환경설정", "CSType", "1abc");
    // "1abc" reads as its leading number, 1.0.
    QCOMPARE(SettingsStore::getNumber("Ondrix", "환경설정", "CSType"), 1.0);
    SettingsStore::set("Ondrix", "환경설정", "CSType", "abc");
    // "abc" has no leading number and gives 0.0, not the default 5. The default applies only when
    // the key is missing.
    QCOMPARE(SettingsStore::getNumber("Ondrix", "환경설정", "CSType", 5), 0.0);
}

void TstSettingsStore::fullDiskKeepsTheOldFile()
{
    TestEnv env;
    QVERIFY(SettingsStore::set("Ondrix", "Config", "k", "old"));
    QFile f(SettingsStore::fileOf("Ondrix"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();
    // A file size limit stands in for a full disk (it holds for root too).
    bool saved = false;
    {
        // The limit holds only inside this block, so the reads and comparisons after it run
        // without it.
        FileSizeLimit fullDisk(64);
        saved = SettingsStore::set("Ondrix", "Config", "k", QString(200, QLatin1Char('n')));
    }
    QVERIFY(!saved);
    QVERIFY(!SettingsStore::lastError().isEmpty());
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The old bytes are intact, so a failed write never truncated or partly overwrote the file in
    // place.
    QCOMPARE(f.readAll(), before);
    QCOMPARE(SettingsStore::get("Ondrix", "Config", "k"), QString("old"));
}

void TstSettingsStore::unreadableFileIsNeverReplaced_data()
{
    // Tests run as root, where a mode-000 file is still readable: a folder and a FIFO under the
    // file's name cannot be read by anyone.
    QTest::addColumn<QString>("kind");
    QTest::newRow("folder") << "folder";
    QTest::newRow("fifo") << "fifo";
}

void TstSettingsStore::unreadableFileIsNeverReplaced()
{
    TestEnv env;
    QFETCH(QString, kind);
    const QString path = SettingsStore::fileOf("Ondrix");
    QVERIFY(QDir().mkpath(env.settingsRoot()));
    // Both forms put something at the settings path that is not a readable regular file. The
    // folder even holds a well-formed file inside it, which must not be read as settings.
    if (kind == "folder") {
        QVERIFY(QDir().mkpath(path));
        putBytes(path + "/inside", "[Config]\nDB경로=/srv/db\n");
    } else {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    }
    // Reading does not hang on the FIFO and gives the default.
    QCOMPARE(SettingsStore::get("Ondrix", "Config", "DB경로", "none"), QString("none"));
    // The error text must name the path, so the message says which file blocked the write.
    QVERIFY(!SettingsStore::set("Ondrix", "Config", "AppID", "99"));
    QVERIFY2(SettingsStore::lastError().contains(path), qPrintable(SettingsStore::lastError()));
    const QFileInfo after(path);
    // The folder is still a folder and the FIFO is still not a regular file, so nothing replaced
    // them. The next line checks that no temporary was left behind.
    QVERIFY(kind == "folder" ? after.isDir() : !after.isFile());
    QVERIFY(QDir(env.settingsRoot()).entryList({"*ondrix-tmp*"}, QDir::Files | QDir::Hidden).isEmpty());
}

void TstSettingsStore::untouchedLinesKeepTheirBytes()
{
    TestEnv env;
    const QString path = SettingsStore::fileOf("Ondrix");
    // A byte-order mark before the first section, a CP949 value (not UTF-8) and CR LF ends.
    const QByteArray cp949Line = QByteArray("Name=\xBB\xF3\xC7\xB0\r");
    const QByteArray before =
        QByteArray("\xEF\xBB\xBF[Config]\n") + cp949Line + "\nbroken \xFF line\n[Ports]\nLPT1=/dev/lp0\n";
    putBytes(path, before);
    // Only the presence of the value is checked, not how its bytes are decoded.
    QVERIFY(SettingsStore::get("Ondrix", "Config", "Name", "none") != "none");
    QVERIFY(SettingsStore::set("Ondrix", "Config", "AppID", "99"));
    // AppID=99 lands after the last line of [Config], including the malformed line, and before
    // [Ports]. The byte-order mark, the CR and the 0xFF byte all stay exactly as they were.
    QCOMPARE(fileBytes(path), QByteArray("\xEF\xBB\xBF[Config]\n") + cp949Line +
                                  "\nbroken \xFF line\nAppID=99\n[Ports]\nLPT1=/dev/lp0\n");
    QCOMPARE(SettingsStore::get("Ondrix", "Ports", "LPT1"), QString("/dev/lp0"));
}

void TstSettingsStore::refusesWhatWouldChangeTheStructure_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    // Each row would change how the file parses if written as-is. A key starting with '[' (even
    // after blanks) looks like a section header, '=' in a key moves the split between key and
    // value, and CR or LF starts a new line. A ']' in a section name would end the header early.
    QTest::newRow("key in brackets") << "Config"
                                     << "[Evil"
                                     << "x]";
    QTest::newRow("key with blank and bracket") << "Config"
                                                << " [Evil"
                                                << "x]";
    QTest::newRow("key with equals") << "Config"
                                     << "a=b"
                                     << "v";
    QTest::newRow("LF in value") << "Config"
                                 << "K"
                                 << "a\n[Evil]";
    QTest::newRow("CR in value") << "Config"
                                 << "K"
                                 << "a\rb";
    QTest::newRow("LF in key") << "Config"
                               << "K\nL"
                               << "v";
    QTest::newRow("bracket in section") << "Con]fig"
                                        << "K"
                                        << "v";
}

void TstSettingsStore::refusesWhatWouldChangeTheStructure()
{
    TestEnv env;
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    // A valid file exists first, so the comparison below is against real bytes.
    QVERIFY(SettingsStore::set("Ondrix", "Config", "A", "1"));
    const QByteArray before = fileBytes(SettingsStore::fileOf("Ondrix"));
    // The refusal is asked twice: the second attempt must fail and report an error the same way.
    for (int i = 0; i < 2; ++i) {
        QVERIFY(!SettingsStore::set("Ondrix", section, key, value));
        QVERIFY(!SettingsStore::lastError().isEmpty());
    }
    QCOMPARE(fileBytes(SettingsStore::fileOf("Ondrix")), before);
}

void TstSettingsStore::leftoversOfKilledWritesGo()
{
    TestEnv env;
    QVERIFY(SettingsStore::set("Ondrix", "Config", "A", "1"));
    const QDir root(env.settingsRoot());
    // What writes killed before their rename leave beside the file.
    const QStringList leftovers{".Ondrix.ini.ondrix-tmp-a1B2c3", ".Ondrix.ini.ondrix-tmp-ZZZZZZ"};
    // Another file's temporary, one that a live write holds, and the user's own files, also
    // those named as temporaries used to be.
    const QStringList kept{".Other.ini.ondrix-tmp-a1B2c3",
                           ".Ondrix.ini.ondrix-tmp-Live01",
                           "Ondrix.ini.a1B2c3",
                           "Ondrix.ini.backup",
                           "Ondrix.ini.keep.me",
                           "Ondrix.ini.ondrix-tmp-a1B2c3"};
    for (const QString &name : leftovers + kept)
        putBytes(root.filePath(name), "[Config]\nA=half");
    // A link under a temporary's name is no file the program made.
    QVERIFY(QFile::link("Ondrix.ini.backup", root.filePath(".Ondrix.ini.ondrix-tmp-Link01")));
    // A read-only descriptor can still take an flock. The lock held while set runs marks this
    // temporary as belonging to a live write, so it must stay.
    const int live = ::open(QFile::encodeName(root.filePath(".Ondrix.ini.ondrix-tmp-Live01")).constData(),
                            O_RDONLY | O_CLOEXEC);
    QVERIFY(live >= 0 && ::flock(live, LOCK_EX) == 0);
    // The descriptor is closed right after set, before any QVERIFY can return early.
    const bool saved = SettingsStore::set("Ondrix", "Config", "A", "2");
    ::close(live);
    QVERIFY(saved);
    // QDir::System is included so that links and other non-regular entries also show in the
    // listing.
    QStringList left = root.entryList(QDir::Files | QDir::Hidden | QDir::System);
    QStringList expected =
        kept + QStringList{"Ondrix.ini", "Ondrix.ini.lock", ".Ondrix.ini.ondrix-tmp-Link01"};
    left.sort();
    expected.sort();
    QCOMPARE(left, expected);
    QCOMPARE(SettingsStore::get("Ondrix", "Config", "A"), QString("2"));
}

void TstSettingsStore::symlinkedFileKeepsItsLink_data()
{
    QTest::addColumn<QString>("link");   // what the settings file links to, in <shared>
    QTest::addColumn<QString>("target"); // the file that takes the value, "" when refused
    QTest::addColumn<QString>("why");    // the reason a refusal gives
    // Each link form that reaches a regular file, or a file not yet made, must take the value. A
    // link into a missing folder, to a folder, or round a loop must be refused, each with its own
    // reason text.
    QTest::newRow("relative") << "<relative>/Ondrix.ini"
                              << "Ondrix.ini"
                              << "";
    QTest::newRow("absolute") << "<shared>/Ondrix.ini"
                              << "Ondrix.ini"
                              << "";
    QTest::newRow("a link to a link") << "<shared>/second.ini"
                                      << "Ondrix.ini"
                                      << "";
    QTest::newRow("to a file not made yet") << "<shared>/new.ini"
                                            << "new.ini"
                                            << "";
    QTest::newRow("into a missing folder") << "<shared>/gone/Ondrix.ini"
                                           << ""
                                           << "경로를 찾을 수 없습니다";
    QTest::newRow("to a folder") << "<shared>"
                                 << ""
                                 << "같은 이름의 폴더가 있습니다";
    QTest::newRow("a loop") << "<shared>/loop.ini"
                            << ""
                            << "링크가 순환하거나 너무 많이 이어져 있습니다";
}

void TstSettingsStore::symlinkedFileKeepsItsLink()
{
    QFETCH(QString, link);
    QFETCH(QString, target);
    QFETCH(QString, why);
    TestEnv env;
    const QString shared = env.path("shared");
    QVERIFY(QDir().mkpath(shared));
    QVERIFY(QDir().mkpath(env.settingsRoot()));
    const QByteArray before = "; shared by two setups\n[Config]\nDB경로=/srv/db\n";
    putBytes(shared + "/Ondrix.ini", before);
    // second.ini links to Ondrix.ini, and loop.ini and loop2.ini link to each other.
    QVERIFY(QFile::link(shared + "/Ondrix.ini", shared + "/second.ini"));
    QVERIFY(QFile::link(shared + "/loop.ini", shared + "/loop2.ini"));
    QVERIFY(QFile::link(shared + "/loop2.ini", shared + "/loop.ini"));
    // The relative form is computed from the settings root to the shared folder, so the link
    // resolves from where it sits.
    link.replace("<shared>", shared).replace("<relative>", QDir(env.settingsRoot()).relativeFilePath(shared));
    const QString path = SettingsStore::fileOf("Ondrix");
    // The settings path itself becomes the symbolic link.
    QCOMPARE(::symlink(QFile::encodeName(link).constData(), QFile::encodeName(path).constData()), 0);

    // set must succeed exactly on the rows that name a target.
    QCOMPARE(SettingsStore::set("Ondrix", "Config", "AppID", "99"), !target.isEmpty());
    // The link is still there, as it was.
    QByteArray now(4096, '\0');
    // readlink returns the length of the link text. Cutting the buffer to that length and
    // comparing with the original shows set wrote through the link instead of replacing it with a
    // regular file.
    now.truncate(::readlink(QFile::encodeName(path).constData(), now.data(), size_t(now.size())));
    QCOMPARE(QFile::decodeName(now), link);
    if (!target.isEmpty()) {
        const QString file = shared + "/" + target;
        QCOMPARE(SettingsStore::get("Ondrix", "Config", "AppID"), QString("99"));
        // For "a link to a link" this is the final Ondrix.ini, reached through second.ini.
        QVERIFY(QFileInfo(file).isFile() && !QFileInfo(file).isSymLink());
        QCOMPARE(fileBytes(file),
                 target == "new.ini" ? QByteArray("[Config]\nAppID=99\n") : before + "AppID=99\n");
    } else {
        QVERIFY2(SettingsStore::lastError().contains(path), qPrintable(SettingsStore::lastError()));
        // The reason must close the error text, in parentheses.
        QVERIFY2(SettingsStore::lastError().endsWith("(" + why + ")"),
                 qPrintable(SettingsStore::lastError()));
        QCOMPARE(fileBytes(shared + "/Ondrix.ini"), before);
    }
    // No temporary stays, in either folder.
    for (const QString &folder : {env.settingsRoot(), shared})
        QCOMPARE(QDir(folder).entryList({"*ondrix-tmp*"}, QDir::Files | QDir::Hidden), QStringList());
}

void TstSettingsStore::rewrittenFileKeepsItsRights_data()
{
    QTest::addColumn<int>("mode"); // of the settings file before, -1 for none
    QTest::newRow("0600 stays 0600") << 0600;
    QTest::newRow("0644 stays 0644") << 0644;
    // With umask 027 set below, a new file gets 0666 & ~0027 = 0640.
    QTest::newRow("a new file: 0666 less the umask") << -1;
}

void TstSettingsStore::rewrittenFileKeepsItsRights()
{
    QFETCH(int, mode);
    TestEnv env;
    // umask is process-wide, so it is restored right after set, before any QVERIFY can return
    // early and leave 027 set for later cases.
    const mode_t oldMask = ::umask(027);
    const QString path = SettingsStore::fileOf("Ondrix");
    QVERIFY(QDir().mkpath(env.settingsRoot()));
    const QByteArray name = QFile::encodeName(path);
    if (mode >= 0) {
        putBytes(path, "[Config]\nAppID=1\n");
        QCOMPARE(::chmod(name.constData(), mode_t(mode)), 0);
    }
    const bool saved = SettingsStore::set("Ondrix", "Config", "AppID", "2");
    ::umask(oldMask);
    QVERIFY2(saved, qPrintable(SettingsStore::lastError()));
    struct stat st;
    QCOMPARE(::stat(name.constData(), &st), 0);
    // A rewritten file keeps its earlier permission bits, 0600 or 0644, rather than taking
    // new-file defaults.
    QCOMPARE(st.st_mode & 07777, mode_t(mode >= 0 ? mode : 0640));
    QCOMPARE(SettingsStore::get("Ondrix", "Config", "AppID"), QString("2"));
}

int main(int argc, char **argv)
{
    // The application object exists before the arguments are checked, so both modes have it. A
    // child's exit code is whatever runWriter returns.
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.value(1) == QLatin1String("--writer"))
        return runWriter(args);
    TstSettingsStore t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_settingsstore.moc"
