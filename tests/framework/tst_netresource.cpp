// The network resource tree on the fake provider, and the libsmbclient provider against an
// smbd that the test starts on 127.0.0.1 (root only, in a network namespace of its own).
#include "fakenetprovider.h"
#include "netresource.h"
#include "privatemounts.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <unistd.h>

namespace {

// The processes whose command line names text (smbd and the helpers it starts all carry the
// path of their smb.conf).
QList<int> processesNaming(const QString &text)
{
    QList<int> found;
    const QByteArray needle = text.toUtf8();
    for (const QString &entry : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const int pid = entry.toInt(&number);
        if (!number || pid == int(getpid()))
            continue;
        QFile cmdline("/proc/" + entry + "/cmdline");
        if (cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().contains(needle))
            found << pid;
    }
    return found;
}

QStringList childList(NetResource &node)
{
    QStringList out;
    for (NetResource *child : node.Children())
        out << QStringLiteral("%1 %2 %3")
                   .arg(child->ShortName())
                   .arg(child->ResourceType())
                   .arg(child->ResourceTypeName());
    return out;
}

} // namespace

class TstNetResource : public QObject
{
    Q_OBJECT
private slots:
    void typeNames_data();
    void typeNames();
    void enumeratesOnceInOrder();
    void failedEnumerationIsTriedAgain();
    void collectionByPositionAndKey();
    void acceptableNames_data();
    void acceptableNames();
    void realProviderListsLocalSmbd();
};

void TstNetResource::typeNames_data()
{
    QTest::addColumn<int>("displayType");
    QTest::addColumn<QString>("name");
    const QStringList names = {"Generic", "Domain", "Server",     "Share",     "File", "Group",
                               "Network", "Root",   "AdminShare", "Directory", "Tree", "NDSContainer"};
    for (int i = 0; i < names.size(); ++i)
        QTest::addRow("%d", i) << i << names[i];
    QTest::newRow("12") << 12 << "";
    QTest::newRow("-1") << -1 << "";
}

void TstNetResource::typeNames()
{
    QFETCH(int, displayType);
    NetResource r;
    NetResourceRecord rec;
    rec.displayType = displayType;
    rec.remoteName = "\\\\SRV\\x";
    r.SetResource(rec);
    QFETCH(QString, name);
    QCOMPARE(r.ResourceTypeName(), name);
    QCOMPARE(r.ResourceType(), displayType);
    QVERIFY(!r.isRoot());
}

void TstNetResource::enumeratesOnceInOrder()
{
    FakeNetProvider net;
    net.addProviders();
    net.addGroup("WORKGROUP");
    net.addServer("WORKGROUP", "SRV");
    net.addShare("SRV", "Labels", true); // listed first, still after the disk shares
    net.addShare("SRV", "Ondrix");
    net.addShare("SRV", "docs");

    NetResource root;
    QVERIFY(root.isRoot());
    QCOMPARE(root.Children().Count(), 2);
    root.Children();
    QCOMPARE(net.diskCalls.value(""), 1);
    NetResource *provider = root.Children().Item(1);
    QCOMPARE(provider->RemoteName(), SmbNetResourceProvider::kProviderName);
    NetResource *group = provider->Children().Item("WORKGROUP");
    QVERIFY(group);
    QCOMPARE(group->ShortName(), QString("WORKGROUP")); // no backslash: the whole name
    NetResource *server = group->Children().Item("\\\\SRV");
    QVERIFY(server);
    QCOMPARE(server->ShortName(), QString("SRV"));
    QCOMPARE(childList(*server), (QStringList{"Ondrix 3 Share", "docs 3 Share", "Labels 255 Printer"}));
    NetResource *printer = server->Children().Item("\\\\SRV\\Labels");
    QCOMPARE(printer->record().displayType, 3);
    childList(*server);
    QCOMPARE(net.diskCalls.value("\\\\SRV"), 1);
}

void TstNetResource::failedEnumerationIsTriedAgain()
{
    FakeNetProvider net;
    net.addShare("SRV", "Ondrix");
    net.failing.insert("\\\\SRV");
    NetResource server;
    server.SetResource(FakeNetProvider::record(NetRes::DisplayServer, 0, "\\\\SRV"));
    QCOMPARE(server.Children().Count(), 0);
    QVERIFY(!server.childrenEnumerated());
    QCOMPARE(server.Children().Count(), 0);
    QCOMPARE(net.diskCalls.value("\\\\SRV"), 2);
    net.failing.clear();
    QCOMPARE(server.Children().Count(), 1);
    QVERIFY(server.childrenEnumerated());

    // A share is no container: empty, and tried again next time.
    NetResource *share = server.Children().Item(1);
    QCOMPARE(share->Children().Count(), 0);
    QVERIFY(!share->childrenEnumerated());
}

void TstNetResource::collectionByPositionAndKey()
{
    FakeNetProvider net;
    net.addShare("SRV", "a");
    net.addShare("SRV", "b");
    net.addShare("SRV", "c");
    net.children["\\\\SRV"].append(
        FakeNetProvider::record(NetRes::DisplayShare, NetRes::TypeDisk, "\\\\SRV\\a"));
    net.children["\\\\SRV"].last().comment = "second";
    NetResource server;
    server.SetResource(FakeNetProvider::record(NetRes::DisplayServer, 0, "\\\\SRV"));
    NetResources &kids = server.Children();
    QCOMPARE(kids.Count(), 3); // the second "\\SRV\a" is skipped
    QCOMPARE(kids.Item("\\\\SRV\\a")->comment(), QString());
    QVERIFY(!kids.Item(0));
    QVERIFY(!kids.Item(4));
    QVERIFY(!kids.Item("\\\\SRV\\z"));
    QCOMPARE(kids.Item(2)->ShortName(), QString("b"));
    kids.Remove("\\\\SRV\\a");
    kids.Remove(5); // nothing there: no error
    QCOMPARE(kids.Count(), 2);
    QCOMPARE(kids.Item(1)->ShortName(), QString("b"));
    QCOMPARE(kids.Item("\\\\SRV\\c"), kids.Item(2));
    kids.Remove(1);
    QCOMPARE(childList(server), QStringList{"c 3 Share"});
}

void TstNetResource::acceptableNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("ok");
    QTest::newRow("plain") << "Ondrix" << true;
    QTest::newRow("hangul, blank") << "공유 폴더" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("slash") << "a/b" << false;
    QTest::newRow("backslash") << "a\\b" << false;
    QTest::newRow("newline") << "a\nb" << false;
    QTest::newRow("del") << QString("a") + QChar(0x7F) << false;
}

void TstNetResource::acceptableNames()
{
    QFETCH(QString, name);
    QFETCH(bool, ok);
    QCOMPARE(SmbNetResourceProvider::acceptableName(name), ok);
}

void TstNetResource::realProviderListsLocalSmbd()
{
    if (!PrivateMounts::active())
        QSKIP("needs root: smbd runs in a network namespace of the test's own");
    QTemporaryDir dir;
    const QString t = dir.path();
    for (const char *sub : {"lock", "state", "cache", "private", "pid", "ncalrpc", "ondrix", "docs", "spool"})
        QVERIFY(QDir(t).mkpath(sub));
    QFile::setPermissions(t + "/spool", QFileDevice::Permissions(0x7777));
    QFile conf(t + "/smb.conf");
    QVERIFY(conf.open(QIODevice::WriteOnly));
    conf.write(QString("[global]\n"
                       "  interfaces = lo\n  bind interfaces only = yes\n  disable netbios = yes\n"
                       "  smb ports = 445\n  server role = standalone server\n"
                       "  map to guest = Bad User\n  load printers = no\n  printing = bsd\n"
                       "  printcap name = /dev/null\n  disable spoolss = yes\n"
                       "  lock directory = %1/lock\n  state directory = %1/state\n"
                       "  cache directory = %1/cache\n  private dir = %1/private\n"
                       "  pid directory = %1/pid\n  ncalrpc dir = %1/ncalrpc\n  log file = %1/log.%m\n"
                       "[Ondrix]\n  path = %1/ondrix\n  guest ok = yes\n  read only = no\n"
                       "[Docs]\n  path = %1/docs\n  guest ok = yes\n"
                       "[Hidden$]\n  path = %1/docs\n  guest ok = yes\n"
                       "[Labels]\n  path = %1/spool\n  printable = yes\n  guest ok = yes\n"
                       "  print command = /bin/true\n")
                   .arg(t)
                   .toUtf8());
    conf.close();
    // The library reads its own settings from the same file, not from /etc/samba.
    qputenv("SMB_CONF_PATH", (t + "/smb.conf").toUtf8());

    QProcess smbd;
    smbd.setProcessChannelMode(QProcess::MergedChannels);
    // smbd signals its whole process group when it stops: give it a group of its own.
    smbd.setChildProcessModifier([] { setpgid(0, 0); });
    // smbd starts samba-dcerpcd on demand, which leaves every group and session: smbd runs as
    // the first process of a PID namespace of its own, so that when it goes (unshare kills it
    // when unshare is killed) the kernel ends every process left in that namespace.
    smbd.start("/usr/bin/unshare", {"--pid", "--fork", "--kill-child", "--", "/usr/sbin/smbd", "--foreground",
                                    "--no-process-group", "-s", t + "/smb.conf"});
    QVERIFY2(smbd.waitForStarted(10000), qPrintable(smbd.errorString()));
    bool up = false;
    for (int i = 0; i < 100 && !up && smbd.state() == QProcess::Running; ++i) {
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, 445);
        up = probe.waitForConnected(200);
        if (!up)
            QTest::qWait(100);
    }
    // smbd, the first process of its namespace, is killed: the kernel takes the rest of the
    // namespace along, and unshare, left without its child, ends and is reaped here (killing
    // unshare first would leave smbd to a parent that may never reap it).
    const auto stopServer = [&] {
        QFile children(QStringLiteral("/proc/%1/task/%1/children").arg(smbd.processId()));
        if (children.open(QIODevice::ReadOnly))
            for (const QByteArray &pid : children.readAll().split(' '))
                if (pid.trimmed().toInt() > 0)
                    ::kill(pid.trimmed().toInt(), SIGKILL);
        if (!smbd.waitForFinished(10000)) {
            smbd.kill();
            smbd.waitForFinished(10000);
        }
        return smbd.exitStatus() == QProcess::NormalExit && smbd.state() == QProcess::NotRunning;
    };
    auto stop = qScopeGuard([&] { stopServer(); });
    QVERIFY2(up, smbd.readAll().constData());

    SmbNetResourceProvider provider;
    NetResourceProvider::install(&provider);
    auto uninstall = qScopeGuard([] { NetResourceProvider::install(nullptr); });
    NetResource server;
    NetResourceRecord rec;
    rec.displayType = NetRes::DisplayServer;
    rec.remoteName = "\\\\127.0.0.1";
    server.SetResource(rec);
    QStringList got = childList(server);
    QVERIFY2(got.size() == 3, qPrintable(got.join(", ")));
    QCOMPARE(got.takeLast(), QString("Labels 255 Printer")); // after the disk shares
    got.sort();
    QCOMPARE(got, (QStringList{"Docs 3 Share", "Ondrix 3 Share"})); // no IPC$, no Hidden$
    QCOMPARE(server.Children().Item("\\\\127.0.0.1\\Ondrix")->ShortName(), QString("Ondrix"));
    // A share is never opened.
    QCOMPARE(server.Children().Item(1)->Children().Count(), 0);

    NetResource root;
    QCOMPARE(childList(root), QStringList{"Microsoft Windows 네트워크 6 Network"});

    // The listing made smbd start its helpers; none of them outlives the server.
    QVERIFY2(processesNaming(t + "/smb.conf").size() > 2, "smbd started no helper");
    stop.dismiss();
    QVERIFY(stopServer());
    QTRY_VERIFY_WITH_TIMEOUT(processesNaming(t + "/smb.conf").isEmpty(), 10000);
}

int main(int argc, char **argv)
{
    // Own mount and network namespaces (root): smbd's port 445 and state stay in the test.
    if (PrivateMounts::enterPrivateNetwork())
        PrivateMounts::enter();
    QApplication app(argc, argv);
    TstNetResource test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_netresource.moc"
