// The system's drive mapping: links in drives/ to where a share is mounted. The mount tests
// run as root in a private mount namespace; a tmpfs with a share-like source stands in for
// a CIFS mount (the mount table lists both the same way).
#include "globals.h"
#include "moddb.h"
#include "modmain.h"
#include "netdrives.h"
#include "privatemounts.h"
#include "settingsstore.h"
#include "testdb.h"
#include "testenv.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QtTest>
#include <memory>

// Each test gets a fresh TestEnv and a fresh SystemNetDrives from init(), and cleanup() tears them
// down. Tests that mount a share call needMounts() first, so they are skipped when no private
// mount namespace is active.
class TstNetDrives : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void parsesSharePaths_data();
    void parsesSharePaths();
    void normalizesDrives_data();
    void normalizesDrives();
    void readsEscapedMountTable();

    void mapsAMountedShare_data();
    void mapsAMountedShare();
    void cancelRemovesOnlyTheLink();
    void takenDrivesAndUnknownShares();
    void mountsAnFstabShareFirst_data();
    void mountsAnFstabShareFirst();
    void initAppRestoresTheClientDrive();
    void sharePathOfAFolder();

private:
    // Reports the current test as skipped when PrivateMounts says no private mount namespace is
    // active.
    void needMounts();
    // Fake-mounts the source on a new numbered folder under mnt/ and returns that folder.
    QString shareFolder(const QString &source);

    // Owns the temporary test environment. Its path() builds every file and folder the tests use,
    // and its ui member records the processes run and the message boxes shown.
    std::unique_ptr<TestEnv> m_env;
    // The drive mapper under test. NetDrives::install points the global NetDrives at it for the
    // length of one test.
    std::unique_ptr<SystemNetDrives> m_drives;
    // Holds only the folders that were actually mounted, so cleanup() unmounts exactly those.
    QStringList m_mounts;
};

void TstNetDrives::init()
{
    // The environment is built before the drives object, and cleanup() resets them in the reverse
    // order.
    m_env = std::make_unique<TestEnv>();
    m_drives = std::make_unique<SystemNetDrives>();
    NetDrives::install(m_drives.get());
    // Resets the globals that InitApp() sets, so a test that calls it leaves nothing behind for
    // the next test.
    gAppName = "Ondrix";
    gDBPath.clear();
    gCSType = 0;
}

void TstNetDrives::cleanup()
{
    // Ends the database connection before any unmount, because some tests open a database on a
    // fake share.
    DBTerminate();
    for (const QString &m : m_mounts)
        PrivateMounts::unmount(m);
    m_mounts.clear();
    // Uninstalls the pointer before the object it points at is destroyed.
    NetDrives::install(nullptr);
    m_drives.reset();
    m_env.reset();
}

void TstNetDrives::needMounts()
{
    if (!PrivateMounts::active())
        QSKIP("mount tests need root (a private mount namespace)");
}

QString TstNetDrives::shareFolder(const QString &source)
{
    // The folder name comes from the number of successful mounts so far: the first share goes on
    // mnt/0, the second on mnt/1.
    const QString folder = m_env->path("mnt/" + QString::number(m_mounts.size()));
    QString why;
    // A failed mount is only logged and its folder is still returned. Callers that need the share
    // check m_mounts, as mapsAMountedShare does.
    if (!PrivateMounts::mountFakeShare(source, folder, &why))
        qWarning("mount %s: %s", qPrintable(source), qPrintable(why));
    else
        m_mounts.append(folder);
    return folder;
}

void TstNetDrives::parsesSharePaths_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("share");
    QTest::addColumn<QString>("sub");
    QTest::newRow("backslashes") << "\\\\srv\\Data"
                                 << "srv"
                                 << "Data"
                                 << "";
    // A trailing separator is dropped from the sub folder, and inner separators come back as
    // slashes.
    QTest::newRow("slashes, sub folder") << "//srv/Data/a/b/"
                                         << "srv"
                                         << "Data"
                                         << "a/b";
    QTest::newRow("smb url, any case") << "SMB://Srv/Data"
                                       << "Srv"
                                       << "Data"
                                       << "";
    QTest::newRow("mixed") << "  \\\\srv/Data\\x  "
                           << "srv"
                           << "Data"
                           << "x";
    QTest::newRow("server only") << "\\\\srv"
                                 << ""
                                 << ""
                                 << "";
    QTest::newRow("no prefix") << "srv\\Data"
                               << ""
                               << ""
                               << "";
    // A ".." part rejects the whole path instead of being resolved, so the sub folder can never
    // climb out of the share.
    QTest::newRow("dot dot") << "\\\\srv\\Data\\..\\etc"
                             << ""
                             << ""
                             << "";
    // An embedded newline also rejects the whole path.
    QTest::newRow("control char") << "\\\\srv\\Da\nta"
                                  << ""
                                  << ""
                                  << "";
}

void TstNetDrives::parsesSharePaths()
{
    QFETCH(QString, text);
    const SharePath p = SharePath::parse(text);
    QFETCH(QString, server);
    QCOMPARE(p.server, server);
    QFETCH(QString, share);
    QCOMPARE(p.share, share);
    QFETCH(QString, sub);
    QCOMPARE(p.sub, sub);
}

void TstNetDrives::normalizesDrives_data()
{
    // Only one letter A to Z followed by a colon, and nothing more, is a drive. A lower-case
    // letter comes back in upper case.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("drive");
    QTest::newRow("lower") << "h:"
                           << "H:";
    QTest::newRow("upper") << "Z:"
                           << "Z:";
    QTest::newRow("no colon") << "H"
                              << "";
    QTest::newRow("with backslash") << "H:\\"
                                    << "";
    QTest::newRow("digit") << "1:"
                           << "";
    QTest::newRow("path") << "../:"
                          << "";
    // Hangul counts as a letter in Unicode, yet it is still rejected.
    QTest::newRow("hangul") << "가:"
                            << "";
}

void TstNetDrives::normalizesDrives()
{
    QFETCH(QString, text);
    QFETCH(QString, drive);
    // An empty result marks text that is not a drive.
    QCOMPARE(NormalizedDrive(text), drive);
    // A drive that is not one has no folder, so typed text never becomes a path.
    QCOMPARE(m_drives->mountFolder(text).isEmpty(), NormalizedDrive(text).isEmpty());
}

void TstNetDrives::readsEscapedMountTable()
{
    const QString table = m_env->path("mountinfo");
    QFile f(table);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Each mountinfo line ends with " - fstype source options", and a blank inside a path is
    // written as the octal escape \040.
    f.write("22 1 0:21 / /proc rw,nosuid - proc proc rw\n"
            "90 29 0:50 / /mnt/my\\040data rw,relatime shared:7 - cifs //Srv/My\\040Share rw,vers=3.0\n"
            "91 29 0:51 / /mnt/sub rw - cifs //srv/other/sub rw\n");
    f.close();
    // Points the object at this file instead of the system's mount table.
    m_drives->mountInfoPath = table;
    // The lookup ignores case and unescapes \040, so "\\srv\my share" finds "//Srv/My\040Share"
    // mounted on "/mnt/my data".
    QCOMPARE(m_drives->mountedAt(SharePath::parse("\\\\srv\\my share")), QString("/mnt/my data"));
    // A mount of a share's sub folder is not the share.
    QCOMPARE(m_drives->mountedAt(SharePath::parse("\\\\srv\\other")), QString());
    // A path below a mount point becomes backslash form. It keeps the server and share spelling
    // from the table and appends the rest of the path.
    QCOMPARE(m_drives->sharePathOf("/mnt/my data/Ondrix"), QString("\\\\Srv\\My Share\\Ondrix"));
    QCOMPARE(m_drives->sharePathOf("/home/x"), QString());
}

void TstNetDrives::mapsAMountedShare_data()
{
    // source is what the fake mount lists, and typed is how a user enters the same share.
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("typed");
    QTest::newRow("backslashes, other case") << "//127.0.0.1/Ondrix"
                                             << "\\\\127.0.0.1\\ondrix";
    QTest::newRow("smb url") << "//127.0.0.1/Ondrix"
                             << "smb://127.0.0.1/ONDRIX";
    QTest::newRow("blank in the name") << "//127.0.0.1/My Share"
                                       << "//127.0.0.1/my share";
}

void TstNetDrives::mapsAMountedShare()
{
    needMounts();
    QFETCH(QString, source);
    const QString folder = shareFolder(source);
    QVERIFY(!m_mounts.isEmpty());
    QFETCH(QString, typed);
    // The drive is given in lower case, so this also checks that add() normalizes it to H:.
    QVERIFY(m_drives->add("h:", typed, QString(), QString()));
    // A mapped drive is a symbolic link drives/H that points at the folder where the share is
    // mounted.
    const QString link = m_env->path("drives/H");
    QCOMPARE(m_drives->mountFolder("H:"), link);
    QCOMPARE(QFileInfo(link).symLinkTarget(), folder);
    QVERIFY(m_drives->exists("H:"));
    // driveOf maps a path below the link back to its drive.
    QCOMPARE(m_drives->driveOf(link + "/DBS"), QString("H:"));

    // A database made through the drive lands on the share and reads back.
    QVERIFY(QDir().mkpath(link + "/DBS"));
    QVERIFY(TestDb::create(link + "/DBS/dbMain.mdb"));
    // The file made through the link shows up in the mounted folder, so the link reaches the share
    // itself.
    QVERIFY(QFile::exists(folder + "/DBS/dbMain.mdb"));
    QVERIFY(DBConnect(link + "/DBS/dbMain.mdb", TestDb::kPassword, false, false));
    // A non-ASCII value checks that text survives the write and read through the linked path.
    QVERIFY(ExecuteSQL("INSERT INTO product (prod_admincode, prod_name) VALUES ('A1', '사과')").ok);
    QCOMPARE(GetDBValue("SELECT prod_name FROM product").toString(), QString("사과"));
}

void TstNetDrives::cancelRemovesOnlyTheLink()
{
    needMounts();
    const QString folder = shareFolder("//127.0.0.1/Ondrix");
    QVERIFY(QDir().mkpath(folder + "/DBS"));
    QVERIFY(m_drives->add("H:", "\\\\127.0.0.1\\Ondrix", QString(), QString()));
    // cancel() removes only the symlink, so DBS inside the share still exists afterwards.
    QVERIFY(m_drives->cancel("h:"));
    QVERIFY(!m_drives->exists("H:"));
    QVERIFY(QFileInfo(folder + "/DBS").isDir());
    QVERIFY(!m_drives->cancel("H:")); // nothing left to cancel

    // A folder that is no link is never removed.
    QVERIFY(QDir().mkpath(m_env->path("drives/K")));
    // A real directory under a drive letter is refused, and it is left in place.
    QVERIFY(!m_drives->cancel("K:"));
    QVERIFY(QFileInfo(m_env->path("drives/K")).isDir());
}

void TstNetDrives::takenDrivesAndUnknownShares()
{
    // A dangling link still takes its letter.
    QVERIFY(QDir().mkpath(m_env->path("drives")));
    // QFile::link(target, name) makes drives/H point at "gone", which does not exist.
    QVERIFY(QFile::link(m_env->path("gone"), m_env->path("drives/H")));
    QVERIFY(m_drives->exists("H:"));
    QVERIFY(!m_drives->exists("I:"));
    // add() refuses a letter that is already taken, even by a dangling link.
    QVERIFY(!m_drives->add("H:", "\\\\127.0.0.1\\Ondrix", QString(), QString()));

    // A share mounted nowhere and not in fstab: nothing is run, nothing linked.
    m_drives->fstabPath = m_env->path("fstab-missing");
    QVERIFY(!m_drives->add("I:", "\\\\127.0.0.1\\Nowhere", QString(), QString()));
    QVERIFY(!m_drives->add("I:", "not a share", QString(), QString()));
    QVERIFY(!m_drives->add("I", "\\\\127.0.0.1\\Nowhere", QString(), QString()));
    QVERIFY(!m_drives->exists("I:"));
    // ui.processes lists every process the code asked to run. Empty means add() never tried to
    // mount.
    QVERIFY(m_env->ui.processes.isEmpty());
}

void TstNetDrives::mountsAnFstabShareFirst_data()
{
    // exitCode is what the fake mount returns, and mounts is whether it really mounts the share.
    // The third row shows that exit code 0 alone does not give a drive.
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("mounts");
    QTest::addColumn<bool>("mapped");
    QTest::newRow("mount works") << 0 << true << true;
    QTest::newRow("mount fails") << 32 << false << false;
    QTest::newRow("says 0, mounts nothing") << 0 << false << false;
}

void TstNetDrives::mountsAnFstabShareFirst()
{
    needMounts();
    QFETCH(int, exitCode);
    QFETCH(bool, mounts);
    const QString point = m_env->path("mnt/server data");
    QVERIFY(QDir().mkpath(point));
    const QString fstab = m_env->path("fstab");
    QFile f(fstab);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("# a comment\nUUID=1234 / ext4 defaults 0 1\n");
    // The fstab source has an escaped blank, and the mount point's blanks are escaped the same
    // way.
    f.write(QString("//127.0.0.1/Shop\\040Data %1 cifs credentials=/etc/smb-cred,uid=1000,_netdev 0 0\n")
                .arg(QString(point).replace(" ", "\\040"))
                .toUtf8());
    f.close();
    m_drives->fstabPath = fstab;
    // The process double stands in for mount(8): it mounts what fstab names.
    m_env->ui.onProcess = [&](const ProcessRequest &) {
        if (mounts && PrivateMounts::mountFakeShare("//127.0.0.1/Shop Data", point))
            m_mounts.append(point);
        ProcessResult r;
        r.started = true;
        r.exitCode = exitCode;
        return r;
    };
    QFETCH(bool, mapped);
    // "shop data" matches the fstab source "Shop\040Data" once case is ignored and \040 is
    // unescaped. The trailing DBS is a sub folder of the share.
    QCOMPARE(m_drives->add("H:", "\\\\127.0.0.1\\shop data\\DBS", QString(), QString()), mapped);
    QCOMPARE(m_env->ui.processes.size(), 1);
    QCOMPARE(m_env->ui.processes[0].program, QString("/usr/bin/mount"));
    // mount is called with just the unescaped mount point, blank included, as its one argument,
    // and the call waits for mount to finish.
    QCOMPARE(m_env->ui.processes[0].arguments, QStringList{point});
    QVERIFY(m_env->ui.processes[0].wait);
    QCOMPARE(m_drives->exists("H:"), mapped);
    if (m_drives->exists("H:"))
        QCOMPARE(QFileInfo(m_env->path("drives/H")).symLinkTarget(), point + "/DBS");
}

void TstNetDrives::initAppRestoresTheClientDrive()
{
    needMounts();
    const QString folder = shareFolder("//127.0.0.1/Ondrix");
    QVERIFY(QDir().mkpath(folder + "/DBS"));
    QVERIFY(TestDb::create(folder + "/DBS/dbMain.mdb"));
    const QString dbPath = m_env->path("drives/H/DBS");
    // Stores a DB path under drives/H, CSType 1, and the share and drive that InitApp() is
    // expected to map.
    QVERIFY(SettingsStore::setMany("Ondrix", {{"Config", "DB경로", dbPath},
                                              {"환경설정", "CSType", "1"},
                                              {"환경설정", "네트웍경로", "\\\\127.0.0.1\\Ondrix"},
                                              {"환경설정", "네트웍드라이브", "H:"}}));
    QVERIFY(!m_drives->exists("H:")); // the link was cancelled since the last start
    // InitApp() has to recreate the link from these settings before the DB path under drives/H can
    // resolve.
    QVERIFY(InitApp());
    QVERIFY(m_drives->exists("H:"));
    QCOMPARE(gDBPath, dbPath);
    QCOMPARE(SettingsStore::get("Ondrix", "환경설정", "네트웍드라이브"), QString("H:"));
    // ui.boxes records the message boxes shown. Empty means InitApp() reported no problem.
    QVERIFY(m_env->ui.boxes.isEmpty());
    DestroyApp();
}

void TstNetDrives::sharePathOfAFolder()
{
    needMounts();
    const QString folder = shareFolder("//127.0.0.1/Ondrix");
    QVERIFY(QDir().mkpath(folder + "/프로그램"));
    // A folder inside the share is appended with a backslash, and the mount folder itself maps to
    // the bare share.
    QCOMPARE(m_drives->sharePathOf(folder + "/프로그램"), QString("\\\\127.0.0.1\\Ondrix\\프로그램"));
    QCOMPARE(m_drives->sharePathOf(folder), QString("\\\\127.0.0.1\\Ondrix"));
}

int main(int argc, char **argv)
{
    // Called before QApplication and any test, so every later mount and unmount happens in the
    // private namespace when one is entered.
    PrivateMounts::enter();
    QApplication app(argc, argv);
    TstNetDrives test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_netdrives.moc"
