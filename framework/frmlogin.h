#pragma once

#include <QWidget>
#include <functional>

class ChameleonButton;
class QCheckBox;
class QLineEdit;

// The login window: admits one of the users of table local_user. A successful login shows the
// start-up notice (unless turned off) and the main window; anything else ends the program.
class FrmLogin : public QWidget
{
    Q_OBJECT
public:
    // Design size, twips.
    static constexpr int DesignWidth = 5340;
    static constexpr int DesignHeight = 1740;

    // Makes the window that a successful login shows (the program's main window unless set).
    using NextWindowFactory = std::function<QWidget *()>;
    static void setNextWindowFactory(NextWindowFactory factory);

    // Loads the window and shows it, modeless.
    explicit FrmLogin(QWidget *parent = nullptr);
    ~FrmLogin() override;

    // True when local_user holds the id (any case) with that password.
    static bool CheckLoginUser(const QString &id, const QString &password);
    // True when the id's stored password is empty or Null, or no row has that id.
    static bool IsEmptyPassword(const QString &id);

    bool loggedIn() const { return m_loggedIn; }
    int attempts() const { return m_attempts; }

    QLineEdit *txtUser = nullptr;
    QLineEdit *txtPass = nullptr;
    QCheckBox *chkSavePwd = nullptr;
    ChameleonButton *btnLogin = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void TryLogin();
    void chkSavePwd_Click();
    void txtUser_Change();
    void txtPass_Change();
    void showHint(bool on);
    // "passwd" := the stored form of text ("" for none); says so when it cannot be sealed.
    void rememberPassword(const QString &text);
    void unload();

    int m_attempts = 0;
    bool m_loggedIn = false;
    bool m_idChanged = false;
    bool m_passwordTyped = false;
    bool m_hint = false; // the password box shows "엔터를 치세요" in clear
    bool m_unloaded = false;
    QString m_userTag;
};

// Fills gUserName and gUserName2 with the local_name of the login id (rows with code 1).
void GetLoginUserInfo(const QString &loginId);
