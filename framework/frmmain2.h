#pragma once

#include <QMainWindow>

class QLabel;
class QMdiArea;
class QMenu;
class QTimer;
class QToolBar;
class SSPanel;

// The framework's main frame: a maximized multiple-document window with the background and
// logo, a toolbar, a status bar with date, weekday, time and database file, and the menus for
// the background, reinstall, remote support, home page, the window list, help and exit.
// Closing it asks about a backup; when it ends, the application shuts down.
class frmMain2 : public QMainWindow
{
    Q_OBJECT
public:
    static constexpr int DesignWidth = 13530;
    static constexpr int DesignHeight = 8520;

    explicit frmMain2(QWidget *parent = nullptr);
    ~frmMain2() override;

    // "Vantor Ondrix Ver.0.1.0           홈페이지 - <web host>"
    static QString captionText();

    QMdiArea *mdiArea() const { return m_mdi; }
    bool reinstalling() const { return m_reinstall; }

    QToolBar *Toolbar1 = nullptr;
    SSPanel *pnlUserName = nullptr;
    QLabel *StatusBar1[4] = {nullptr, nullptr, nullptr, nullptr};
    QMenu *mnuWindow = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenus();
    void buildToolbar();
    void updateClock();
    void fillWindowMenu();
    void placeUserPanel();
    void reinstall();

    QMdiArea *m_mdi = nullptr;
    QTimer *m_clock = nullptr;
    bool m_reinstall = false;
    bool m_unloaded = false;
};
