// The postal-code window on a real dbPost.mdb, and its update from an HTTP server that the
// test runs on 127.0.0.1 (the web host setting names its port).
#include "dbbuilder.h"
#include "dbconnection.h"
#include "fpspread.h"
#include "filesizelimit.h"
#include "frmzipcode.h"
#include "globals.h"
#include "numbers.h"
#include "privatemounts.h"
#include "processmemory.h"
#include "settingsstore.h"
#include "shots.h"
#include "testenv.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QtTest>

#include <zip.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <memory>
#include <thread>

namespace {

// Set once in main from enterPrivateNetwork. Rows that need a real host-name lookup skip when this
// is false.
bool g_privateNetwork = false; // the test runs in a network namespace with only a loopback

struct PostRow
{
    QString zip, sido, gugun, dong;
};

// Each row serves a case in initForm_data. Two codes share the prefix 135080/135081, and one is
// stored with a dash. Others are a five-digit code, a row with an empty code, "_" and "%" next to
// similar names, and a quote. grabWithRows expects all eight rows.
const QList<PostRow> kRows = {
    {"135080", "서울", "강남구", "역삼동"},   {"135081", "서울", "강남구", "역삼1동"},
    {"135-999", "서울", "강남구", "대치동"},  {"63000", "제주", "제주시", "이도동"},
    {"", "부산", "해운대구", "우동"},         {"200100", "강원", "춘천시", "가_나동"},
    {"200101", "강원", "춘천시", "가나다동"}, {"300200", "대전", "서구", "O'Neil동"},
};

// A postal database made from db/schema_post.sql, without a key, holding rows.
bool makePostDb(const QString &path, const QList<PostRow> &rows)
{
    // Creates the parent folder first, so names like "sub/dbPost.mdb" work. A truthy return from
    // open or execute is taken as failure. Each row is inserted with an empty BUNJI.
    QDir().mkpath(QFileInfo(path).path());
    QString error;
    if (DbBuilder::build(TestEnv::sourceDir() + "/db/schema_post.sql", path, QString(), &error) !=
        DbBuilder::Result::Created) {
        qWarning("%s", qPrintable(error));
        return false;
    }
    DbConnection db;
    if (db.open(path, QString(), false, "Post"))
        return false;
    for (const PostRow &r : rows) {
        if (db.execute("INSERT INTO Post (ZIPCODE, SIDO, GUGUN, DONG, BUNJI) VALUES (?, ?, ?, ?, '')",
                       {r.zip, r.sido, r.gugun, r.dong}))
            return false;
    }
    return true;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened reads as empty. Comparisons of "before" and "after" therefore
    // treat a missing file and an empty file alike.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// An archive written entry by entry (names the zip tool would not store, "../x").
bool writeArchive(const QString &path, const QList<QPair<QString, QByteArray>> &entries)
{
    int err = 0;
    // ZIP_TRUNCATE replaces any archive already at path. No entry name is checked, so "../x" and
    // other names are stored exactly as given.
    zip_t *za = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!za)
        return false;
    // zip_source_buffer with freep 0 neither copies nor frees the bytes, and libzip reads them
    // only at zip_close. keep holds each entry's data until then.
    QList<QByteArray> keep; // the data must live until zip_close
    for (const auto &e : entries) {
        keep.append(e.second);
        zip_source_t *src =
            zip_source_buffer(za, keep.last().constData(), zip_uint64_t(keep.last().size()), 0);
        // If zip_file_add fails, the source is still the caller's to free. zip_discard then drops
        // the half-built archive without writing it.
        if (!src || zip_file_add(za, e.first.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(src);
            zip_discard(za);
            return false;
        }
    }
    return zip_close(za) == 0;
}

// The archive with the uncompressed size of its one entry set to size in both of its headers
// (the local one and the central directory's), as a crafted archive would state it.
QByteArray withStatedSize(QByteArray zip, quint32 size)
{
    // Patches the first local header (signature PK\3\4, uncompressed size at offset 22) and the
    // first central directory header (PK\1\2, offset 24). The size is written little-endian: 100
    // becomes bytes 0x64 0 0 0. If either signature is missing, the result is empty, and the
    // callers' isEmpty checks catch it.
    const auto put = [&](const QByteArray &signature, int offset) {
        const qsizetype at = zip.indexOf(signature);
        if (at < 0)
            return false;
        for (int i = 0; i < 4; ++i)
            zip[at + offset + i] = char((size >> (8 * i)) & 0xFF);
        return true;
    };
    if (!put(QByteArray("PK\x03\x04", 4), 22) || !put(QByteArray("PK\x01\x02", 4), 24))
        return {};
    return zip;
}

// A one-connection-at-a-time HTTP server: each request gets the scripted answer.
class HttpServer : public QObject
{
public:
    enum class Mode
    {
        Normal,
        CutShort, // Content-Length says more than is sent
        Stall,    // headers, then silence
        Trickle   // headers, then one byte every trickleMs
    };
    // body is the response body; CutShort and Trickle send only part of it.
    QByteArray body;
    int status = 200;
    Mode mode = Mode::Normal;
    int trickleMs = 2000;
    // These lines go right after Content-Length and before "Connection: close".
    QByteArray headers; // more header lines, each ended by CR LF
    // One request target per complete request, in order of arrival. Tests use it to see whether
    // any request reached the server, and which path was asked for.
    QStringList paths;

    HttpServer()
    {
        // Port 0 lets the system choose a free loopback port; port() reads back the chosen one.
        // Each accepted socket answers on readyRead and deletes itself once the peer disconnects.
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = m_server.nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, this, [this, s] { answer(s); });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    quint16 port() const { return m_server.serverPort(); }

private:
    // Requests are collected in one shared buffer until the blank line that ends the headers,
    // which is why only one connection at a time works. The target is the second space-separated
    // token: "GET /a/b.zip HTTP/1.1" gives "/a/b.zip".
    void answer(QTcpSocket *s)
    {
        m_request += s->readAll();
        if (!m_request.contains("\r\n\r\n"))
            return;
        paths << QString::fromLatin1(m_request.split(' ').value(1));
        m_request.clear();
        // In CutShort mode a 1000-byte body announces Content-Length 2000. The server then sends
        // the 1000 bytes and disconnects, so the client sees the body end early.
        const qsizetype length = mode == Mode::CutShort ? body.size() * 2 : body.size();
        s->write("HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Type: application/zip\r\n" +
                 "Content-Length: " + QByteArray::number(length) + "\r\n" + headers +
                 "Connection: close\r\n\r\n");
        // The drip timer is a child of the socket, so it dies with the socket. The shared counter
        // lets each timeout send the next single byte. The first byte goes out at once, so the
        // client can show progress right away.
        if (mode == Mode::Trickle) {
            auto *drip = new QTimer(s);
            auto sent = std::make_shared<qsizetype>(0);
            connect(drip, &QTimer::timeout, s, [this, s, sent] {
                if (*sent < body.size())
                    s->write(body.mid((*sent)++, 1));
            });
            drip->start(trickleMs);
            s->write(body.left(1));
            *sent = 1;
        } else if (mode != Mode::Stall) {
            s->write(body);
            s->disconnectFromHost();
        }
    }
    QTcpServer m_server;
    QByteArray m_request;
};

// Sends a body of total bytes as fast as the reader takes it, from a thread of its own, so
// that a slow reader in the test's thread does not slow the server down.
class FastServer
{
public:
    // announced: the Content-Length to send, -1 for none (the body ends with the connection).
    FastServer(qint64 total, qint64 announced) : m_total(total), m_announced(announced)
    {
        // Binds a raw socket to loopback on a port the system picks, then reads it back with
        // getsockname. If any step fails, m_port stays 0, which the test checks. The serving
        // thread starts either way.
        m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        if (::bind(m_listen, reinterpret_cast<sockaddr *>(&addr), sizeof addr) == 0 &&
            ::listen(m_listen, 1) == 0 &&
            ::getsockname(m_listen, reinterpret_cast<sockaddr *>(&addr), &len) == 0)
            m_port = ntohs(addr.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    // shutdown wakes an accept that no client reached. m_stop ends the read and send loops on
    // their next turn. Only after join is it certain that the thread no longer uses m_listen.
    ~FastServer()
    {
        m_stop = true;
        ::shutdown(m_listen, SHUT_RDWR); // wakes a waiting accept
        m_thread.join();
        ::close(m_listen);
    }
    quint16 port() const { return m_port; }
    qint64 sent() const { return m_sent; }

private:
    // Serves one connection only. The one-second send and receive timeouts make each blocking call
    // return at least once a second, so a set m_stop is seen. A timed-out recv returns -1 and the
    // loop simply tries again.
    void serve()
    {
        const int c = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
        if (c < 0)
            return;
        const timeval second{1, 0};
        ::setsockopt(c, SOL_SOCKET, SO_SNDTIMEO, &second, sizeof second);
        ::setsockopt(c, SOL_SOCKET, SO_RCVTIMEO, &second, sizeof second);
        QByteArray request;
        char in[4096];
        while (!request.contains("\r\n\r\n") && !m_stop) {
            const ssize_t n = ::recv(c, in, sizeof in, 0);
            if (n > 0)
                request.append(in, n);
            else if (n == 0)
                break;
        }
        QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: application/zip\r\n";
        if (m_announced >= 0)
            head += "Content-Length: " + QByteArray::number(m_announced) + "\r\n";
        head += "Connection: close\r\n\r\n";
        ::send(c, head.constData(), size_t(head.size()), MSG_NOSIGNAL);
        const QByteArray chunk(1024 * 1024, 'x');
        // The full 1 MiB chunk is offered on every turn. m_sent counts what the kernel accepted,
        // so it can pass m_total by less than a chunk. EAGAIN (send timeout) and EINTR retry; any
        // other failure means the reader is gone.
        while (m_sent < m_total && !m_stop) {
            const ssize_t n = ::send(c, chunk.constData(), size_t(chunk.size()), MSG_NOSIGNAL);
            if (n > 0)
                m_sent += n;
            else if (!(n < 0 && (errno == EAGAIN || errno == EINTR)))
                break; // the reader went
        }
        ::close(c);
    }

    const qint64 m_total, m_announced;
    int m_listen = -1;
    quint16 m_port = 0;
    std::atomic<bool> m_stop{false};
    // Written by the serving thread and read by the test thread through sent(), which is why it is
    // atomic.
    std::atomic<qint64> m_sent{0};
    std::thread m_thread;
};

// The progress window of a running download, once it shows at least one byte received.
QProgressDialog *downloadShowingBytes()
{
    // Matches only when the active modal widget is a visible progress dialog whose label has a
    // line starting with a non-zero count. For example, "...\n1 / 12,345 ..." matches, while
    // "...\n0 / 12,345 ..." does not.
    auto *progress = qobject_cast<QProgressDialog *>(QApplication::activeModalWidget());
    if (!progress || !progress->isVisible())
        return nullptr;
    const QLabel *label = progress->findChild<QLabel *>();
    return label && label->text().contains(QRegularExpression("\\n[1-9][0-9,]* ")) ? progress : nullptr;
}

} // namespace

class TstZipcode : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void initForm_data();
    void initForm();
    void keysAndChoosing();
    void notFoundKeepsTheFocusInTheSearchBox_data();
    void notFoundKeepsTheFocusInTheSearchBox();
    void emptyDatabaseSaysHowToFillIt();
    void missingOrBrokenDatabase();
    void failedStartNeverShows();
    void grabWithRows();

    void updateReplacesTheFile();
    void failedUpdatesKeepTheOldFile_data();
    void failedUpdatesKeepTheOldFile();
    void onlyDbPostIsTaken();
    void cancelledOrHostlessUpdateSendsNothing_data();
    void cancelledOrHostlessUpdateSendsNothing();
    void stalledServerTimesOut();
    void tricklingDownloadShowsProgressAndStops_data();
    void tricklingDownloadShowsProgressAndStops();
    void hugeBodyIsRefusedInBoundedMemory_data();
    void hugeBodyIsRefusedInBoundedMemory();
    void linkAtTheArchiveNameIsNotFollowed_data();
    void linkAtTheArchiveNameIsNotFollowed();
    void killedDownloadLeavesNoArchive();
    void updateKeepsTheFileRights_data();
    void updateKeepsTheFileRights();
    void oversizedEntryIsRefused_data();
    void oversizedEntryIsRefused();
    void compressedAnswerThatDoesNotUnpack();

private:
    std::unique_ptr<frmZipcode> openWindow();
    QString postDb() const { return m_env->path("DBS/dbPost.mdb"); }
    QByteArray goodArchive(const QList<PostRow> &rows, const QString &name = "dbPost.mdb");
    void runUpdate(frmZipcode &w);

    // Both are recreated for every test in init and dropped in cleanup.
    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<HttpServer> m_http;
};

void TstZipcode::initTestCase()
{
    // No proxy stands between the test and its own server.
    qunsetenv("http_proxy");
    qunsetenv("HTTP_PROXY");
    qunsetenv("all_proxy");
}

void TstZipcode::init()
{
    // The environment comes first, because postDb() and the settings depend on it. The server
    // comes next, so its port can go into the web host setting that every update reads.
    m_env = std::make_unique<TestEnv>();
    m_http = std::make_unique<HttpServer>();
    gAppName = "Ondrix";
    QVERIFY(makePostDb(postDb(), kRows));
    QVERIFY(SettingsStore::set("Ondrix", "Config", "웹서버호스트",
                               "127.0.0.1:" + QString::number(m_http->port())));
}

void TstZipcode::cleanup()
{
    // The server is dropped before the environment, while its sockets can still be torn down
    // normally.
    m_http.reset();
    m_env.reset();
}

std::unique_ptr<frmZipcode> TstZipcode::openWindow()
{
    auto w = std::make_unique<frmZipcode>();
    return w;
}

// result is InitForm's return value. post is the code as the window formats it: six digits get a
// dash ("135081" becomes "135-081"), while five digits ("63000") stay as stored. "135-080" typed
// with a dash finds nothing, because that row is stored without one.
void TstZipcode::initForm_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("post");
    QTest::addColumn<QString>("addr");
    QTest::addColumn<QString>("box");
    QTest::newRow("one dong prefix") << "역삼1" << 1 << "135-081"
                                     << "서울 강남구 역삼1동"
                                     << "";
    QTest::newRow("two rows") << "역삼" << 2 << ""
                              << ""
                              << "";
    QTest::newRow("empty word") << "" << 2 << ""
                                << ""
                                << "";
    QTest::newRow("six digits") << "135080" << 1 << "135-080"
                                << "서울 강남구 역삼동"
                                << "";
    QTest::newRow("dash as typed, stored without") << "135-080" << 0 << ""
                                                   << ""
                                                   << "";
    QTest::newRow("dash as typed, stored with") << "135-999" << 1 << "135-999"
                                                << "서울 강남구 대치동"
                                                << "";
    QTest::newRow("five characters unformatted") << "이도" << 1 << "63000"
                                                 << "제주 제주시 이도동"
                                                 << "";
    QTest::newRow("row without a code") << "우동" << 0 << ""
                                        << ""
                                        << "데이터에 문제가 있어 우편번호를 찾을 수 없습니다.";
    QTest::newRow("underscore is literal") << "가_" << 1 << "200-100"
                                           << "강원 춘천시 가_나동"
                                           << "";
    QTest::newRow("percent is literal") << "%" << 0 << ""
                                        << ""
                                        << "";
    QTest::newRow("quote") << "O'Neil" << 1 << "300-200"
                           << "대전 서구 O'Neil동"
                           << "";
    QTest::newRow("nothing") << "없는동" << 0 << ""
                             << ""
                             << "";
}

void TstZipcode::initForm()
{
    auto w = openWindow();
    QVERIFY(w->isConnected());
    QFETCH(QString, word);
    QFETCH(int, result);
    QCOMPARE(w->InitForm(word), result);
    QFETCH(QString, post);
    QCOMPARE(w->Post(), post);
    QFETCH(QString, addr);
    QCOMPARE(w->Addr(), addr);
    QFETCH(QString, box);
    QCOMPARE(m_env->ui.lastBoxText(), box);
    // InitForm answers without ever showing the window.
    QVERIFY(!w->isVisible());
}

void TstZipcode::keysAndChoosing()
{
    auto w = openWindow();
    w->show();
    // The search box must have the focus as soon as the window shows. The key sequence below
    // depends on it.
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QVERIFY(w->txtInput->hasFocus());

    // F5 with an empty box asks for a word.
    QTest::keyClick(w->txtInput, Qt::Key_F5);
    QCOMPARE(m_env->ui.lastBoxText(), QString("검색어를 입력하세요."));
    // Enter searches and is swallowed; the list takes the focus.
    w->txtInput->insert("역삼"); // QTest types ASCII only
    QTest::keyClick(w->txtInput, Qt::Key_Return);
    QCOMPARE(w->spList->maxRows(), 2);
    QVERIFY(w->spList->hasFocus());
    QVERIFY(w->isVisible());
    // F3 goes back to the search box, F5 searches again from anywhere.
    QTest::keyClick(w->spList, Qt::Key_F3);
    QVERIFY(w->txtInput->hasFocus());
    w->txtInput->setText("역삼1");
    QTest::keyClick(w->btnSel, Qt::Key_F5);
    QCOMPARE(w->spList->maxRows(), 1);

    // Choosing without an active data row says so and keeps the window.
    w->txtInput->setText("없는동");
    // RefreshSheet runs the search on the current text without a key press, which sets up the list
    // for each step.
    w->RefreshSheet();
    QCOMPARE(w->spList->maxRows(), 0);
    m_env->ui.clear();
    QTest::keyClick(w->spList, Qt::Key_Return); // Enter without a data row: nothing
    QVERIFY(m_env->ui.boxes.isEmpty());
    QVERIFY(w->isVisible());
    QTest::mouseClick(w->btnSel, Qt::LeftButton);
    QCOMPARE(m_env->ui.lastBoxText(), QString("리스트에서 선택하세요."));
    QVERIFY(w->isVisible());

    // Enter on a data row takes it and closes the window.
    w->txtInput->setText("역삼");
    w->RefreshSheet();
    w->spList->setFocus();
    // The cell set here is the one whose code must come back when Enter is pressed, as the check
    // on Post() below shows.
    w->spList->SetActiveCell(1, 2);
    QTest::keyClick(w->spList, Qt::Key_Return);
    QVERIFY(!w->isVisible());
    QCOMPARE(w->result(), int(QDialog::Accepted));
    QCOMPARE(w->Post(), QString("135-081"));

    // A double click on a data row does the same.
    auto w2 = openWindow();
    w2->show();
    QVERIFY(QTest::qWaitForWindowExposed(w2.get()));
    w2->txtInput->setText("이도");
    w2->RefreshSheet();
    // The double click goes to the viewport at the centre of the model's first cell. A click on
    // the list widget itself would miss the row.
    const QRect cell = w2->spList->visualRect(w2->spList->model()->index(0, 0));
    QTest::mouseDClick(w2->spList->viewport(), Qt::LeftButton, {}, cell.center());
    QVERIFY(!w2->isVisible());
    QCOMPARE(w2->Post(), QString("63000"));
}

void TstZipcode::notFoundKeepsTheFocusInTheSearchBox_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("box");
    // The particle goes by the word's last sound: 을 after a final consonant, 를 after a vowel.
    QTest::newRow("final consonant") << "없는동"
                                     << "'없는동' 을 찾을 수 없습니다.";
    QTest::newRow("vowel") << "없는마"
                           << "'없는마' 를 찾을 수 없습니다.";
    QTest::newRow("last digit read with a consonant (영)") << "99990"
                                                           << "'99990' 을 찾을 수 없습니다.";
    QTest::newRow("last digit read with a vowel (이)") << "999-92"
                                                       << "'999-92' 를 찾을 수 없습니다.";
    QTest::newRow("Latin, either way") << "Gangnam"
                                       << "'Gangnam' 을(를) 찾을 수 없습니다.";
}

void TstZipcode::notFoundKeepsTheFocusInTheSearchBox()
{
    QFETCH(QString, word);
    QFETCH(QString, box);
    auto w = openWindow();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    w->txtInput->insert(word);
    // Key_Enter is the keypad key, while other tests use Key_Return. The search box must answer
    // both.
    QTest::keyClick(w->txtInput, Qt::Key_Enter);
    QCOMPARE(m_env->ui.lastBoxText(), box);
    QVERIFY(w->txtInput->hasFocus());
    QCOMPARE(w->txtInput->text(), word);
}

void TstZipcode::emptyDatabaseSaysHowToFillIt()
{
    // The database as the build ships it: the table, no address.
    QVERIFY(QFile::remove(postDb()));
    QVERIFY(makePostDb(postDb(), {}));
    auto w = openWindow();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    w->txtInput->insert("역삼");
    QTest::keyClick(w->txtInput, Qt::Key_Return);
    QCOMPARE(m_env->ui.lastBoxText(),
             QString("우편번호 DB에 주소가 한 건도 없습니다.\r\n아래의 \"최신 우편번호 업그레이드\"를 눌러 "
                     "우편번호를 받은 뒤 검색하세요."));
    QCOMPARE(m_env->ui.boxes.last().request.icon, MsgIcon::Information);
    QVERIFY(w->txtInput->hasFocus());
    QCOMPARE(w->InitForm("역삼"), 0); // a caller's word is answered as before, without a box
    // Still one box: the search box raised its message, but InitForm raised none.
    QCOMPARE(m_env->ui.boxes.size(), 1);
}

void TstZipcode::missingOrBrokenDatabase()
{
    QVERIFY(QFile::remove(postDb()));
    {
        auto w = openWindow();
        QVERIFY(w->isUnloaded());
        QCOMPARE(m_env->ui.lastBoxText(), "우편번호 DB를 찾을 수 없습니다.\r\n" + postDb());
        QCOMPARE(m_env->ui.boxes.last().request.icon, MsgIcon::Warning);
    }
    // A file without the table: the connection fails, and a search says there is none.
    m_env->ui.clear();
    QVERIFY(QDir(m_env->path("DBS")).removeRecursively());
    // The folder and file are created in lower case, from the main schema, which has no Post
    // table. The check below shows the window still finds the file, yet cannot connect to it.
    QVERIFY(QDir().mkpath(m_env->path("dbs")));
    QVERIFY(DbBuilder::build(TestEnv::sourceDir() + "/db/schema.sql", m_env->path("dbs/dbpost.mdb"),
                             QString()) == DbBuilder::Result::Created);
    auto w = openWindow();
    QVERIFY(!w->isUnloaded());
    QVERIFY(!w->isConnected());
    QVERIFY(m_env->ui.lastBoxText().startsWith("DB 연결 실패\r\n"));
    QCOMPARE(m_env->ui.boxes.last().request.title, QString("오류"));
    QCOMPARE(w->InitForm("역삼"), 0);
    // A search without a connection reports the missing database, including the query text, under
    // its own title.
    QVERIFY(m_env->ui.lastBoxText().startsWith("Data Base MDB가 선언되지 않았습니다.\rSELECT"));
    QCOMPARE(m_env->ui.boxes.last().request.title, QString("MDB 오류"));
}

void TstZipcode::failedStartNeverShows()
{
    QVERIFY(QFile::remove(postDb()));
    frmZipcode w;
    QVERIFY(w.isUnloaded());
    bool shown = false;
    // Should exec() show the window after all, this ends it instead of hanging the test.
    QTimer guard;
    // The guard rejects the window if exec ever shows it. A wrong result then ends with shown ==
    // true instead of a hang.
    connect(&guard, &QTimer::timeout, &w, [&] {
        if (w.isVisible()) {
            shown = true;
            w.reject();
        }
    });
    guard.start(20);
    QCOMPARE(w.exec(), int(QDialog::Rejected));
    QVERIFY(!shown);
    w.show();
    QVERIFY(!w.isVisible());
    w.open();
    QVERIFY(!w.isVisible());
    QCOMPARE(m_env->ui.boxes.size(), 1); // the one warning at the start

    // A window meant to go when it closes goes.
    QPointer<frmZipcode> gone = new frmZipcode;
    gone->setAttribute(Qt::WA_DeleteOnClose);
    // A failed window with WA_DeleteOnClose must delete itself. QTRY_VERIFY keeps polling up to
    // its default timeout until the pointer is null.
    gone->show();
    QTRY_VERIFY(gone.isNull());

    // Gone when a failed update opens it again: the shown window unloads.
    QVERIFY(makePostDb(postDb(), kRows));
    frmZipcode open;
    open.show();
    QVERIFY(QTest::qWaitForWindowExposed(&open));
    // The database is removed after the window has shown. The failed update then reopens a missing
    // file, and the window must hide with the Rejected result.
    QVERIFY(QFile::remove(postDb()));
    m_http->status = 404;
    m_http->body = "no";
    runUpdate(open);
    QCOMPARE(m_env->ui.lastBoxText(), "우편번호 DB를 찾을 수 없습니다.\r\n" + postDb());
    QVERIFY(!open.isVisible());
    QCOMPARE(open.result(), int(QDialog::Rejected));
}

void TstZipcode::grabWithRows()
{
    auto w = openWindow();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    w->txtInput->setText("");
    w->RefreshSheet(); // every row
    QCOMPARE(w->spList->maxRows(), kRows.size());
    QVERIFY(saveShot(w.get(), "frmzipcode_rows.png"));
}

// Starts from an empty "made" folder and builds the database under name, then runs the external
// zip tool with -r. A name such as "sub/dbPost.mdb" therefore keeps its folder in the archive. Any
// failure returns an empty array, which callers check.
QByteArray TstZipcode::goodArchive(const QList<PostRow> &rows, const QString &name)
{
    const QString dir = m_env->path("made");
    QDir(dir).removeRecursively();
    const QString file = dir + "/" + name;
    if (!makePostDb(file, rows))
        return {};
    QProcess zip;
    zip.setWorkingDirectory(dir);
    zip.start("zip", {"-q", "-r", "new.zip", name});
    if (!zip.waitForFinished(30000) || zip.exitCode() != 0)
        return {};
    return readAll(dir + "/new.zip");
}

void TstZipcode::runUpdate(frmZipcode &w)
{
    // The queued Yes answers the confirmation box. The checks after each call read the final
    // outcome, so the update is finished by the time the click returns. The timers in the download
    // tests fire during this click.
    m_env->ui.boxAnswers.enqueue(MsgButton::Yes);
    QTest::mouseClick(w.btnDBUpdate, Qt::LeftButton);
}

void TstZipcode::updateReplacesTheFile()
{
    m_http->body = goodArchive({{"999000", "세종", "세종시", "새롬동"}});
    QVERIFY(!m_http->body.isEmpty());
    auto w = openWindow();
    runUpdate(*w);
    // The request path is fixed; the host setting supplies only the host and port.
    QCOMPARE(m_http->paths, QStringList{"/download/zipcode/adozip/dbPost.zip"});
    const auto &q = m_env->ui.boxes.first().request;
    QCOMPARE(q.text,
             QString("정말 최신 우편번호로 업그레이드 하시겠습니까?\r\n\r\n컴퓨터환경에 따라 수분의 시간이 "
                     "소요될수 있으며,\r\n업그레이드 도중 다른작업은 할 수 없습니다."));
    QCOMPARE(q.icon, MsgIcon::Question);
    QCOMPARE(q.defaultButton, MsgButton::No);
    QCOMPARE(m_env->ui.lastBoxText(), QString("우편번호 최신 업그레이드가 정상적으로 완료 되었습니다."));
    QVERIFY(w->isConnected());
    QCOMPARE(w->InitForm("새롬"), 1);
    QCOMPARE(w->Post(), QString("999-000"));
    // The new database holds only the one row, so the old rows are gone. No archive or temporary
    // file may remain beside it.
    QCOMPARE(w->InitForm("역삼"), 0);
    QCOMPARE(QDir(m_env->path("DBS")).entryList(QDir::Files | QDir::Hidden), QStringList{"dbPost.mdb"});
}

void TstZipcode::failedUpdatesKeepTheOldFile_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("what");
    // What the failure box says under its first line; %server is the test's server, %length
    // the archive's size, %home the program folder.
    QTest::addColumn<QString>("reason");
    // The host setting when not the test's server: "closed" is a port nothing listens on.
    QTest::addColumn<QString>("host");
    // A full disk: none, while the archive comes in, or while dbPost.mdb is unpacked.
    QTest::addColumn<QString>("fullDisk");
    // host and fullDisk default to empty, which means the test's own server and no size limit.
    const auto row = [](const char *name, int status, HttpServer::Mode mode, const char *what,
                        const QString &reason, const char *host = "", const char *fullDisk = "") {
        QTest::newRow(name) << status << int(mode) << QString(what) << reason << QString(host)
                            << QString(fullDisk);
    };
    using M = HttpServer::Mode;
    const QString dbNot = "내려받은 dbPost.mdb는 우편번호 DB가 아닙니다 (%1).";
    row("404", 404, M::Normal, "good", "서버 %server 이(가) 파일을 주지 않았습니다 (HTTP 404).");
    row("cut short", 200, M::CutShort, "good",
        "서버 %server 에서 받던 파일이 끊겼습니다 (%length / %twice 바이트).");
    row("not a zip", 200, M::Normal, "text", "내려받은 파일이 압축 파일이 아닙니다.");
    row("no dbPost.mdb", 200, M::Normal, "other name", "압축 파일에 dbPost.mdb가 없습니다.");
    row("dbPost.mdb in a folder", 200, M::Normal, "sub folder", "압축 파일에 dbPost.mdb가 없습니다.");
    row("bad crc", 200, M::Normal, "crc", "압축 파일이 손상되었습니다 (CRC error).");
    row("not a database", 200, M::Normal, "garbage", dbNot.arg("file is encrypted or is not a database"));
    row("Post is a view", 200, M::Normal, "view", dbNot.arg("no such table: Post"));
    row("a column missing", 200, M::Normal, "column", dbNot.arg("Post 표에 BUNJI 열이 없습니다"));
    row("no rows", 200, M::Normal, "empty", dbNot.arg("주소가 한 건도 없습니다"));
    row("nothing listens", 200, M::Normal, "good", "서버 %server 이(가) 연결을 거부했습니다.", "closed");
    row("unknown host", 200, M::Normal, "good", "서버 no-such-host.invalid 을(를) 찾을 수 없습니다.",
        "no-such-host.invalid");
    row("full disk while downloading", 200, M::Normal, "good",
        "파일을 쓸 수 없습니다: %home/DBS/dbPost.zip (디스크 공간이 부족합니다)", "", "archive");
    row("full disk while unpacking", 200, M::Normal, "good",
        "파일을 쓸 수 없습니다: %home/DBS/dbPost.mdb (디스크 공간이 부족합니다)", "", "database");
}

void TstZipcode::failedUpdatesKeepTheOldFile()
{
    QFETCH(QString, what);
    QByteArray body;
    if (what == "good") {
        body = goodArchive({{"999000", "세종", "세종시", "새롬동"}});
    } else if (what == "text") {
        body = "this is no archive";
    } else if (what == "other name") {
        body = goodArchive({{"999000", "세종", "세종시", "새롬동"}}, "dbPost2.mdb");
    } else if (what == "sub folder") {
        body = goodArchive({{"999000", "세종", "세종시", "새롬동"}}, "sub/dbPost.mdb");
    } else if (what == "crc") {
        const QString file = m_env->path("made/dbPost.mdb");
        QVERIFY(makePostDb(file, {{"999000", "세종", "세종시", "새롬동"}}));
        QProcess zip;
        zip.setWorkingDirectory(m_env->path("made"));
        // Stored without compression, the database bytes sit in the archive as they are. Flipping
        // the middle byte of, say, a 20,000-byte archive (byte 10,000, XOR 0x55) changes entry
        // data and leaves the headers intact, so only the CRC check catches it.
        zip.start("zip", {"-q", "-0", "stored.zip", "dbPost.mdb"}); // stored: the bytes lie open
        QVERIFY(zip.waitForFinished(30000) && zip.exitCode() == 0);
        body = readAll(m_env->path("made/stored.zip"));
        body[body.size() / 2] = char(body[body.size() / 2] ^ 0x55);
    } else {
        const QString file = m_env->path("made/dbPost.mdb");
        QDir().mkpath(m_env->path("made"));
        if (what == "garbage") {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(8192, 'x'));
        } else {
            const QString schema = m_env->path("made/schema.sql");
            QFile s(schema);
            QVERIFY(s.open(QIODevice::WriteOnly));
            if (what == "view")
                s.write("CREATE TABLE t (ZIPCODE, SIDO, GUGUN, DONG, BUNJI); INSERT INTO t VALUES "
                        "('1','2','3','4','5'); CREATE VIEW Post AS SELECT * FROM t;");
            else if (what == "column")
                s.write("CREATE TABLE Post (ZIPCODE, SIDO, GUGUN, DONG); INSERT INTO Post VALUES "
                        "('1','2','3','4');");
            else
                s.write("CREATE TABLE Post (ZIPCODE, SIDO, GUGUN, DONG, BUNJI);");
            s.close();
            QVERIFY(DbBuilder::build(schema, file, QString()) == DbBuilder::Result::Created);
        }
        // writeArchive is used here instead of the zip tool, so the entry name is exactly
        // "dbPost.mdb" whatever the contents.
        QVERIFY(writeArchive(m_env->path("made/x.zip"), {{"dbPost.mdb", readAll(file)}}));
        body = readAll(m_env->path("made/x.zip"));
    }
    QVERIFY(!body.isEmpty());
    m_http->body = body;
    QFETCH(int, status);
    m_http->status = status;
    QFETCH(int, mode);
    m_http->mode = HttpServer::Mode(mode);
    QFETCH(QString, reason);
    QFETCH(QString, host);
    QString server = "127.0.0.1:" + QString::number(m_http->port());
    if (host == "closed") {
        // The probe takes a free port and is destroyed at the end of this block. The port stays
        // recorded, but nothing listens on it when the update connects.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        server = "127.0.0.1:" + QString::number(probe.serverPort());
    } else if (!host.isEmpty()) {
        // The lookup must not leave the machine: only inside a network of the test's own.
        if (!g_privateNetwork)
            QSKIP("needs a private network namespace (root)");
        server = host;
    }
    QVERIFY(SettingsStore::set("Ondrix", "Config", "웹서버호스트", server));
    // For example, a 5,000-byte body gives %length 5000 and %twice 10000, matching the doubled
    // Content-Length in CutShort mode.
    reason.replace("%server", server)
        .replace("%length", QString::number(body.size()))
        .replace("%twice", QString::number(body.size() * 2))
        .replace("%home", QDir::toNativeSeparators(m_env->home()));
    QFETCH(QString, fullDisk);
    rlim_t limit = RLIM_INFINITY;
    if (fullDisk == "archive") {
        // Half the archive's size lets the download start and then fail partway through writing
        // the archive.
        limit = rlim_t(body.size() / 2);
    } else if (fullDisk == "database") {
        const qint64 unpacked = QFileInfo(m_env->path("made/dbPost.mdb")).size();
        QVERIFY(body.size() < unpacked);
        // A limit halfway between the archive's size and the database's size lets the archive be
        // written in full but stops the unpacked file. For example, 4,000 and 16,000 give 10,000.
        // This needs the archive to be smaller than the database, which is checked just above.
        limit = rlim_t((body.size() + unpacked) / 2);
    }

    const QByteArray before = readAll(postDb());
    auto w = openWindow();
    {
        // The limit is scoped to the update alone and lifted before the checks read files back.
        std::unique_ptr<FileSizeLimit> full;
        if (limit != RLIM_INFINITY)
            full = std::make_unique<FileSizeLimit>(limit);
        runUpdate(*w);
    }
    // Rows with another host must never reach the test's server.
    QCOMPARE(m_http->paths.size(), host.isEmpty() ? 1 : 0);
    QCOMPARE(m_env->ui.lastBoxText(), "우편번호 최신 업그레이드 실패하였습니다.\r\n" + reason);
    QCOMPARE(readAll(postDb()), before);
    QCOMPARE(QDir(m_env->path("DBS")).entryList(QDir::Files | QDir::Hidden), QStringList{"dbPost.mdb"});
    QVERIFY(w->isConnected());
    QCOMPARE(w->InitForm("역삼1"), 1);
}

void TstZipcode::onlyDbPostIsTaken()
{
    const QString file = m_env->path("made/dbPost.mdb");
    QVERIFY(makePostDb(file, {{"999000", "세종", "세종시", "새롬동"}}));
    QFile main(m_env->path("DBS/dbMain.mdb"));
    QVERIFY(main.open(QIODevice::WriteOnly));
    main.write("the catalogue");
    main.close();
    // Only the entry named like the database in another letter case carries real data. The other
    // entries try to escape the folder, or to overwrite another database.
    QVERIFY(writeArchive(m_env->path("made/x.zip"), {{"../escaped.txt", "out"},
                                                     {"dbMain.mdb", "overwritten"},
                                                     {"DBPOST.MDB", readAll(file)},
                                                     {"../dbPost.mdb", "x"}}));
    m_http->body = readAll(m_env->path("made/x.zip"));
    auto w = openWindow();
    runUpdate(*w);
    // Success, with the new row found below, shows that the case-insensitive name was the one
    // taken. All other entries are left unwritten.
    QCOMPARE(m_env->ui.lastBoxText(), QString("우편번호 최신 업그레이드가 정상적으로 완료 되었습니다."));
    QCOMPARE(readAll(m_env->path("DBS/dbMain.mdb")), QByteArray("the catalogue"));
    QVERIFY(!QFile::exists(m_env->path("escaped.txt")));
    QVERIFY(!QFile::exists(m_env->home() + "/../escaped.txt"));
    QCOMPARE(QDir(m_env->path("DBS")).entryList(QDir::Files | QDir::Hidden),
             (QStringList{"dbMain.mdb", "dbPost.mdb"}));
    QCOMPARE(w->InitForm("새롬"), 1);
}

void TstZipcode::cancelledOrHostlessUpdateSendsNothing_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<MsgButton>("answer");
    QTest::addColumn<QString>("box");
    QTest::newRow("cancelled") << "" << MsgButton::No << "";
    const QString failed = "우편번호 최신 업그레이드 실패하였습니다.\r\n설정 파일 Ondrix.ini 의 [Config] "
                           "웹서버호스트 에 호스트 이름(필요하면 :포트)만 적으세요.\r\n지금 설정된 값: %1";
    // A single space, a path after the host, or a user part are each rejected before any request
    // is sent.
    QTest::newRow("empty host") << " " << MsgButton::Yes << failed.arg(" ");
    QTest::newRow("host with a path") << "127.0.0.1/x" << MsgButton::Yes << failed.arg("127.0.0.1/x");
    QTest::newRow("user in the host") << "me@127.0.0.1" << MsgButton::Yes << failed.arg("me@127.0.0.1");
}

void TstZipcode::cancelledOrHostlessUpdateSendsNothing()
{
    QFETCH(QString, host);
    if (!host.isEmpty())
        QVERIFY(SettingsStore::set("Ondrix", "Config", "웹서버호스트", host));
    m_http->body = goodArchive({{"999000", "세종", "세종시", "새롬동"}});
    const QByteArray before = readAll(postDb());
    auto w = openWindow();
    QFETCH(MsgButton, answer);
    m_env->ui.boxAnswers.enqueue(answer);
    QTest::mouseClick(w->btnDBUpdate, Qt::LeftButton);
    // The short wait gives any stray request time to reach the server before paths is checked.
    QTest::qWait(50);
    QVERIFY(m_http->paths.isEmpty());
    QVERIFY(w->isConnected());
    QCOMPARE(readAll(postDb()), before);
    QFETCH(QString, box);
    // The confirmation is always the first box. Only the rejected hosts add a second one.
    QCOMPARE(m_env->ui.boxes.size(), box.isEmpty() ? 1 : 2);
    if (!box.isEmpty())
        QCOMPARE(m_env->ui.lastBoxText(), box);
}

void TstZipcode::stalledServerTimesOut()
{
    // A server that sends its headers and then nothing: the download gives up after 30 s.
    m_http->body = goodArchive({{"999000", "세종", "세종시", "새롬동"}});
    m_http->mode = HttpServer::Mode::Stall;
    const QByteArray before = readAll(postDb());
    auto w = openWindow();
    runUpdate(*w);
    QCOMPARE(
        m_env->ui.lastBoxText(),
        QString("우편번호 최신 업그레이드 실패하였습니다.\r\n서버 127.0.0.1:%1 이(가) 30초 동안 응답하지 "
                "않아 내려받기를 멈췄습니다.")
            .arg(m_http->port()));
    QCOMPARE(readAll(postDb()), before);
    QVERIFY(w->isConnected());
}

void TstZipcode::tricklingDownloadShowsProgressAndStops_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Esc") << "esc";
    QTest::newRow("취소") << "button";
    QTest::newRow("closing the window") << "close";
}

void TstZipcode::tricklingDownloadShowsProgressAndStops()
{
    // One byte every two seconds never trips the 30 s silence limit: the user stops it.
    QFETCH(QString, how);
    m_http->body = goodArchive({{"999000", "세종", "세종시", "새롬동"}});
    m_http->mode = HttpServer::Mode::Trickle;
    m_http->trickleMs = 2000;
    const QByteArray before = readAll(postDb());
    auto w = openWindow();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QString label;
    bool stopped = false;
    QTimer watch;
    // Polls every 50 ms and acts only once, when the progress window first shows bytes. With one
    // byte every two seconds, the label then reads "1 / N".
    connect(&watch, &QTimer::timeout, this, [&] {
        QProgressDialog *progress = downloadShowingBytes();
        if (!progress || stopped)
            return;
        stopped = true;
        label = progress->labelText();
        QVERIFY(saveShot(progress, "frmzipcode_download.png"));
        // The window it came from takes no input meanwhile.
        QVERIFY(QApplication::activeModalWidget() == progress);
        if (how == "esc") {
            QWidget *focus = QApplication::focusWidget();
            // Escape goes to the widget with focus if it lies inside the progress window, and to
            // the window itself otherwise.
            QTest::keyClick(focus && focus->window() == progress ? focus : progress, Qt::Key_Escape);
        } else if (how == "button") {
            QPushButton *cancel = progress->findChild<QPushButton *>();
            QVERIFY(cancel);
            QCOMPARE(cancel->text(), QString("취소"));
            QTest::mouseClick(cancel, Qt::LeftButton);
        } else {
            progress->close();
        }
    });
    watch.start(50);
    runUpdate(*w);
    watch.stop();
    QVERIFY(stopped);
    // The total is grouped in thousands the way the window shows it: a 12,345-byte body reads "1 /
    // 12,345".
    QVERIFY2(label.startsWith(QString("우편번호 파일을 내려받고 있습니다.\n1 / %1 바이트")
                                  .arg(Numbers::groupThousands(QString::number(m_http->body.size())))),
             qPrintable(label));
    QCOMPARE(m_env->ui.lastBoxText(),
             QString("우편번호 최신 업그레이드 실패하였습니다.\r\n내려받기를 취소했습니다."));
    QCOMPARE(readAll(postDb()), before);
    QCOMPARE(QDir(m_env->path("DBS")).entryList(QDir::Files | QDir::Hidden), QStringList{"dbPost.mdb"});
    QVERIFY(w->isConnected());
    // A cancelled download leaves the search window open and working on the old file.
    QVERIFY(w->isVisible());
    QCOMPARE(w->InitForm("역삼1"), 1);
}

void TstZipcode::hugeBodyIsRefusedInBoundedMemory_data()
{
    QTest::addColumn<qint64>("announced");
    QTest::addColumn<QString>("reason");
    // The stated bound is 64 MiB.
    const QString limit = "(67,108,864 바이트까지 받습니다).";
    QTest::newRow("announced 50 GB") << qint64(50'000'000'000)
                                     << "서버 %server 이(가) 알린 파일 크기 50,000,000,000 바이트는 우편번호 "
                                        "파일로는 너무 큽니다 " +
                                            limit;
    QTest::newRow("unannounced, without end")
        << qint64(-1) << "서버 %server 이(가) 보낸 파일이 우편번호 파일로는 너무 큽니다 " + limit;
}

void TstZipcode::hugeBodyIsRefusedInBoundedMemory()
{
    QFETCH(qint64, announced);
    QFETCH(QString, reason);
    // 256 MiB as fast as they are taken, to a reader slower than the network (the test's thread
    // sleeps 20 ms in every turn, as a slow disk would hold it up).
    FastServer server(256LL * 1024 * 1024, announced);
    QVERIFY(server.port() != 0);
    const QString host = "127.0.0.1:" + QString::number(server.port());
    QVERIFY(SettingsStore::set("Ondrix", "Config", "웹서버호스트", host));
    const QByteArray before = readAll(postDb());
    auto w = openWindow();
    const long startKiB = statusKiB("VmRSS");
    long peakKiB = startKiB;
    QTimer slowDisk;
    // A zero-interval timer fires on every event-loop turn. Each turn sleeps 20 ms to slow the
    // reader and samples the resident size, so peakKiB tracks the highest value during the
    // download.
    connect(&slowDisk, &QTimer::timeout, this, [&] {
        ::usleep(20000);
        peakKiB = std::max(peakKiB, statusKiB("VmRSS"));
    });
    slowDisk.start(0);
    runUpdate(*w);
    slowDisk.stop();
    QCOMPARE(m_env->ui.lastBoxText(),
             "우편번호 최신 업그레이드 실패하였습니다.\r\n" + reason.replace("%server", host));
    QCOMPARE(readAll(postDb()), before);
    QCOMPARE(QDir(m_env->path("DBS")).entryList(QDir::Files | QDir::Hidden), QStringList{"dbPost.mdb"});
    // Less than the full 256 MiB was sent, so the download was cut off rather than read to the
    // end.
    QVERIFY(server.sent() < 256LL * 1024 * 1024);
#ifndef __SANITIZE_ADDRESS__ // the sanitizer keeps freed memory aside, which counts as resident
    // What came is on its way to the disk, not held: the 64 MiB taken in raise the resident
    // size by less than 16 MiB (about 6 MiB here, against 35 MiB and more unbounded).
    QVERIFY2(peakKiB - startKiB < 16 * 1024, qPrintable(QString("%1 KiB more").arg(peakKiB - startKiB)));
#endif
}

void TstZipcode::linkAtTheArchiveNameIsNotFollowed_data()
{
    QTest::addColumn<int>("status");
    QTest::newRow("update") << 200;
    QTest::newRow("failed update") << 404;
}

void TstZipcode::linkAtTheArchiveNameIsNotFollowed()
{
    // A link where the archive is put, pointing at a file of the user's.
    QFETCH(int, status);
    const QString victim = m_env->path("own.txt");
    QFile own(victim);
    QVERIFY(own.open(QIODevice::WriteOnly));
    own.write("the user's own file");
    own.close();
    // A symbolic link where the archive is written, pointing at the user's file. In both rows, the
    // file's contents must survive and the link must be gone afterwards.
    QVERIFY(QFile::link(victim, m_env->path("DBS/dbPost.zip")));
    m_http->body = goodArchive({{"999000", "세종", "세종시", "새롬동"}});
    m_http->status = status;
    auto w = openWindow();
    runUpdate(*w);
    QCOMPARE(readAll(victim), QByteArray("the user's own file"));
    QCOMPARE(m_env->ui.lastBoxText().startsWith("우편번호 최신 업그레이드가 정상적으로"), status == 200);
    // QDir::System also lists broken links on Unix, so a link left behind would show up here.
    QCOMPARE(QDir(m_env->path("DBS")).entryList(QDir::Files | QDir::Hidden | QDir::System),
             QStringList{"dbPost.mdb"});
    QCOMPARE(w->InitForm("새롬"), status == 200 ? 1 : 0);
}

void TstZipcode::killedDownloadLeavesNoArchive()
{
    // Another copy of this test runs the update against a trickling server of its own, and is
    // killed while it downloads.
    const QByteArray before = readAll(postDb());
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The child is this executable running downloadChild. Its stderr is forwarded, and its stdout
    // is read here for the marker.
    child.start(QCoreApplication::applicationFilePath(), {"--download-child"});
    QVERIFY(child.waitForStarted());
    QByteArray said;
    QElapsedTimer clock;
    clock.start();
    while (!said.contains("DOWNLOADING") && child.state() == QProcess::Running && clock.elapsed() < 30000) {
        child.waitForReadyRead(100);
        said += child.readAllStandardOutput();
    }
    QVERIFY2(said.contains("DOWNLOADING"), said.constData());
    const QStringList during = QDir(m_env->path("DBS")).entryList(QDir::Files | QDir::Hidden);
    ::kill(pid_t(child.processId()), SIGKILL);
    QVERIFY(child.waitForFinished(10000));

    // What the killed run left is never taken for the archive, and the next update clears it.
    QCOMPARE(during.size(), 2);
    const QStringList left = QDir(m_env->path("DBS")).entryList(QDir::Files | QDir::Hidden);
    QCOMPARE(left, during);
    QVERIFY(!left.contains("dbPost.zip", Qt::CaseInsensitive));
    QCOMPARE(readAll(postDb()), before);
    QVERIFY(SettingsStore::set("Ondrix", "Config", "웹서버호스트",
                               "127.0.0.1:" + QString::number(m_http->port())));
    m_http->body = goodArchive({{"999000", "세종", "세종시", "새롬동"}});
    auto w = openWindow();
    runUpdate(*w);
    QCOMPARE(m_env->ui.lastBoxText(), QString("우편번호 최신 업그레이드가 정상적으로 완료 되었습니다."));
    QCOMPARE(QDir(m_env->path("DBS")).entryList(QDir::Files | QDir::Hidden), QStringList{"dbPost.mdb"});
}

void TstZipcode::updateKeepsTheFileRights_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("otherOwner"); // owned by another user and group (root only)
    QTest::newRow("0644, shared with other accounts") << 0644 << false;
    QTest::newRow("0640, the group's") << 0640 << false;
    QTest::newRow("0600, private") << 0600 << false;
    QTest::newRow("another owner and group") << 0644 << true;
}

void TstZipcode::updateKeepsTheFileRights()
{
    QFETCH(int, mode);
    QFETCH(bool, otherOwner);
    if (otherOwner && ::geteuid() != 0)
        QSKIP("only root may give a file to another user");
    const QByteArray db = QFile::encodeName(postDb());
    // The rights are set before the update, and the replaced file must carry the same ones.
    // Comparing them in octal, 0640 reads "640".
    QCOMPARE(::chmod(db.constData(), mode_t(mode)), 0);
    if (otherOwner)
        QCOMPARE(::chown(db.constData(), 4321, 4322), 0);
    m_http->body = goodArchive({{"999000", "세종", "세종시", "새롬동"}});
    auto w = openWindow();
    runUpdate(*w);
    QCOMPARE(m_env->ui.lastBoxText(), QString("우편번호 최신 업그레이드가 정상적으로 완료 되었습니다."));
    QCOMPARE(w->InitForm("새롬"), 1);
    struct stat st;
    QCOMPARE(::stat(db.constData(), &st), 0);
    QCOMPARE(QString::number(st.st_mode & 07777, 8), QString::number(mode, 8));
    if (otherOwner) {
        QCOMPARE(st.st_uid, uid_t(4321));
        QCOMPARE(st.st_gid, gid_t(4322));
    }
}

void TstZipcode::oversizedEntryIsRefused_data()
{
    // "true" leaves the archive as written. A number is patched into both headers by
    // withStatedSize, and must fit in 32 bits.
    QTest::addColumn<QString>("stated"); // what the archive says of its entry's size
    QTest::addColumn<bool>("lowered");   // the bound lowered below the real database's size
    QTest::addColumn<QString>("reason");
    QTest::newRow("4 GB stated, the real bound")
        << "4294967000" << false
        << "압축 파일이 알린 dbPost.mdb의 크기 4,294,967,000 바이트는 우편번호 DB로는 너무 큽니다 "
           "(1,073,741,824 바이트까지 풉니다).";
    QTest::newRow("true size past the bound") << "true" << true
                                              << "압축 파일이 알린 dbPost.mdb의 크기 %size 바이트는 우편번호 "
                                                 "DB로는 너무 큽니다 (%limit 바이트까지 풉니다).";
    QTest::newRow("stated small, more bytes come")
        << "100" << true
        << "압축 파일의 dbPost.mdb는 우편번호 DB로는 너무 큽니다 (%limit 바이트까지 풉니다).";
}

void TstZipcode::oversizedEntryIsRefused()
{
    QFETCH(QString, stated);
    QFETCH(bool, lowered);
    QFETCH(QString, reason);
    const QString file = m_env->path("made/dbPost.mdb");
    QList<PostRow> rows;
    // 500 rows give the database enough size to halve it into a lowered bound.
    for (int i = 0; i < 500; ++i)
        rows.append({QString::number(900000 + i), "세종", "세종시", QString("새롬%1동").arg(i)});
    QVERIFY(makePostDb(file, rows));
    const qint64 size = QFileInfo(file).size();
    QVERIFY(writeArchive(m_env->path("made/x.zip"), {{"dbPost.mdb", readAll(file)}}));
    QByteArray body = readAll(m_env->path("made/x.zip"));
    if (stated != "true")
        body = withStatedSize(body, stated.toUInt());
    QVERIFY(!body.isEmpty());
    m_http->body = body;
    // With the bound lowered to half the real size, the "true" row fails on the true size. The
    // "100" row states a small size but then unpacks more bytes than the bound allows.
    const qint64 limit = lowered ? size / 2 : frmZipcode::kMaxUnpackedBytes;
    reason.replace("%size", Numbers::groupThousands(QString::number(size)))
        .replace("%limit", Numbers::groupThousands(QString::number(limit)));

    // What a killed install left goes with the next update.
    QFile left(m_env->path("DBS/.dbPost.mdb.ondrix-tmp-Ab12Cd"));
    QVERIFY(left.open(QIODevice::WriteOnly));
    left.write(QByteArray(4096, 'x'));
    left.close();
    const QByteArray before = readAll(postDb());
    auto w = openWindow();
    // The bound is static, so it is set for this one update and put back right after. Later
    // updates and tests then use the real bound.
    frmZipcode::setUnpackLimit(limit);
    runUpdate(*w);
    frmZipcode::setUnpackLimit(frmZipcode::kMaxUnpackedBytes);
    QCOMPARE(m_env->ui.lastBoxText(), "우편번호 최신 업그레이드 실패하였습니다.\r\n" + reason);
    QCOMPARE(readAll(postDb()), before);
    QCOMPARE(QDir(m_env->path("DBS")).entryList(QDir::Files | QDir::Hidden), QStringList{"dbPost.mdb"});
    QVERIFY(w->isConnected());
    QCOMPARE(w->InitForm("역삼1"), 1);

    // The same archive within the bound installs.
    if (stated == "true") {
        m_env->ui.clear();
        runUpdate(*w);
        QCOMPARE(m_env->ui.lastBoxText(), QString("우편번호 최신 업그레이드가 정상적으로 완료 되었습니다."));
        QCOMPARE(w->InitForm("새롬12동"), 1);
    }
}

void TstZipcode::compressedAnswerThatDoesNotUnpack()
{
    // A server that says its answer is gzip-compressed, and sends bytes that are no gzip.
    m_http->body = goodArchive({{"999000", "세종", "세종시", "새롬동"}});
    // The body is still a plain zip archive, so unpacking it as gzip must fail.
    m_http->headers = "Content-Encoding: gzip\r\n";
    const QByteArray before = readAll(postDb());
    auto w = openWindow();
    runUpdate(*w);
    QCOMPARE(m_env->ui.lastBoxText(),
             QString("우편번호 최신 업그레이드 실패하였습니다.\r\n서버 127.0.0.1:%1 이(가) 압축해 보낸 "
                     "응답(Content-Encoding: gzip)을 풀 수 없습니다: 압축된 자료가 손상되었거나 그 형식이 "
                     "아닙니다.")
                 .arg(m_http->port()));
    QCOMPARE(readAll(postDb()), before);
    QCOMPARE(QDir(m_env->path("DBS")).entryList(QDir::Files | QDir::Hidden), QStringList{"dbPost.mdb"});
}

namespace {

// The killed child: an update from a server that trickles; says DOWNLOADING once bytes came.
int downloadChild(int argc, char **argv)
{
    QApplication app(argc, argv);
    TestUiSeam ui;
    ui.boxAnswers.enqueue(MsgButton::Yes);
    gAppName = "Ondrix";
    HttpServer http;
    // At one byte every 100 ms, 100,000 bytes would take hours, so the download is still running
    // when the parent kills this process.
    http.body = QByteArray(100000, 'z');
    http.mode = HttpServer::Mode::Trickle;
    http.trickleMs = 100;
    SettingsStore::set("Ondrix", "Config", "웹서버호스트", "127.0.0.1:" + QString::number(http.port()));
    frmZipcode w;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &watch, [&] {
        if (downloadShowingBytes()) {
            watch.stop();
            // The marker goes out once, after the progress window has shown a received byte.
            std::printf("DOWNLOADING\n");
            std::fflush(stdout);
        }
    });
    watch.start(20);
    // The click does not return while the download runs. The process ends when the parent kills
    // it.
    QTest::mouseClick(w.btnDBUpdate, Qt::LeftButton);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // The child check comes first, so the child neither enters the private network nor runs the
    // test suite.
    if (argc > 1 && qstrcmp(argv[1], "--download-child") == 0)
        return downloadChild(argc, argv);
    // A network of its own (root): a host name lookup fails here without leaving the machine.
    g_privateNetwork = PrivateMounts::enterPrivateNetwork();
    QApplication app(argc, argv);
    // A fixed 96 DPI keeps the saved screenshots independent of the screen they are taken on.
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TstZipcode test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_zipcode.moc"
