/*
 * Looks up Korean postal codes in a read-only SQLite file, DBS/dbPost.mdb under the program
 * folder, and lets the user replace that file with a newer one from the web host. Form_Initialize
 * opens the file. SearchZip and InitForm run RefreshSheet, which queries by postal code or by the
 * start of a dong name and fills the spread. SelectZipRow turns the chosen row into m_post and
 * m_addr before the dialog is accepted. The update releases the connection, downloads the archive
 * through fetch, unpacks and checks its entry into a temporary file that replaces the live one,
 * then reopens it with Form_Initialize. m_unloaded, set when the file is missing, stops the window
 * from showing or running.
 */
#include "frmzipcode.h"

#include "atomicfile.h"
#include "fileerror.h"
#include "fpspread.h"
#include "globals.h"
#include "hosturl.h"
#include "moddb.h"
#include "msgbox.h"
#include "numbers.h"
#include "programfolder.h"
#include "spreadtoolkit.h"
#include "sspanel.h"
#include "uiseam.h"
#include "units.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>

#include <zip.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace {

// The one archive entry the update takes, matched at the archive's top level in any case.
const QString kEntryName = QStringLiteral("dbPost.mdb");
// Given to QNetworkRequest as the longest stall allowed; the timeout message shows it as 30
// seconds.
constexpr int kTransferTimeoutMs = 30000;
// The archive holds one table of five short texts per address: a few megabytes. Anything far
// beyond that is no postal archive, and is not taken in.
constexpr qint64 kMaxArchiveBytes = 64LL * 1024 * 1024;
// What the update may unpack: a real postal database is a few megabytes. Tests lower it.
qint64 g_unpackLimit = frmZipcode::kMaxUnpackedBytes;
// What the network may hold for us at a time: the rest waits on the server until the disk has
// taken what came.
constexpr qint64 kReadBufferBytes = 1024 * 1024;

QString cannotWrite(const QString &path, int err)
{
    return QStringLiteral("파일을 쓸 수 없습니다: %1 (%2)")
        .arg(QDir::toNativeSeparators(path), FileErrorText(err));
}

struct ZipCloser
{
    // zip_discard closes the archive without writing anything back, which suits an archive opened
    // read-only.
    void operator()(zip_t *z) const { zip_discard(z); }
};

QString byteCount(qint64 n)
{
    // Digits grouped by thousands for the messages, such as the 64 MiB cap, 67108864.
    return Numbers::groupThousands(QString::number(n));
}

// Opens the temporary file temp for out, unbuffered: a write that fails (a full disk) fails at
// once, with its errno. The name was made for this one write: whatever took it since is not
// written through. 0, else the errno.
int openTemporary(const QString &temp, QFile &out)
{
    // Without O_CREAT the file must already exist, and a missing name fails with ENOENT.
    // O_NOFOLLOW fails rather than writing through a link as the last part of the path.
    const int fd = ::open(QFile::encodeName(temp).constData(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno;
    // On success QFile owns the descriptor and closes it. On failure the descriptor is closed
    // here, and as Qt gives no errno, EIO is reported.
    if (!out.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return EIO;
    }
    return 0;
}

QString tooLargeToUnpack(qint64 limit)
{
    return QStringLiteral("압축 파일의 dbPost.mdb는 우편번호 DB로는 너무 큽니다 (%1 바이트까지 풉니다).")
        .arg(byteCount(limit));
}

// Copies the one entry named kEntryName (no folder part, any case) into the file temp, made
// for it alone; a failed write names the file shownName. A damaged entry shows as a failing
// read or close (libzip checks the CRC at the end). Neither the size the archive states nor
// the bytes it gives may pass g_unpackLimit: a stated size can lie.
bool unpackEntry(const QString &archive, const QString &temp, const QString &shownName, QString *why)
{
    int code = 0;
    // The unique_ptr discards the archive on every return below.
    std::unique_ptr<zip_t, ZipCloser> za(zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &code));
    if (!za) {
        *why = code == ZIP_ER_NOZIP ? QStringLiteral("내려받은 파일이 압축 파일이 아닙니다.")
                                    : QStringLiteral("압축 파일을 열 수 없습니다.");
        return false;
    }
    // Without ZIP_FL_NODIR only a name without a folder matches: "sub/dbPost.mdb" does not.
    const zip_int64_t index = zip_name_locate(za.get(), kEntryName.toUtf8().constData(), ZIP_FL_NOCASE);
    if (index < 0) {
        *why = QStringLiteral("압축 파일에 dbPost.mdb가 없습니다.");
        return false;
    }
    // Read once per unpack, so a change through setUnpackLimit takes effect at the next update.
    const qint64 limit = g_unpackLimit;
    zip_stat_t stated;
    zip_stat_init(&stated);
    // The stated size is checked only when libzip gives it; otherwise the running count below
    // still applies. With a limit of 10 MB, an entry stating 12 MB is refused before any byte is
    // read. qMin keeps a huge stated size within qint64 for the message.
    if (zip_stat_index(za.get(), zip_uint64_t(index), 0, &stated) == 0 && (stated.valid & ZIP_STAT_SIZE) &&
        stated.size > zip_uint64_t(limit)) {
        *why = QStringLiteral("압축 파일이 알린 dbPost.mdb의 크기 %1 바이트는 우편번호 DB로는 너무 큽니다 "
                              "(%2 바이트까지 풉니다).")
                   .arg(byteCount(qint64(qMin(stated.size, zip_uint64_t(LLONG_MAX)))), byteCount(limit));
        return false;
    }
    zip_file_t *entry = zip_fopen_index(za.get(), zip_uint64_t(index), 0);
    if (!entry) {
        *why = QStringLiteral("압축 파일의 dbPost.mdb를 열 수 없습니다 (%1).")
                   .arg(QString::fromUtf8(zip_strerror(za.get())));
        return false;
    }
    QFile out;
    // The entry has no owner, so it is closed by hand on this path.
    if (const int error = openTemporary(temp, out)) {
        *why = cannotWrite(shownName, error);
        zip_fclose(entry);
        return false;
    }
    char buffer[64 * 1024];
    bool ok = true;
    qint64 unpacked = 0;
    zip_int64_t n;
    while ((n = zip_fread(entry, buffer, sizeof buffer)) > 0) {
        unpacked += n;
        // The count is checked before writing, so no byte past the limit reaches the file. With a
        // limit of 100000, the second 64 KiB chunk brings the count to 131072 and stops the copy
        // with 65536 bytes written.
        if (unpacked > limit) {
            *why = tooLargeToUnpack(limit);
            ok = false;
            break;
        }
        // The file is unbuffered, so a short write leaves the errno of the failing write call,
        // such as ENOSPC.
        if (out.write(buffer, n) != n) {
            *why = cannotWrite(shownName, errno);
            ok = false;
            break;
        }
    }
    // A negative read, after no other failure, means the entry's data could not be read or is
    // damaged.
    if (ok && n < 0) {
        *why = QStringLiteral("압축 파일이 손상되었습니다 (%1).")
                   .arg(QString::fromUtf8(zip_file_strerror(entry)));
        ok = false;
    }
    // Always called to free the entry; its failure is reported only when nothing failed earlier,
    // so the first reason stands.
    if (zip_fclose(entry) != 0 && ok) {
        *why = QStringLiteral("압축 파일이 손상되었습니다.");
        ok = false;
    }
    return ok;
}

// The object particle after word: 을 after a final consonant, 를 after a vowel. Digits go by
// their Korean reading (영 일 이 삼 사 오 육 칠 팔 구); anything else could be read either way
// and takes both.
QString objectParticle(const QString &word)
{
    const QString trimmed = word.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("을(를)");
    const char16_t last = trimmed.back().unicode();
    bool consonant;
    if (last >= 0xAC00 && last <= 0xD7A3)
        consonant = (last - 0xAC00) % 28 != 0;
    else if (last >= u'0' && last <= u'9')
        consonant = QByteArrayView("1101001110")[last - u'0'] == '1';
    else
        return QStringLiteral("을(를)");
    return consonant ? QStringLiteral("을") : QStringLiteral("를");
}

// The new file must be a sound SQLite file holding the table Post with its five columns and
// at least one address.
bool checkPostDb(const QString &file, QString *why)
{
    DbConnection db;
    // Opened read-only, as OpenPostDB does. e keeps the first failure, and the !e tests skip every
    // later check.
    DbError e = db.open(file, QString(), true, QStringLiteral("Post"));
    QList<QVariantList> rows;
    if (!e)
        e = db.fetch(QStringLiteral("PRAGMA quick_check"), {}, nullptr, &rows);
    // quick_check answers one row, "ok", when it finds no damage; no rows or any other first row
    // counts as damaged.
    if (!e && (rows.isEmpty() || rows.first().value(0).toString() != QLatin1String("ok")))
        e.number = -1, e.description = QStringLiteral("파일이 손상되었습니다");
    if (!e) {
        rows.clear();
        e = db.fetch(QStringLiteral("PRAGMA table_info(Post)"), {}, nullptr, &rows);
        QStringList columns;
        for (const QVariantList &r : rows)
            columns << r.value(1).toString().toUpper();
        for (const char *name : {"ZIPCODE", "SIDO", "GUGUN", "DONG", "BUNJI"}) {
            // Only the first missing column is reported, since it sets e.
            if (!e && !columns.contains(QLatin1String(name)))
                e.number = -1,
                e.description = QStringLiteral("Post 표에 %1 열이 없습니다").arg(QLatin1String(name));
        }
    }
    if (!e) {
        rows.clear();
        e = db.fetch(QStringLiteral("SELECT EXISTS (SELECT 1 FROM Post)"), {}, nullptr, &rows);
        // EXISTS answers 1 or 0, so an empty Post table fails here.
        if (!e && rows.value(0).value(0).toLongLong() != 1)
            e.number = -1, e.description = QStringLiteral("주소가 한 건도 없습니다");
    }
    if (e) {
        *why = QStringLiteral("내려받은 dbPost.mdb는 우편번호 DB가 아닙니다 (%1).").arg(e.description);
        return false;
    }
    return true;
}

} // namespace

frmZipcode::frmZipcode(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmZipcode"));
    setWindowTitle(QStringLiteral("우편번호 검색"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // Sizes and positions are in twips, turned into pixels by Units.
    setFixedSize(Units::twipsSize(8205, 6675));

    pnlLabel = new SSPanel(QStringLiteral("읍/면/동"), this);
    pnlLabel->setObjectName(QStringLiteral("pnlLabel2"));
    pnlLabel->setGeometry(Units::twipsRect(120, 120, 1215, 330));
    txtInput = new QLineEdit(this);
    txtInput->setObjectName(QStringLiteral("txtInput"));
    txtInput->setFont(QFont(QStringLiteral("굴림"), 10));
    txtInput->setGeometry(Units::twipsRect(1365, 120, 2100, 330));
    Label1 = new QLabel(QStringLiteral("(읍/면/동을 입력하세요.)"), this);
    Label1->setGeometry(Units::twipsRect(3540, 150, 2200, 270));
    btnSel = new QPushButton(QStringLiteral("선택 &S"), this);
    btnSel->setObjectName(QStringLiteral("btnSel"));
    btnSel->setGeometry(Units::twipsRect(5820, 90, 1080, 390));
    btnClose = new QPushButton(QStringLiteral("닫기 &C"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setGeometry(Units::twipsRect(6960, 90, 1080, 390));
    spList = new FpSpread(this);
    spList->setObjectName(QStringLiteral("spList"));
    spList->setGeometry(Units::twipsRect(120, 570, 7920, 5040));
    btnDBUpdate = new QPushButton(QStringLiteral("최신 우편번호 업그레이드"), this);
    btnDBUpdate->setObjectName(QStringLiteral("btnDBUpdate"));
    btnDBUpdate->setGeometry(Units::twipsRect(120, 5700, 3000, 420));
    btnSel->setAutoDefault(false);
    btnClose->setAutoDefault(false);
    btnDBUpdate->setAutoDefault(false);
    // Tab runs from the search box through the two buttons to the list and then the update button.
    setTabOrder(txtInput, btnSel);
    setTabOrder(btnSel, btnClose);
    setTabOrder(btnClose, spList);
    setTabOrder(spList, btnDBUpdate);

    // The window sees keys before its controls.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);

    connect(btnSel, &QPushButton::clicked, this, &frmZipcode::btnSel_Click);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnDBUpdate, &QPushButton::clicked, this, &frmZipcode::btnDBUpdate_Click);
    // Only rows from 1 up are addresses, matching the range SelectZipRow accepts.
    connect(spList, &FpSpread::DblClick, this, [this](int, int row) {
        if (row > 0)
            btnSel_Click();
    });

    // Opens the database before the list is set up. A missing file sets m_unloaded, and setVisible
    // and exec then refuse to show the window.
    Form_Initialize();
    // Load
    InitListSpread();
    // Both results stay empty until SelectZipRow sets them.
    m_post.clear();
    m_addr.clear();
}

frmZipcode::~frmZipcode()
{
    // Closes the connection only if it is open.
    ReleaseAdoObject(m_conn);
}

QString frmZipcode::postDbPath()
{
    // Both Form_Initialize and the update use this path, so the file that is reopened is the one
    // that was replaced.
    return ProgramFolder::findCaseInsensitive(ProgramFolder::path(), QStringLiteral("DBS/dbPost.mdb"));
}

void frmZipcode::Form_Initialize()
{
    const QString path = postDbPath();
    // Only a missing file unloads the window. A file that exists but fails to open shows the
    // connect error and leaves m_unloaded false.
    if (QFileInfo::exists(path)) {
        m_unloaded = false;
        OpenPostDB(m_conn, path, QString());
        return;
    }
    MsgBoxWarn(QStringLiteral("우편번호 DB를 찾을 수 없습니다.\r\n") + path);
    m_unloaded = true;
    // Gone while the window showed (the reopening after an update): the window unloads.
    if (isVisible())
        reject();
}

void frmZipcode::setVisible(bool visible)
{
    // A window whose start failed has nothing to show, whatever its caller does.
    if (visible && m_unloaded) {
        // A delete-on-close window that never shows would never be closed, so it deletes itself
        // here.
        if (testAttribute(Qt::WA_DeleteOnClose))
            deleteLater();
        return;
    }
    QDialog::setVisible(visible);
}

int frmZipcode::exec()
{
    if (!m_unloaded)
        return QDialog::exec();
    // Rejected is returned, and stored as the result, without running an event loop.
    setResult(Rejected);
    if (testAttribute(Qt::WA_DeleteOnClose))
        deleteLater();
    return Rejected;
}

bool frmZipcode::OpenPostDB(DbConnection &connection, const QString &path, const QString &password)
{
    // Read only, and never a new empty file: the update replaces the file as a whole.
    const DbError e = connection.open(path, password, true, QStringLiteral("Post"));
    if (e) {
        ShowDbConnectFailedBox(e);
        return false;
    }
    return true;
}

void frmZipcode::InitListSpread()
{
    spList->setCursorType(0);
    spList->setCursorStyle(2);
    spList->setCol(-1);
    spList->setRow(-1);
    spList->setLock(true);
    // No rows until RefreshSheet sets the count from the data.
    spList->setMaxRows(0);
    spList->SetRefStyle(2);
    spList->SetOddEvenRowColor(0xFFFFFF, 0x000000, 0xF5F5F5, 0x000000);
}

void frmZipcode::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // InitForm may have filled the list before the window shows; the list then takes focus.
    if (spList->maxRows() > 0)
        spList->setFocus();
    else
        txtInput->setFocus();
}

bool frmZipcode::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn && watched == txtInput) {
        // Queued, so the select-all runs after the line edit's own focus handling, which would
        // otherwise undo it.
        QMetaObject::invokeMethod(txtInput, &QLineEdit::selectAll, Qt::QueuedConnection);
    } else if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // F3 and F5 work from any control, because every child sends its events here.
        if (key->key() == Qt::Key_F3) {
            txtInput->setFocus();
            return true;
        }
        if (key->key() == Qt::Key_F5) {
            SearchZip();
            return true;
        }
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && watched == txtInput) {
            SearchZip();
            return true;
        }
        // Both the spread and its viewport are tested, whichever one the key arrives at. Enter
        // there is swallowed even when no valid row is active.
        if (enter && (watched == spList || watched == spList->viewport())) {
            const int row = spList->activeRow();
            if (row > 0 && row <= spList->maxRows())
                btnSel_Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmZipcode::RefreshSheet()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Emptied first, so a failed query leaves an empty list.
    spList->setMaxRows(0);
    const QString text = txtInput->text();
    QString query = QStringLiteral("SELECT ZIPCODE, SIDO, GUGUN, DONG, BUNJI FROM Post");
    QVariantList params;
    if (!text.isEmpty()) {
        QString digits = text;
        digits.remove(QLatin1Char('-'));
        // Text that is all digits once its dashes are removed looks for the code exactly as typed:
        // "123-456" matches a stored "123-456" but not "123456".
        if (Numbers::isAllDigits(digits)) {
            query += QStringLiteral(" WHERE ZIPCODE = ?");
            params << text;
        } else {
            // Otherwise a prefix match on DONG: "역삼" matches "역삼1동". The text goes through
            // LikeEscaped before the trailing %, in step with the backslash named in the ESCAPE
            // clause.
            query += QStringLiteral(" WHERE DONG LIKE ? ESCAPE '\\'");
            params << LikeEscaped(text) + QLatin1Char('%');
        }
    }
    query += QStringLiteral(" ORDER BY ZIPCODE");
    QStringList names;
    QList<QStringList> records;
    if (OpenZipRecordset(m_conn, query, params, &names, &records)) {
        spList->setDataSource(names, records);
        // The row count follows the data, so rows 1 to maxRows are addresses.
        spList->setMaxRows(spList->dataRowCnt());
    }
    QApplication::restoreOverrideCursor();
}

bool frmZipcode::OpenZipRecordset(DbConnection &connection, const QString &query, const QVariantList &params,
                                  QStringList *names, QList<QStringList> *records)
{
    records->clear();
    names->clear();
    *names = {QStringLiteral("ZIPCODE"), QStringLiteral("SIDO"), QStringLiteral("GUGUN"),
              QStringLiteral("DONG"), QStringLiteral("BUNJI")};
    const DbError e = connection.forEachRow(query, params, [records](const QVariantList &values) {
        QStringList row;
        row.reserve(values.size());
        for (const QVariant &v : values)
            row.append(v.toString());
        records->append(std::move(row));
        return true;
    });
    if (e) {
        // Rows read before the failure are dropped, so the list is never half filled.
        records->clear();
        ShowRecordsetErrorBox(e, query);
        return false;
    }
    return true;
}

void frmZipcode::ReleaseAdoObject(DbConnection &object)
{
    if (object.isOpen())
        object.close();
}

QString frmZipcode::GetCellText(int col, int row) const
{
    return GetSpreadText(spList, col, row);
}

void frmZipcode::SearchZip()
{
    const QString text = txtInput->text();
    if (text.isEmpty()) {
        MsgBoxInfo(QStringLiteral("검색어를 입력하세요."));
        return;
    }
    RefreshSheet();
    if (spList->maxRows() > 0) {
        spList->setFocus();
    } else {
        // The shipped database holds no address until the first update.
        QList<QVariantList> any;
        // Tells an empty table apart from a search with no match. A closed connection or a failing
        // query does not count as empty, and gets the not-found message, such as "'역삼' 을 찾을 수
        // 없습니다." for 역삼.
        const bool empty =
            m_conn.isOpen() &&
            !m_conn.fetch(QStringLiteral("SELECT EXISTS (SELECT 1 FROM Post)"), {}, nullptr, &any) &&
            any.value(0).value(0).toLongLong() == 0;
        if (empty)
            MsgBoxInfo(QStringLiteral("우편번호 DB에 주소가 한 건도 없습니다.\r\n"
                                      "아래의 \"최신 우편번호 업그레이드\"를 눌러 우편번호를 받은 뒤 "
                                      "검색하세요."));
        else
            MsgBoxInfo(QStringLiteral("'") + text + QStringLiteral("' ") + objectParticle(text) +
                       QStringLiteral(" 찾을 수 없습니다."));
        txtInput->setFocus();
    }
}

bool frmZipcode::SelectZipRow(int row)
{
    if (row <= 0 || row > spList->maxRows())
        return false;
    QString code = GetCellText(1, row);
    if (code.isEmpty())
        return false;
    // A six-character code gets a dash after its third character: "123456" becomes "123-456".
    // Codes of other lengths stay as stored.
    if (code.size() == 6)
        code = code.left(3) + QLatin1Char('-') + code.mid(3);
    m_post = code;
    // The address joins columns 2 to 4, SIDO, GUGUN and DONG; BUNJI is left out.
    m_addr =
        GetCellText(2, row) + QLatin1Char(' ') + GetCellText(3, row) + QLatin1Char(' ') + GetCellText(4, row);
    return true;
}

void frmZipcode::btnSel_Click()
{
    if (SelectZipRow(spList->activeRow()))
        accept();
    else
        MsgBoxInfo(QStringLiteral("리스트에서 선택하세요."));
}

int frmZipcode::InitForm(const QString &word)
{
    // Answers 2 for an empty word or several matches, 1 when exactly one address matched and was
    // taken, and 0 when none matched or the single row had no code.
    if (word.isEmpty())
        return 2;
    txtInput->setText(word);
    RefreshSheet();
    const int rows = spList->maxRows();
    if (rows == 1) {
        if (SelectZipRow(1))
            return 1;
        MsgBoxInfo(QStringLiteral("데이터에 문제가 있어 우편번호를 찾을 수 없습니다."));
        return 0;
    }
    return rows == 0 ? 0 : 2;
}

bool frmZipcode::DownloadFile(const QString &address, const QString &localFile, QString *why)
{
    QString ignored;
    // why may be null; the reason then goes to a local string.
    QString &reason = why ? *why : ignored;
    reason.clear();
    // StrictMode rejects malformed addresses, and only http or https with a host is fetched.
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() ||
        (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))) {
        reason = QStringLiteral("내려받을 주소가 올바르지 않습니다: %1").arg(address);
        return false;
    }
    // Into a temporary file of its own beside localFile: only a whole download takes the name
    // (a link there is replaced, never followed), and a failed or killed one never has it.
    int error = 0;
    const bool ok = AtomicFile::writeThrough(
        localFile, [&](const QString &temp) { return fetch(url, temp, localFile, &reason); }, &error);
    // A reason from fetch is kept. Otherwise making or renaming the temporary file failed, and
    // AtomicFile's error is reported.
    if (!ok && reason.isEmpty())
        reason = QStringLiteral("파일을 만들 수 없습니다: %1 (%2)")
                     .arg(QDir::toNativeSeparators(localFile), FileErrorText(error));
    return ok;
}

bool frmZipcode::fetch(const QUrl &url, const QString &temp, const QString &shownName, QString *why)
{
    QString &reason = *why;
    const QString server =
        url.port() > 0 ? url.host() + QLatin1Char(':') + QString::number(url.port()) : url.host();
    QFile out;
    if (const int error = openTemporary(temp, out)) {
        reason = QStringLiteral("파일을 만들 수 없습니다: %1 (%2)")
                     .arg(QDir::toNativeSeparators(shownName), FileErrorText(error));
        return false;
    }

    // The window waits, but shows how far it got and can be stopped (취소, Esc, closing it).
    QProgressDialog progress(this);
    progress.setWindowTitle(QStringLiteral("우편번호 업그레이드"));
    progress.setLabelText(QStringLiteral("우편번호 파일을 내려받고 있습니다."));
    progress.setCancelButtonText(QStringLiteral("취소"));
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setMinimumDuration(0);
    // A range of 0 to 0 shows a busy bar until a length is known.
    progress.setRange(0, 0);
    progress.setMinimumWidth(360);
    progress.show();

    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setTransferTimeout(kTransferTimeoutMs);
    QNetworkReply *reply = manager.get(request);
    // The reply holds at most 1 MiB unread, so reading from the network pauses until drain has
    // written what came.
    reply->setReadBufferSize(kReadBufferBytes);

    enum class Stop
    {
        No,
        WriteFailed,
        Announced, // the announced length is too large
        TooLarge,  // more came than an archive can be
        Status,
        Cancelled
    };
    Stop stop = Stop::No;
    int writeError = 0;
    qint64 got = 0;
    qint64 announced = -1;
    // Only the first reason is kept; later halts do nothing.
    const auto halt = [&](Stop why) {
        if (stop == Stop::No) {
            stop = why;
            // Not from inside the reply's own signal: it finishes on its next turn.
            QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection);
        }
    };
    const auto httpStatus = [&] { return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute); };
    const auto showProgress = [&] {
        progress.setLabelText(
            announced >= 0
                ? QStringLiteral("우편번호 파일을 내려받고 있습니다.\n%1 / %2 바이트")
                      .arg(byteCount(got), byteCount(announced))
                : QStringLiteral("우편번호 파일을 내려받고 있습니다.\n%1 바이트").arg(byteCount(got)));
        if (announced > 0)
            progress.setValue(int(got));
    };
    connect(reply, &QNetworkReply::metaDataChanged, &progress, [&] {
        const int status = httpStatus().toInt();
        if (status >= 300 && status < 400)
            return; // a redirection: the answer comes from the next server
        // Any other status stops the download; the final status is reported after the loop.
        if (status != 200) {
            halt(Stop::Status);
            return;
        }
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (!length.isValid())
            return;
        announced = length.toLongLong();
        // A Content-Length of 100 MB is refused before any body is stored. The int cast below
        // holds, since announced is at most 64 MiB there.
        if (announced > kMaxArchiveBytes) {
            halt(Stop::Announced);
            return;
        }
        progress.setRange(0, int(announced));
        showProgress();
    });
    const auto drain = [&] {
        if (stop != Stop::No || !reply->isOpen())
            return; // stopped, aborted or timed out
        char buffer[64 * 1024];
        qint64 n;
        // Reads until the reply's buffer is empty. The size check comes before the write, so the
        // file never holds more than the cap.
        while ((n = reply->read(buffer, sizeof buffer)) > 0) {
            if (got + n > kMaxArchiveBytes) {
                halt(Stop::TooLarge);
                return;
            }
            if (out.write(buffer, n) != n) {
                // When the failed write left errno at 0, EIO is reported instead.
                writeError = errno ? errno : EIO;
                halt(Stop::WriteFailed);
                return;
            }
            got += n;
        }
        showProgress();
    };
    // The handlers use the progress dialog as their context, so they are dropped when it is
    // destroyed.
    connect(reply, &QNetworkReply::readyRead, &progress, drain);
    connect(&progress, &QProgressDialog::canceled, &progress, [&] { halt(Stop::Cancelled); });
    QEventLoop loop;
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A reply that has already finished skips the loop.
    if (!reply->isFinished())
        loop.exec();
    // A last drain takes any bytes still buffered when the reply finished.
    drain();
    progress.hide();

    const QVariant status = httpStatus();
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    // True when Content-Length was given and the bytes stored differ from it: 1000 stored of a
    // stated 2000 gives "1000 / 2000 바이트".
    const bool shortOrLong = length.isValid() && got != length.toLongLong();
    const QString sizes = QStringLiteral("%1 / %2 바이트").arg(got).arg(length.toLongLong());
    // Our own stops come first, since the queued abort also marks the reply with an error.
    if (stop == Stop::WriteFailed) {
        reason = cannotWrite(shownName, writeError);
    } else if (stop == Stop::Cancelled) {
        reason = QStringLiteral("내려받기를 취소했습니다.");
    } else if (stop == Stop::Announced) {
        reason = QStringLiteral("서버 %1 이(가) 알린 파일 크기 %2 바이트는 우편번호 파일로는 너무 큽니다 "
                                "(%3 바이트까지 받습니다).")
                     .arg(server, byteCount(announced), byteCount(kMaxArchiveBytes));
    } else if (stop == Stop::TooLarge) {
        reason = QStringLiteral(
                     "서버 %1 이(가) 보낸 파일이 우편번호 파일로는 너무 큽니다 (%2 바이트까지 받습니다).")
                     .arg(server, byteCount(kMaxArchiveBytes));
    } else if (status.isValid() && status.toInt() != 200) {
        reason = QStringLiteral("서버 %1 이(가) 파일을 주지 않았습니다 (HTTP %2).")
                     .arg(server)
                     .arg(status.toInt());
    } else {
        switch (reply->error()) {
        case QNetworkReply::NoError:
        case QNetworkReply::RemoteHostClosedError:
            // A closed connection gets the same size checks as a clean finish, so a cut transfer
            // is reported with its byte counts. With matching sizes it is still reported as a
            // disconnect, and only NoError with a valid status leaves no reason.
            if (shortOrLong && got < length.toLongLong())
                reason = QStringLiteral("서버 %1 에서 받던 파일이 끊겼습니다 (%2).").arg(server, sizes);
            else if (shortOrLong)
                reason = QStringLiteral("서버 %1 이(가) 알린 것과 다른 크기를 보냈습니다 (%2).")
                             .arg(server, sizes);
            else if (reply->error() != QNetworkReply::NoError)
                reason = QStringLiteral("서버 %1 이(가) 내려받기 도중 연결을 끊었습니다.").arg(server);
            else if (!status.isValid())
                reason = QStringLiteral("서버 %1 의 응답이 HTTP가 아닙니다.").arg(server);
            break;
        case QNetworkReply::HostNotFoundError:
            reason = QStringLiteral("서버 %1 을(를) 찾을 수 없습니다.").arg(server);
            break;
        case QNetworkReply::ConnectionRefusedError:
            reason = QStringLiteral("서버 %1 이(가) 연결을 거부했습니다.").arg(server);
            break;
        case QNetworkReply::TimeoutError:
        // Every stop of our own was handled above, so a cancel here can only come from the
        // transfer timeout.
        case QNetworkReply::OperationCanceledError: // the transfer timeout
            reason = QStringLiteral("서버 %1 이(가) %2초 동안 응답하지 않아 내려받기를 멈췄습니다.")
                         .arg(server)
                         .arg(kTransferTimeoutMs / 1000);
            break;
        default: {
            // Qt unpacks a compressed answer itself, and says no more than "Decompression
            // failed: " when the bytes are no such stream.
            const QByteArray encoding = reply->rawHeader("Content-Encoding").trimmed();
            if (!encoding.isEmpty() && encoding.compare("identity", Qt::CaseInsensitive) != 0)
                reason =
                    QStringLiteral("서버 %1 이(가) 압축해 보낸 응답(Content-Encoding: %2)을 풀 수 없습니다: "
                                   "압축된 자료가 손상되었거나 그 형식이 아닙니다.")
                        .arg(server, QString::fromLatin1(encoding));
            else
                reason = QStringLiteral("서버 %1 에서 내려받지 못했습니다 (%2).")
                             .arg(server, reply->errorString());
            break;
        }
        }
    }
    // Deleted while the manager still exists; the file is then closed.
    delete reply;
    out.close();
    // The download succeeded exactly when no reason was set.
    return reason.isEmpty();
}

bool frmZipcode::InstallPostArchive(const QString &archive, const QString &target, QString *why)
{
    QString reason;
    bool reserved = false;
    int error = 0;
    // Beside the live file, so that the rename replaces it in one step; the new file takes the
    // old one's rights, as every file the program replaces does.
    const bool ok = AtomicFile::writeThrough(
        target,
        [&](const QString &temp) {
            // Marks that the temporary file was made. A failure with no reason then means
            // replacing target failed; without the mark, making the temporary file failed.
            reserved = true;
            // checkPostDb runs only on a fully unpacked file, and a file that fails either step
            // never takes the target's name.
            return unpackEntry(archive, temp, target, &reason) && checkPostDb(temp, &reason);
        },
        &error);
    // Only when neither step gave a reason.
    if (!ok && reason.isEmpty())
        reason = reserved ? QStringLiteral("파일을 바꿀 수 없습니다: %1 (%2)")
                                .arg(QDir::toNativeSeparators(target), FileErrorText(error))
                          : QStringLiteral("임시 파일을 만들 수 없습니다: %1 (%2)")
                                .arg(QDir::toNativeSeparators(QFileInfo(target).absolutePath()),
                                     FileErrorText(error));
    if (why)
        *why = reason;
    return ok;
}

qint64 frmZipcode::unpackLimit()
{
    return g_unpackLimit;
}

void frmZipcode::setUnpackLimit(qint64 bytes)
{
    // Tests set a lower limit through this.
    g_unpackLimit = bytes;
}

void frmZipcode::btnDBUpdate_Click()
{
    const QString question = QStringLiteral("정말 최신 우편번호로 업그레이드 하시겠습니까?\r\n\r\n"
                                            "컴퓨터환경에 따라 수분의 시간이 소요될수 있으며,\r\n"
                                            "업그레이드 도중 다른작업은 할 수 없습니다.");
    if (MsgBoxYesNo(question, QString(), false) != MsgButton::Yes)
        return;
    // The list keeps its records; the file must be free for the replacement.
    ReleaseAdoObject(m_conn);

    const QString folder = ProgramFolder::findCaseInsensitive(ProgramFolder::path(), QStringLiteral("DBS"));
    const QString archive = folder + QStringLiteral("/dbPost.zip");
    // What killed downloads and installs left goes; an update running beside this one holds
    // its files.
    static const QRegularExpression updateFiles(QStringLiteral("dbPost\\.(zip|mdb)"),
                                                QRegularExpression::CaseInsensitiveOption);
    AtomicFile::removeLeftovers(folder, updateFiles);
    const QString host = HostSettingValue(kWebHost);
    const QUrl url = HostUrlFor(host, QStringLiteral("/download/zipcode/adozip/dbPost.zip"));
    QString why;
    // An invalid URL from the host setting skips the download, with BadHostText as the reason.
    bool ok = url.isValid();
    if (!ok)
        why = BadHostText(kWebHost, host);
    if (ok)
        ok = DownloadFile(url.toString(), archive, &why);
    // A download reported as done must have left the archive under its name.
    if (ok && !QFileInfo::exists(archive)) {
        why = QStringLiteral("내려받은 파일이 없습니다: %1").arg(QDir::toNativeSeparators(archive));
        ok = false;
    }
    if (ok)
        ok = InstallPostArchive(archive, postDbPath(), &why);
    // The archive is deleted whatever the outcome.
    QFile::remove(archive);
    if (!ShowOkBox(this, gAppName,
                   ok ? QStringLiteral("우편번호 최신 업그레이드가 정상적으로 완료 되었습니다.")
                      : QStringLiteral("우편번호 최신 업그레이드 실패하였습니다.\r\n") + why))
        return; // the window went while the box was open
    // Reopens the database, new or old. If the file has vanished while the window shows,
    // Form_Initialize rejects the window.
    Form_Initialize();
}
