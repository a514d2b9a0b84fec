/*
 * Runs the login window. The constructor builds the controls at twip positions, routes their keys
 * and focus through eventFilter, fills in the last id and any remembered password from the Config
 * settings, and shows itself. TryLogin checks the pair against local_user, counting attempts. A
 * success or a third failure closes the window, and closeEvent then runs unload, which either ends
 * the program or records the login, shows the notice and opens the next window. m_hint,
 * m_passwordTyped and m_idChanged are set by the focus and change handlers, and they decide what a
 * login writes back to the settings.
 */
#include "frmlogin.h"

#include "chameleonbutton.h"
#include "formhelpers.h"
#include "frmintromsg.h"
#include "globals.h"
#include "keycodes.h"
#include "loginpassword.h"
#include "modcompileenv.h"
#include "moddb.h"
#include "modmain.h"
#include "msgbox.h"
#include "owneddialog.h"
#include "settingsstore.h"
#include "units.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QThread>

namespace {

const QString kConfig = QStringLiteral("Config");
const QString kHint = QStringLiteral("엔터를 치세요");

// Set through setNextWindowFactory; while it is empty, unload opens NewMainWindow.
FrmLogin::NextWindowFactory g_nextWindow;

// Reads a key from the program's Config section, returning defaultValue when the key is absent.
QString setting(const QString &key, const QString &defaultValue = QString())
{
    return SettingsStore::get(gAppName, kConfig, key, defaultValue);
}

void store(const QString &key, const QString &value)
{
    // A failed write is only reported to the user; the caller carries on.
    if (!SettingsStore::set(gAppName, kConfig, key, value))
        MsgBoxSettingsNotSaved();
}

// The login button's picture: a door arrow over the word.
QIcon loginPicture()
{
    // 44 by 40 pixels, the same icon size that the constructor gives the button.
    QPixmap pm(44, 40);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x2E, 0x6E, 0x9E), 2));
    p.setBrush(QColor(0xD6, 0xE8, 0xF5));
    p.drawRoundedRect(QRectF(12, 2, 20, 20), 3, 3);
    p.setBrush(QColor(0x2E, 0x6E, 0x9E));
    // Seven points: a shaft from the left and a head pointing right into the door.
    const QPointF arrow[] = {{6, 9}, {17, 9}, {17, 5}, {25, 12}, {17, 19}, {17, 15}, {6, 15}};
    p.drawPolygon(arrow, 7);
    QFont f(QStringLiteral("굴림"));
    f.setPixelSize(11);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(0x1F, 0x4E, 0x79));
    p.drawText(QRect(0, 24, 44, 16), Qt::AlignCenter, QStringLiteral("로그인"));
    return QIcon(pm);
}

} // namespace

void FrmLogin::setNextWindowFactory(NextWindowFactory factory)
{
    g_nextWindow = std::move(factory);
}

FrmLogin::FrmLogin(QWidget *parent) : QWidget(parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("FrmLogin"));
    // A fixed-size dialog with a title and a close button only, without minimise or maximise.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    // Closing deletes the window, after closeEvent has run unload.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(Units::twipsSize(DesignWidth, DesignHeight));

    QFont boxFont(QStringLiteral("굴림"));
    boxFont.setPointSizeF(9.75);
    boxFont.setBold(true);
    QPalette boxPalette;
    boxPalette.setColor(QPalette::Base, Units::bgrColor(0xEEFFEE));

    txtUser = new QLineEdit(this);
    txtUser->setObjectName(QStringLiteral("txtUser"));
    txtUser->setGeometry(Units::twipsRect(1650, 420, 1710, 330));
    txtPass = new QLineEdit(this);
    txtPass->setObjectName(QStringLiteral("txtPass"));
    txtPass->setGeometry(Units::twipsRect(1650, 840, 1710, 330));
    txtPass->setEchoMode(QLineEdit::Password);
    for (QLineEdit *e : {txtUser, txtPass}) {
        e->setFont(boxFont);
        e->setPalette(boxPalette);
        // The window filters both boxes, the check box and the button, so eventFilter sees their
        // keys and focus changes first.
        e->installEventFilter(this);
    }
    chkSavePwd = new QCheckBox(QStringLiteral("저장"), this);
    chkSavePwd->setObjectName(QStringLiteral("chkSavePwd"));
    chkSavePwd->setGeometry(Units::twipsRect(3480, 1275, 900, 270));
    chkSavePwd->setAutoFillBackground(true);
    QPalette white = chkSavePwd->palette();
    white.setColor(QPalette::Window, Qt::white);
    chkSavePwd->setPalette(white);
    chkSavePwd->installEventFilter(this);
    btnLogin = new ChameleonButton(this);
    btnLogin->setObjectName(QStringLiteral("btnLogin"));
    btnLogin->setGeometry(Units::twipsRect(3480, 420, 1680, 750));
    btnLogin->setIcon(loginPicture());
    btnLogin->setIconSize(QSize(44, 40));
    btnLogin->installEventFilter(this);
    setTabOrder(txtUser, txtPass);
    setTabOrder(txtPass, chkSavePwd);
    setTabOrder(chkSavePwd, btnLogin);

    // Load.
    setWindowTitle(gAppName + QStringLiteral(" 로그인"));
    LoadLoginBG(this);
    // The login compares hashes only; a database that still holds clear passwords is
    // rewritten once here (rows that cannot be written keep comparing as text).
    LoginPassword::hashClearPasswords();

    // SavePWD defaults to "0": the box is ticked only when a non-zero value was stored.
    chkSavePwd->setChecked(setting(QStringLiteral("SavePWD"), QStringLiteral("0")).toInt() != 0);
    QString id = setting(QStringLiteral("RecentID"));
    if (id.isEmpty())
        id = QStringLiteral("ADMIN");
    // Upper-cased, as eventFilter also does with letters typed into this box.
    txtUser->setText(id.toUpper());
    const QString stored = setting(QStringLiteral("passwd"));
    bool unreadable = false;
    // A user with an empty password gets the clear hint in place of a password; otherwise the
    // remembered password is filled in only when saving is ticked, and rememberedPassword reports
    // through unreadable when it cannot read the stored form.
    if (IsEmptyPassword(txtUser->text())) {
        showHint(true);
    } else if (chkSavePwd->isChecked() && !stored.isEmpty()) {
        txtPass->setText(LoginPassword::rememberedPassword(stored, &unreadable));
    }

    // Connected after the boxes are filled, and the handlers also check isVisible, so text set
    // during loading never counts as typed by the user.
    connect(txtUser, &QLineEdit::textChanged, this, &FrmLogin::txtUser_Change);
    connect(txtPass, &QLineEdit::textChanged, this, &FrmLogin::txtPass_Change);
    // textEdited fires only for user edits, never for setText.
    connect(txtPass, &QLineEdit::textEdited, this, [this] {
        // Typing over the hint: from here on the box hides what is typed.
        if (m_hint)
            showHint(false);
    });
    connect(chkSavePwd, &QCheckBox::clicked, this, &FrmLogin::chkSavePwd_Click);
    connect(btnLogin, &QPushButton::clicked, this, &FrmLogin::TryLogin);

    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // From here isVisible is true, so the change handlers and chkSavePwd_Click start to act.
    show();

    // The earlier plain form leaves the password readable in the settings: it is sealed again
    // when it is to be remembered, and the plain value goes in any case.
    if (LoginPassword::isPlainForm(stored))
        rememberPassword(chkSavePwd->isChecked() ? LoginPassword::rememberedPassword(stored) : QString());
    // A password that might come back changed is never filled in: it goes, and is asked for
    // (once, since it is gone); the next login with it typed remembers it again.
    if (unreadable) {
        rememberPassword(QString());
        MsgBoxInfo(QStringLiteral("저장된 암호를 읽을 수 없어 지웠습니다.\r\n암호를 다시 입력하세요."),
                   gAppName);
    }
}

FrmLogin::~FrmLogin() = default;

void FrmLogin::showHint(bool on)
{
    m_hint = on;
    // Blocked so that putting the hint in does not reach txtPass_Change and mark the password as
    // typed; turning the hint off leaves the text as it is.
    const QSignalBlocker block(txtPass);
    txtPass->setEchoMode(on ? QLineEdit::Normal : QLineEdit::Password);
    if (on)
        txtPass->setText(kHint);
}

bool FrmLogin::CheckLoginUser(const QString &id, const QString &password)
{
    // The id column compares without regard to case; the passwords are compared here, since
    // they are stored as salted hashes.
    Recordset rs;
    // A failed query counts as no match.
    if (OpenRecordset(rs, QStringLiteral("SELECT loginpwd FROM local_user WHERE loginid = ?"), {id}) < 0)
        return false;
    bool found = false;
    // Stops at the first row whose stored value matches; several rows whose ids differ only in
    // case may come back.
    for (; !rs.isEof() && !found; rs.moveNext())
        found = LoginPassword::matches(rs.field(0), password);
    CloseRecordset(rs);
    return found;
}

bool FrmLogin::IsEmptyPassword(const QString &id)
{
    Recordset rs;
    // A failed query returns false, so the constructor shows no hint.
    if (OpenRecordset(rs, QStringLiteral("SELECT loginpwd FROM local_user WHERE loginid = ?"), {id}) < 0)
        return false;
    const bool empty = rs.isEof() || NullToStr(rs.field(0)).isEmpty();
    CloseRecordset(rs);
    return empty;
}

void FrmLogin::TryLogin()
{
    // A blank id is refused without counting as an attempt.
    if (txtUser->text().trimmed().isEmpty()) {
        MsgBoxInfo(QStringLiteral("사용자 ID를 입력하세요."), gAppName);
        txtUser->setFocus();
        return;
    }
    ++m_attempts;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // While the hint shows, the login uses an empty password, so pressing Enter on the hint admits
    // a user whose password is empty.
    const QString password = m_hint ? QString() : txtPass->text();
    m_loggedIn = CheckLoginUser(txtUser->text(), password);
    QApplication::restoreOverrideCursor();

    if (m_loggedIn) {
        // The id is written only when a focus change saw it differ from the text it had on
        // entering the box.
        if (m_idChanged)
            store(QStringLiteral("RecentID"), txtUser->text());
        // Rewritten only when saving is ticked and the password was edited since the box last
        // gained focus, so a remembered password that is reused is not sealed again.
        if (chkSavePwd->isChecked() && m_passwordTyped)
            rememberPassword(txtPass->text());
    } else if (m_attempts >= 3) {
        MsgBoxInfo(QStringLiteral("암호입력 제한 횟수를 초과하여, 프로그램이 종료됩니다."), gAppName);
    } else {
        MsgBoxInfo(QStringLiteral("유저명과 암호가 일치하지 않습니다.\r\n\r\n존재하지 않는 유저명이거나,\r\n"
                                  "암호가 잘못 입력되었습니다.\r\n\r\n"
                                  "※최초 접속인 경우, 암호란을 비우고 엔터키를 치세요."),
                   gAppName);
        txtPass->setFocus();
    }
    if (m_loggedIn || m_attempts >= 3)
        close();
}

void FrmLogin::rememberPassword(const QString &text)
{
    // An empty text clears the setting instead of sealing an empty password.
    if (text.isEmpty()) {
        store(QStringLiteral("passwd"), QString());
        return;
    }
    QString why;
    const QString sealed = LoginPassword::storedForm(text, &why);
    // When sealing fails, storedForm gives "", and that empty value is still written, so no older
    // password stays behind.
    store(QStringLiteral("passwd"), sealed);
    if (sealed.isEmpty())
        MsgBoxWarn(QStringLiteral("이 컴퓨터에서는 암호를 저장할 수 없습니다.\r\n"
                                  "암호를 보관할 사용자 키 저장소(Secret Service)를 쓸 수 없습니다.\r\n(") +
                   why + QLatin1Char(')'));
}

void FrmLogin::chkSavePwd_Click()
{
    // Ignores clicks before the window is shown.
    if (!isVisible())
        return;
    const bool ticked = chkSavePwd->isChecked();
    store(QStringLiteral("SavePWD"), ticked ? QStringLiteral("1") : QStringLiteral("0"));
    // The hint is no password.
    rememberPassword(ticked && !m_hint ? txtPass->text() : QString());
}

void FrmLogin::txtUser_Change()
{
    // Changing the id while the hint shows removes the hint and empties the box; txtPass_Change
    // then marks it as typed, so a login clears any remembered password.
    if (isVisible() && m_hint) {
        showHint(false);
        txtPass->clear();
        txtPass_Change();
    }
}

void FrmLogin::txtPass_Change()
{
    if (isVisible())
        m_passwordTyped = true;
}

bool FrmLogin::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // The window sees the keys first: Esc works from every control.
        if (key->key() == Qt::Key_Escape) {
            if (MsgBoxYesNo(QStringLiteral("프로그램을 종료하시겠습니까?"), QString(), true) ==
                MsgButton::Yes)
                close();
            // The key is consumed whichever answer is given, so Esc never reaches the control.
            return true;
        }
        if (watched == txtUser) {
            const int code = KeyCodes::keyCode(key);
            // These three codes without Alt go to EnterToTab and are consumed.
            if ((code == 13 || code == 38 || code == 40) && !(key->modifiers() & Qt::AltModifier)) {
                EnterToTab(code);
                return true;
            }
            const QString typed = key->text();
            // A typed letter that has an upper-case form is inserted upper-cased instead; with
            // Ctrl or Alt held, the key is left alone so that shortcuts still work.
            if (!typed.isEmpty() && typed != typed.toUpper() &&
                !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
                txtUser->insert(typed.toUpper());
                return true;
            }
        } else if (watched == txtPass && KeyCodes::keyCode(key) == 13) {
            TryLogin();
            return true;
        }
    } else if (event->type() == QEvent::FocusIn) {
        if (watched == txtUser) {
            // The id on entering the box is kept so that leaving it can tell whether the user
            // changed it.
            m_userTag = txtUser->text();
            SelectAllText();
        } else if (watched == txtPass) {
            SelectAllText();
            // Each time the box gains focus, typing must happen again before TryLogin will
            // remember the password.
            m_passwordTyped = false;
        }
    } else if (event->type() == QEvent::FocusOut && watched == txtUser) {
        if (txtUser->text() != m_userTag)
            m_idChanged = true;
    }
    return QWidget::eventFilter(watched, event);
}

void FrmLogin::closeEvent(QCloseEvent *event)
{
    // The close is always accepted; unload decides what follows.
    event->accept();
    unload();
}

void FrmLogin::unload()
{
    // Runs only once, even if the window is closed again.
    if (m_unloaded)
        return;
    m_unloaded = true;
    // Without a login the application is torn down and nothing further opens.
    if (!m_loggedIn) {
        DestroyApp();
        // The program ends with its event loop (exit() with no loop running would only
        // make the next modal window return at once).
        if (QThread::currentThread()->loopLevel() > 0)
            QCoreApplication::exit(0);
        return;
    }
    gLoginID = txtUser->text();
    GetLoginUserInfo(gLoginID);
    // NoMsg defaults to "0", which shows the start-up notice.
    if (setting(QStringLiteral("NoMsg"), QStringLiteral("0")) == QLatin1String("0")) {
        // Ends with the login window; nothing below touches it.
        OwnedDialog<frmIntroMsg> notice(this);
        notice.exec();
    }
    // When the factory gives no window, nothing is shown.
    QWidget *next = g_nextWindow ? g_nextWindow() : NewMainWindow();
    if (next)
        next->show();
}

void GetLoginUserInfo(const QString &loginId)
{
    Recordset rs;
    // Only rows with code 1 count; when there is no row, or the query fails, gUserName and
    // gUserName2 keep their values.
    if (OpenRecordset(rs,
                      QStringLiteral("SELECT loginid, local_name, loginpwd FROM local_user "
                                     "WHERE code = 1 AND loginid = ?"),
                      {loginId}) < 0)
        return;
    if (!rs.isEof()) {
        const QVariant name = rs.field(1);
        // A Null name is reported as error 94 and leaves both globals unchanged.
        if (name.isNull() || !name.isValid()) {
            MsgBoxProcError(94, QStringLiteral("Invalid use of Null"), QStringLiteral("GetLoginUserInfo"),
                            QStringLiteral("modMain"));
        } else {
            gUserName = name.toString();
            gUserName2 = gUserName;
        }
    }
    CloseRecordset(rs);
}
