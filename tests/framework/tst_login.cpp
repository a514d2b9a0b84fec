/*
 * Tests the login window against a fresh shipped database: the first-access hint, the id's case,
 * the three-attempt limit, the recent id, hashing of clear passwords, the notice after login, Esc,
 * a lost connection, and the sealed remembered password. Input is typed as a user would, Hangul
 * through input-method commits. Modal windows that open inside a key press are handled by polling
 * timers. A successful login shows the counted plain widget made by the factory set in init, and
 * boxes, answers and started programs go through the environment's ui seam.
 */
#include "chameleonbutton.h"
#include "cp949.h"
#include "dbconnection.h"
#include "frmintromsg.h"
#include "frmlogin.h"
#include "globals.h"
#include "loginpassword.h"
#include "moddb.h"
#include "modradix64.h"
#include "settingsstore.h"
#include "shots.h"
#include "testdb.h"
#include "testenv.h"
#include "userprotect.h"

#include <QCheckBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>
#include <memory>

// Runs the login window on a real database. The remembered-password cases run twice under
// CTest: with a throwaway Secret Service (ONDRIX_TEST_KEYRING=1) and with no bus at all.
class TstLogin : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void firstAccessHint_data();
    void firstAccessHint();
    void loginAcceptsAnyCaseOfTheId();
    void threeFailuresEndTheProgram();
    void recentIdOnlyAfterAnEditedLogin();
    void loadHashesClearPasswords();
    void nullNameIsReported();
    void noticeShownUnlessTurnedOff_data();
    void noticeShownUnlessTurnedOff();
    void noticeClosesWithItsKeys_data();
    void noticeClosesWithItsKeys();
    void escAsksBeforeEnding();
    void failedQueryCountsAsFailure();
    void rememberedPassword();
    void rememberedPasswordKeepsEveryCharacter();
    void earlierPlainFormIsSealedAgain();
    void earlierBuildsSealedPasswords_data();
    void earlierBuildsSealedPasswords();
    void clearPasswordThatLooksLikeAHash_data();
    void clearPasswordThatLooksLikeAHash();
    void hashedPasswordsNeedNoWrite();
    void grabWindows();

private:
    void addUser(int code, const QString &id, const QVariant &name, const QVariant &pwd);
    FrmLogin *open();
    QString config(const QString &key) { return SettingsStore::get("Ondrix", "Config", key, "<none>"); }
    // Types text as a user would; Hangul arrives through the input method.
    void type(QWidget *w, const QString &text)
    {
        w->setFocus();
        for (qsizetype i = 0; i < text.size(); ++i) {
            // ASCII goes as key clicks, so the field's own key handling applies, such as
            // upper-casing the id; anything else is committed as input-method text.
            if (text[i].unicode() < 0x80) {
                QTest::keyClicks(w, QString(text[i]));
            } else {
                // One character at a time, a surrogate pair as one.
                const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
                QInputMethodEvent commit;
                commit.setCommitString(text.mid(i, n));
                QApplication::sendEvent(w, &commit);
                i += n - 1;
            }
        }
    }
    // Runs act on the next modal window that opens (polled, since it opens inside a key press).
    void whenModal(std::function<void(QWidget *)> act)
    {
        // The timer runs in whichever event loop is spinning, the modal's own included, so it
        // fires while the key press that opened the modal is still blocked.
        auto *poll = new QTimer(this);
        poll->setInterval(5);
        connect(poll, &QTimer::timeout, this, [poll, act] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                // Stopping means the timer cannot fire again, and deleteLater removes it only
                // after control returns to the event loop, after act has run.
                poll->deleteLater();
                poll->stop();
                act(modal);
            }
        });
        poll->start();
        // Kept as a QPointer, so cleanup deletes a timer whose modal never came and skips one
        // already deleted.
        m_polls.append(poll);
    }
    QList<QPointer<QTimer>> m_polls;

    std::unique_ptr<TestEnv> m_env;
    QPointer<FrmLogin> m_login;
    // The last window the factory made; m_nextWindows keeps every one, and m_nextShown counts
    // them.
    QPointer<QWidget> m_next;
    QList<QPointer<QWidget>> m_nextWindows;
    int m_nextShown = 0;
};

void TstLogin::init()
{
    // Windows close and open all through the run; none of them ends it.
    QApplication::setQuitOnLastWindowClosed(false);
    m_env = std::make_unique<TestEnv>();
    gAppName = "Ondrix";
    gUserName = gUserName2 = gLoginID = QString();
    const QString db = TestDb::createShipped(*m_env);
    QVERIFY(DBConnect(db, TestDb::kPassword, false, false));
    m_nextShown = 0;
    // A login shows this plain widget instead of the next real window, and the count tells whether
    // the login went through.
    FrmLogin::setNextWindowFactory([this] {
        ++m_nextShown;
        m_next = new QWidget;
        m_next->setAttribute(Qt::WA_DeleteOnClose);
        m_nextWindows.append(m_next);
        return m_next.data();
    });
    // The notice is off unless a test wants it.
    SettingsStore::set("Ondrix", "Config", "NoMsg", "1");
}

void TstLogin::cleanup()
{
    // The polls go first, so none fires into a window deleted below.
    for (const QPointer<QTimer> &poll : m_polls)
        delete poll;
    m_polls.clear();
    delete m_login;
    // A test may log in more than once: every window opened goes.
    for (const QPointer<QWidget> &w : m_nextWindows)
        delete w;
    m_nextWindows.clear();
    // An empty factory is restored so no later test calls a lambda that captures this test object.
    FrmLogin::setNextWindowFactory({});
    DBTerminate();
    m_env.reset();
}

void TstLogin::addUser(int code, const QString &id, const QVariant &name, const QVariant &pwd)
{
    // A null QVariant of string type stores SQL NULL, which the tests keep apart from an empty
    // password.
    QVERIFY(ExecuteSQL("INSERT INTO local_user (code, loginid, local_name, loginpwd) VALUES (?, ?, ?, ?)",
                       {code, id, name, pwd})
                .ok);
}

FrmLogin *TstLogin::open()
{
    m_login = new FrmLogin;
    // Kept alive on close so a test can read loggedIn() and attempts() after the window hides,
    // while cleanup still deletes it through m_login.
    m_login->setAttribute(Qt::WA_DeleteOnClose, false);
    if (!QTest::qWaitForWindowExposed(m_login))
        qWarning("login window not exposed");
    return m_login;
}

void TstLogin::firstAccessHint_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("loggedIn");
    // The id box shows ADMIN and the password box the hint in normal echo; Enter on the hint logs
    // in only when the stored password is empty, not when it is NULL or no row exists.
    QTest::newRow("empty password logs in") << QVariant("") << true;
    QTest::newRow("no such user fails") << QVariant() << false; // no row at all
    QTest::newRow("Null password cannot log in") << QVariant(QMetaType(QMetaType::QString)) << false;
}

void TstLogin::firstAccessHint()
{
    QFETCH(QVariant, stored);
    QFETCH(bool, loggedIn);
    // The no-row case adds no user at all.
    if (QTest::currentDataTag() != QLatin1String("no such user fails"))
        addUser(1, "ADMIN", "관리자", stored);
    FrmLogin *w = open();
    QCOMPARE(w->txtUser->text(), QString("ADMIN"));
    QCOMPARE(w->txtPass->text(), QString("엔터를 치세요"));
    QCOMPARE(w->txtPass->echoMode(), QLineEdit::Normal);
    w->txtPass->setFocus();
    QTest::keyClick(w->txtPass, Qt::Key_Return);
    QCOMPARE(w->loggedIn(), loggedIn);
    QCOMPARE(m_nextShown, loggedIn ? 1 : 0);
    if (!loggedIn) {
        // A failure box ends with the hint about clearing the password box for a first access.
        QVERIFY(m_env->ui.lastBoxText().startsWith("유저명과 암호가 일치하지 않습니다.\r\n\r\n"));
        QVERIFY(m_env->ui.lastBoxText().endsWith("※최초 접속인 경우, 암호란을 비우고 엔터키를 치세요."));
    } else {
        QCOMPARE(gLoginID, QString("ADMIN"));
        QCOMPARE(gUserName, QString("관리자"));
        QCOMPARE(gUserName2, QString("관리자"));
    }
}

void TstLogin::loginAcceptsAnyCaseOfTheId()
{
    addUser(1, "Kim", "김", "s3cret");
    // The stored recent id is shown upper-cased, and with no hint showing the password box uses
    // password echo.
    SettingsStore::set("Ondrix", "Config", "RecentID", "kim");
    FrmLogin *w = open();
    QCOMPARE(w->txtUser->text(), QString("KIM"));
    QCOMPARE(w->txtPass->echoMode(), QLineEdit::Password);
    // Passwords compare exactly.
    type(w->txtPass, "S3CRET");
    QTest::keyClick(w->txtPass, Qt::Key_Return);
    QVERIFY(!w->loggedIn());
    w->txtPass->clear();
    type(w->txtPass, "s3cret");
    QTest::keyClick(w->txtPass, Qt::Key_Return);
    QVERIFY(w->loggedIn());
    QCOMPARE(gUserName, QString("김"));
}

void TstLogin::threeFailuresEndTheProgram()
{
    addUser(1, "ADMIN", "관리자", "right");
    FrmLogin *w = open();
    // An empty id counts no attempt.
    w->txtUser->clear();
    w->btnLogin->click();
    QCOMPARE(m_env->ui.lastBoxText(), QString("사용자 ID를 입력하세요."));
    QCOMPARE(w->attempts(), 0);
    type(w->txtUser, "admin");
    QCOMPARE(w->txtUser->text(), QString("ADMIN")); // typed letters go upper case
    // Each wrong password adds one attempt, and the third ends the program: the window hides and
    // no next window opens.
    for (int i = 1; i <= 3; ++i) {
        type(w->txtPass, "wrong");
        QTest::keyClick(w->txtPass, Qt::Key_Return);
        QCOMPARE(w->attempts(), i);
    }
    QCOMPARE(m_env->ui.lastBoxText(), QString("암호입력 제한 횟수를 초과하여, 프로그램이 종료됩니다."));
    QVERIFY(!w->isVisible());
    QCOMPARE(m_nextShown, 0);
    // DestroyApp closed the connection.
    DbError error;
    GetDBValue("SELECT 1", {}, &error);
    QCOMPARE(error.number, int(DbErrorNumber::NotConnected));
}

void TstLogin::recentIdOnlyAfterAnEditedLogin()
{
    addUser(1, "LEE", "이", "pw");
    addUser(1, "ADMIN", "관리자", "pw");
    {
        FrmLogin *w = open();
        // The id is typed, then selected and replaced by lower-case text, so the id box has been
        // edited; it still shows LEE.
        type(w->txtUser, "LEE");
        w->txtUser->selectAll();
        type(w->txtUser, "lee");
        type(w->txtPass, "bad");
        QTest::keyClick(w->txtPass, Qt::Key_Return);
        QCOMPARE(config("RecentID"), QString("<none>")); // a failed login stores nothing
        w->txtPass->clear();
        type(w->txtPass, "pw");
        QTest::keyClick(w->txtPass, Qt::Key_Return);
        QVERIFY(w->loggedIn());
        QCOMPARE(config("RecentID"), QString("LEE"));
    }
    delete m_login;
    DBConnect(m_env->path("DBS/dbMain.mdb"), TestDb::kPassword, false, false);
    SettingsStore::set("Ondrix", "Config", "RecentID", "ADMIN");
    FrmLogin *w = open();
    type(w->txtPass, "pw"); // id box never edited
    QTest::keyClick(w->txtPass, Qt::Key_Return);
    QVERIFY(w->loggedIn());
    QCOMPARE(config("RecentID"), QString("ADMIN"));
}

void TstLogin::loadHashesClearPasswords()
{
    // Four rows: a clear password, an empty one, NULL and a Hangul one; opening the window hashes
    // the two non-empty ones and leaves the empty and NULL values as they are.
    addUser(1, "A", "a", "clear1");
    addUser(1, "B", "b", "");
    addUser(1, "C", "c", QVariant(QMetaType(QMetaType::QString)));
    addUser(1, "D", "d", "비밀");
    open();
    Recordset rs;
    QCOMPARE(OpenRecordset(rs, "SELECT loginid, loginpwd FROM local_user ORDER BY loginid"), 4);
    QStringList seen;
    for (; !rs.isEof(); rs.moveNext()) {
        const QVariant v = rs.field(1);
        // Each value reads as Null, hash, or itself, and ORDER BY loginid lists them A, B, C, D.
        seen << (v.isNull() ? "Null" : LoginPassword::isHash(v.toString()) ? "hash" : v.toString());
    }
    QCOMPARE(seen, QStringList({"hash", "", "Null", "hash"}));
    // Ids match in any case and passwords exactly, so a trailing blank fails; NULL matches no
    // password, not even an empty one, yet IsEmptyPassword counts it as empty.
    QVERIFY(FrmLogin::CheckLoginUser("a", "clear1"));
    QVERIFY(FrmLogin::CheckLoginUser("D", "비밀"));
    QVERIFY(!FrmLogin::CheckLoginUser("D", "비밀 "));
    QVERIFY(!FrmLogin::CheckLoginUser("C", ""));
    QVERIFY(FrmLogin::IsEmptyPassword("c"));
    QVERIFY(!FrmLogin::IsEmptyPassword("A"));

    // Two rows of one id: either password admits.
    addUser(1, "A", "a2", LoginPassword::hash("other"));
    QVERIFY(FrmLogin::CheckLoginUser("A", "other"));
    QVERIFY(FrmLogin::CheckLoginUser("A", "clear1"));
}

void TstLogin::nullNameIsReported()
{
    // A NULL name still logs in and opens the next window, but reports error 94 and leaves the
    // user name globals as they were.
    addUser(1, "ADMIN", QVariant(QMetaType(QMetaType::QString)), "");
    gUserName = gUserName2 = "before";
    FrmLogin *w = open();
    QTest::keyClick(w->txtPass, Qt::Key_Return);
    QVERIFY(w->loggedIn());
    QCOMPARE(m_env->ui.lastBoxText(),
             QString("Error 94 (Invalid use of Null) in procedure GetLoginUserInfo of Module modMain"));
    QCOMPARE(gUserName, QString("before"));
    QCOMPARE(m_nextShown, 1);
}

void TstLogin::noticeShownUnlessTurnedOff_data()
{
    QTest::addColumn<QString>("noMsg");
    QTest::addColumn<bool>("shown");
    // Only 0 shows the notice; any other value skips it.
    QTest::newRow("0 shows") << "0" << true;
    QTest::newRow("1 skips") << "1" << false;
    QTest::newRow("other skips") << "x" << false;
}

void TstLogin::noticeShownUnlessTurnedOff()
{
    QFETCH(QString, noMsg);
    QFETCH(bool, shown);
    addUser(1, "ADMIN", "관리자", "");
    SettingsStore::set("Ondrix", "Config", "NoMsg", noMsg);
    FrmLogin *w = open();
    bool seen = false;
    whenModal([&](QWidget *modal) {
        auto *notice = qobject_cast<frmIntroMsg *>(modal);
        if (!notice)
            return;
        seen = true;
        QCOMPARE(notice->windowTitle(), QString("안내 메시지"));
        notice->Check1->click(); // "더이상 보지않기" closes at once
    });
    QTest::keyClick(w->txtPass, Qt::Key_Return);
    QCOMPARE(seen, shown);
    QCOMPARE(m_nextShown, 1);
    // Ticking the box in the notice stored 1; when the notice was skipped, the value is left as
    // the row set it.
    QCOMPARE(config("NoMsg"), shown ? QString("1") : noMsg);
}

void TstLogin::noticeClosesWithItsKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("onButton"); // the focus on 닫기(&C), else where the notice puts it
    QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier) << false;
    // Keypad Enter carries KeypadModifier, as a real keypad key does.
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << false;
    QTest::newRow("Enter on the button") << int(Qt::Key_Return) << int(Qt::NoModifier) << true;
    QTest::newRow("Alt+C") << int(Qt::Key_C) << int(Qt::AltModifier) << false;
    QTest::newRow("Esc") << int(Qt::Key_Escape) << int(Qt::NoModifier) << false;
}

void TstLogin::noticeClosesWithItsKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, onButton);
    addUser(1, "ADMIN", "관리자", "");
    SettingsStore::set("Ondrix", "Config", "NoMsg", "0");
    FrmLogin *w = open();
    bool seen = false, closed = false;
    whenModal([&](QWidget *modal) {
        auto *notice = qobject_cast<frmIntroMsg *>(modal);
        if (!notice)
            return;
        seen = true;
        // Keys go where the user's would: the notice active, its shortcuts live. (Waiting for
        // the window to be active is not enough: it counts as active while its owner is.)
        notice->activateWindow();
        QTRY_VERIFY(QApplication::activeWindow() == notice);
        if (onButton)
            notice->btnClose->setFocus();
        QWidget *target = QApplication::focusWidget();
        // The key goes to the focused widget when it belongs to the notice, else to the notice
        // itself.
        QTest::keyClick(target && target->window() == notice ? target : notice, Qt::Key(key),
                        Qt::KeyboardModifiers(modifiers));
        // A mnemonic clicks the button as an animated click, a moment later.
        for (int i = 0; i < 200 && notice->isVisible(); ++i)
            QTest::qWait(10);
        // The loop above waits up to 200 times 10 ms, about two seconds, before the notice counts
        // as still open.
        closed = !notice->isVisible();
        if (!closed)
            notice->reject(); // the login must not wait for ever
    });
    QTest::keyClick(w->txtPass, Qt::Key_Return);
    QVERIFY(seen);
    QVERIFY(closed);
    QCOMPARE(m_nextShown, 1);
    QCOMPARE(config("NoMsg"), QString("0")); // closing is not turning it off
}

void TstLogin::escAsksBeforeEnding()
{
    addUser(1, "ADMIN", "관리자", "pw");
    FrmLogin *w = open();
    // The first Esc is answered No and the window stays; the second, pressed on the checkbox, is
    // answered Yes and ends without a login. The question's default button is Yes.
    m_env->ui.boxAnswers.enqueue(MsgButton::No);
    QTest::keyClick(w->txtUser, Qt::Key_Escape);
    QCOMPARE(m_env->ui.lastBoxText(), QString("프로그램을 종료하시겠습니까?"));
    QCOMPARE(m_env->ui.boxes.last().request.defaultButton, MsgButton::Yes);
    QVERIFY(w->isVisible());
    m_env->ui.boxAnswers.enqueue(MsgButton::Yes);
    QTest::keyClick(w->chkSavePwd, Qt::Key_Escape);
    QVERIFY(!w->isVisible());
    QCOMPARE(m_nextShown, 0);
}

void TstLogin::failedQueryCountsAsFailure()
{
    addUser(1, "ADMIN", "관리자", "pw");
    FrmLogin *w = open();
    DBTerminate(); // the connection is gone
    type(w->txtPass, "pw");
    QTest::keyClick(w->txtPass, Qt::Key_Return);
    QVERIFY(!w->loggedIn());
    QCOMPARE(w->attempts(), 1);
    QCOMPARE(m_env->ui.boxes.size(), 2); // the query's error, then the failure box
    QVERIFY(m_env->ui.boxes.first().request.text.startsWith("Data Base MDB가 선언되지 않았습니다."));
}

void TstLogin::rememberedPassword()
{
    // The same test runs with a keyring and without one; only what is stored and what is said
    // differ.
    const bool keyring = qEnvironmentVariableIntValue("ONDRIX_TEST_KEYRING") == 1;
    addUser(1, "ADMIN", "관리자", "암호pw");
    // A value that is no Base64 is no remembered password.
    SettingsStore::set("Ondrix", "Config", "SavePWD", "1");
    SettingsStore::set("Ondrix", "Config", "passwd", "#no base64#");
    {
        FrmLogin *w = open();
        // SavePWD is read as ticked, but nothing is filled from the bad value.
        QVERIFY(w->chkSavePwd->isChecked());
        QCOMPARE(w->txtPass->text(), QString());
        type(w->txtPass, "암호pw");
        m_env->ui.clear();
        // Unticking clears the stored value at once; ticking again stores the typed password if it
        // can be sealed.
        w->chkSavePwd->click(); // untick
        QCOMPARE(config("SavePWD"), QString("0"));
        QCOMPARE(config("passwd"), QString(""));
        w->chkSavePwd->click(); // tick: stored at once
        QCOMPARE(config("SavePWD"), QString("1"));
        // With a keyring the sealed value reads back as the password; without one nothing is
        // stored, and a box says so without repeating the password.
        if (keyring) {
            QVERIFY(m_env->ui.boxes.isEmpty());
            QVERIFY(!config("passwd").isEmpty());
            QCOMPARE(LoginPassword::rememberedPassword(config("passwd")), QString("암호pw"));
        } else {
            QCOMPARE(config("passwd"), QString(""));
            QVERIFY(m_env->ui.lastBoxText().startsWith("이 컴퓨터에서는 암호를 저장할 수 없습니다."));
            QVERIFY(!m_env->ui.lastBoxText().contains("암호pw"));
        }
        QTest::keyClick(w->txtPass, Qt::Key_Return);
        QVERIFY(w->loggedIn());
    }
    // Neither the password nor its Base64 is in any settings file.
    for (const QFileInfo &f : QDir(m_env->settingsRoot()).entryInfoList(QDir::Files)) {
        QFile file(f.filePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray all = file.readAll();
        QVERIFY(!all.contains(QString("암호pw").toUtf8()));
        QVERIFY(!all.contains(QString("암호pw").toUtf8().toBase64()));
    }
    delete m_login;
    QVERIFY(DBConnect(m_env->path("DBS/dbMain.mdb"), TestDb::kPassword, false, false));
    FrmLogin *w = open();
    // A second window fills the password only when it was stored.
    QCOMPARE(w->txtPass->text(), keyring ? QString("암호pw") : QString());
    // The tick while the first-access hint shows stores "", not the hint.
    if (keyring) {
        // An empty stored password brings the hint back; unticking and ticking then store an empty
        // value, not the hint text.
        ExecuteSQL("UPDATE local_user SET loginpwd = ''");
        delete m_login;
        w = open();
        QCOMPARE(w->txtPass->text(), QString("엔터를 치세요"));
        w->chkSavePwd->click();
        w->chkSavePwd->click();
        QCOMPARE(config("passwd"), QString(""));
    }
}

void TstLogin::rememberedPasswordKeepsEveryCharacter()
{
    if (qEnvironmentVariableIntValue("ONDRIX_TEST_KEYRING") != 1)
        QSKIP("needs a Secret Service (runs as tst_login_keyring)");
    // "ä" and the emoji are in no Korean code page.
    const QString password = QString::fromUtf8("pwä😀 가\\");
    addUser(1, "ADMIN", "관리자", password);
    {
        FrmLogin *w = open();
        // type commits the non-ASCII characters through the input method, the emoji as one
        // surrogate pair, so the field holds the exact string.
        type(w->txtPass, password);
        QCOMPARE(w->txtPass->text(), password);
        w->chkSavePwd->click();
        QCOMPARE(LoginPassword::rememberedPassword(config("passwd")), password);
        QTest::keyClick(w->txtPass, Qt::Key_Return);
        QVERIFY(w->loggedIn());
    }
    delete m_login;
    QVERIFY(DBConnect(m_env->path("DBS/dbMain.mdb"), TestDb::kPassword, false, false));
    FrmLogin *w = open();
    QCOMPARE(w->txtPass->text(), password);
    QTest::keyClick(w->txtPass, Qt::Key_Return);
    QVERIFY(w->loggedIn());
    // One attempt: the filled password logged in the first time.
    QCOMPARE(w->attempts(), 1);

    // Earlier builds sealed a password's CP949 bytes; it still reads back whole.
    const QString hangul = QStringLiteral("옛암호pw");
    const std::optional<QByteArray> earlier = UserProtect::protect(Cp949::encode(hangul));
    QVERIFY(earlier);
    QCOMPARE(LoginPassword::rememberedPassword(Base64Encode(*earlier)), hangul);
}

void TstLogin::earlierPlainFormIsSealedAgain()
{
    const bool keyring = qEnvironmentVariableIntValue("ONDRIX_TEST_KEYRING") == 1;
    const QString password = QStringLiteral("옛암호pw");
    // plain is the earlier unsealed form, the Base64 of the password's CP949 bytes.
    const QString plain = QString::fromLatin1(Cp949::encode(password).toBase64());
    addUser(1, "ADMIN", "관리자", password);
    SettingsStore::set("Ondrix", "Config", "SavePWD", "1");
    SettingsStore::set("Ondrix", "Config", "passwd", plain);
    // True while any settings file still holds the plain value byte for byte.
    const auto settingsHoldPlain = [&] {
        for (const QFileInfo &f : QDir(m_env->settingsRoot()).entryInfoList(QDir::Files)) {
            QFile file(f.filePath());
            if (file.open(QIODevice::ReadOnly) && file.readAll().contains(plain.toLatin1()))
                return true;
        }
        return false;
    };
    {
        FrmLogin *w = open();
        QCOMPARE(w->txtPass->text(), password); // read this once in any case
        QVERIFY(!settingsHoldPlain());
        // With a keyring the plain value is replaced by a sealed one that reads back the same;
        // without one it is cleared and a single box says it cannot be stored.
        if (keyring) {
            QVERIFY(m_env->ui.boxes.isEmpty());
            QVERIFY(!LoginPassword::isPlainForm(config("passwd")));
            QCOMPARE(LoginPassword::rememberedPassword(config("passwd")), password);
        } else {
            QCOMPARE(config("passwd"), QString(""));
            QCOMPARE(m_env->ui.boxes.size(), 1);
            QVERIFY(m_env->ui.lastBoxText().startsWith("이 컴퓨터에서는 암호를 저장할 수 없습니다."));
        }
        // SavePWD stays ticked in both cases.
        QCOMPARE(config("SavePWD"), QString("1"));
        QTest::keyClick(w->txtPass, Qt::Key_Return);
        QVERIFY(w->loggedIn());
    }
    delete m_login;
    m_env->ui.clear();
    QVERIFY(DBConnect(m_env->path("DBS/dbMain.mdb"), TestDb::kPassword, false, false));
    {
        FrmLogin *w = open();
        QCOMPARE(w->txtPass->text(), keyring ? password : QString());
        QVERIFY(m_env->ui.boxes.isEmpty()); // said once
    }
    delete m_login;

    // Not to be remembered: the plain value just goes.
    SettingsStore::set("Ondrix", "Config", "SavePWD", "0");
    SettingsStore::set("Ondrix", "Config", "passwd", plain);
    FrmLogin *w = open();
    QCOMPARE(w->txtPass->text(), QString());
    QCOMPARE(config("passwd"), QString(""));
    QVERIFY(m_env->ui.boxes.isEmpty());
}

void TstLogin::earlierBuildsSealedPasswords_data()
{
    QTest::addColumn<QString>("password");
    // How the value was sealed: "cp949" and "utf8" without a mark (earlier builds), "now" as
    // this build seals it.
    QTest::addColumn<QString>("sealedAs");
    QTest::addColumn<bool>("filled"); // else the value goes and the password is asked for
    // CP949 C3 BB is also UTF-8 "û": "청1234" could come back "û1234".
    QTest::newRow("CP949 that reads as UTF-8") << "청1234"
                                               << "cp949" << false;
    QTest::newRow("CP949 only") << "옛암호pw"
                                << "cp949" << true;
    // UTF-8 EA B0 81 ED 95 98 is also CP949, as other Hangul.
    QTest::newRow("UTF-8 that reads as CP949") << "각하pw"
                                               << "utf8" << false;
    QTest::newRow("UTF-8 only") << "암호pw"
                                << "utf8" << true;
    QTest::newRow("ASCII reads the same both ways") << "pw1234"
                                                    << "cp949" << true;
    QTest::newRow("this build's form") << "각하pw"
                                       << "now" << true;
    QTest::newRow("this build's form, CP949 look-alike") << "청1234"
                                                         << "now" << true;
}

void TstLogin::earlierBuildsSealedPasswords()
{
    if (qEnvironmentVariableIntValue("ONDRIX_TEST_KEYRING") != 1)
        QSKIP("needs a Secret Service (runs as tst_login_keyring)");
    QFETCH(QString, password);
    QFETCH(QString, sealedAs);
    QFETCH(bool, filled);
    QString stored;
    if (sealedAs == "now") {
        // storedForm gives the current sealed form; the other rows seal raw CP949 or UTF-8 bytes
        // and Base64 them.
        stored = LoginPassword::storedForm(password);
    } else {
        const std::optional<QByteArray> sealed =
            UserProtect::protect(sealedAs == "cp949" ? Cp949::encode(password) : password.toUtf8());
        QVERIFY(sealed);
        stored = Base64Encode(*sealed);
    }
    QVERIFY(!stored.isEmpty());
    addUser(1, "ADMIN", "관리자", password);
    SettingsStore::set("Ondrix", "Config", "SavePWD", "1");
    SettingsStore::set("Ondrix", "Config", "passwd", stored);
    {
        FrmLogin *w = open();
        // A readable value fills the box, stays as stored and logs in on the first attempt; an
        // ambiguous one is cleared with a single box, and SavePWD stays ticked.
        QCOMPARE(w->txtPass->text(), filled ? password : QString());
        if (filled) {
            QVERIFY(m_env->ui.boxes.isEmpty());
            QCOMPARE(config("passwd"), stored);
            QTest::keyClick(w->txtPass, Qt::Key_Return);
            QVERIFY(w->loggedIn());
            QCOMPARE(w->attempts(), 1);
            // The filled case ends here, and cleanup deletes the window.
            return;
        }
        QCOMPARE(m_env->ui.boxes.size(), 1);
        QCOMPARE(m_env->ui.lastBoxText(),
                 QString("저장된 암호를 읽을 수 없어 지웠습니다.\r\n암호를 다시 입력하세요."));
        QCOMPARE(config("passwd"), QString(""));
        QCOMPARE(config("SavePWD"), QString("1"));
        // Typed again, it is remembered in this build's form.
        type(w->txtPass, password);
        QTest::keyClick(w->txtPass, Qt::Key_Return);
        QVERIFY(w->loggedIn());
        QCOMPARE(w->attempts(), 1);
    }
    // Reopening fills the retyped password from the new form, and no further box appears.
    delete m_login;
    m_env->ui.clear();
    QVERIFY(DBConnect(m_env->path("DBS/dbMain.mdb"), TestDb::kPassword, false, false));
    FrmLogin *w = open();
    QCOMPARE(w->txtPass->text(), password);
    QVERIFY(m_env->ui.boxes.isEmpty()); // said once
}

void TstLogin::clearPasswordThatLooksLikeAHash_data()
{
    QTest::addColumn<QString>("clear");
    // Values that begin like a hash but are not one are clear passwords, and each must log in as
    // typed.
    QTest::newRow("prefix only") << "$argon2id$";
    QTest::newRow("prefix and a word") << "$argon2id$secret";
    const QString real = LoginPassword::hash("x");
    QTest::newRow("a hash with more after it") << real + "$x";
    QTest::newRow("a hash with a blank after it") << real + " ";
    // real.left(real.lastIndexOf('$')) drops the last $-separated part of a real hash.
    QTest::newRow("a hash cut short") << real.left(real.lastIndexOf('$'));
}

void TstLogin::clearPasswordThatLooksLikeAHash()
{
    QFETCH(QString, clear);
    QVERIFY(!LoginPassword::isHash(clear));
    addUser(1, "ADMIN", "관리자", clear);
    FrmLogin *w = open();
    type(w->txtPass, clear);
    QTest::keyClick(w->txtPass, Qt::Key_Return);
    QVERIFY(w->loggedIn());
    // The load rewrote it as a hash of itself.
    const QString stored = GetDBValue("SELECT loginpwd FROM local_user").toString();
    QVERIFY(stored != clear);
    QVERIFY(LoginPassword::isHash(stored));
    QVERIFY(LoginPassword::matches(stored, clear));
}

void TstLogin::hashedPasswordsNeedNoWrite()
{
    addUser(1, "ADMIN", "관리자", LoginPassword::hash("pw"));
    // Another program holds the write lock: a login with nothing to rewrite must not wait on it.
    DbConnection other;
    // open and execute return a value that is empty on success, hence the negations; BEGIN
    // IMMEDIATE then holds the database's write lock.
    QVERIFY(!other.open(m_env->path("DBS/dbMain.mdb"), TestDb::kPassword, false, "local_user"));
    QVERIFY(!other.execute("BEGIN IMMEDIATE", {}));
    // Every password is already a hash, so there is nothing to rewrite, and the call returns true
    // while the lock is held.
    QVERIFY(LoginPassword::hashClearPasswords());
    // ROLLBACK releases the lock before the other connection goes out of scope.
    QVERIFY(!other.execute("ROLLBACK", {}));
}

void TstLogin::grabWindows()
{
    if (!shotsWanted())
        QSKIP("ONDRIX_SHOT_DIR not set");
    QFile::copy(TestEnv::programDir() + "/Image/loginbg.jpg", m_env->path("Image/loginbg.jpg"));
    QDir(m_env->home()).mkpath("Image");
    QFile::copy(TestEnv::programDir() + "/Image/loginbg.jpg", m_env->path("Image/loginbg.jpg"));
    addUser(1, "ADMIN", "관리자", "");
    FrmLogin *w = open();
    QVERIFY(saveShot(w, "FrmLogin.png"));
    // The notice is shown on its own, outside a login, so it can be grabbed.
    frmIntroMsg notice;
    notice.show();
    QVERIFY(QTest::qWaitForWindowExposed(&notice));
    QVERIFY(saveShot(&notice, "frmIntroMsg.png"));
}

QTEST_MAIN(TstLogin)
#include "tst_login.moc"
