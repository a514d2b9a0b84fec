/*
 * Builds the program's main frame. It holds an MDI area in the centre, a menu bar, a toolbar of 16
 * buttons with the user-name panel kept at its right end, and four status panes. The panes show
 * the date, weekday and time, refreshed every second, and the database file. Menu items hand their
 * work to module functions for the background, reinstalling, remote support and help, and the
 * window menu is rebuilt each time it opens. Closing runs an automatic backup unless a reinstall
 * was chosen, then unloads the other forms and frees the background; destroying the frame ends the
 * application.
 */
#include "frmmain2.h"

#include "appversion.h"
#include "formhelpers.h"
#include "frmabout.h"
#include "globals.h"
#include "hosturl.h"
#include "modbackup.h"
#include "modcompileenv.h"
#include "modgourl.h"
#include "modmain.h"
#include "modreinst.h"
#include "msgbox.h"
#include "owneddialog.h"
#include "programfolder.h"
#include "sspanel.h"
#include "clock.h"
#include "units.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {

// The toolbar's pictures (ImageList1), numbered from 1.
QList<QIcon> imageList(const QStyle *style)
{
    // The order fixes the numbering that pictureOf uses: 1 is the first entry, 19 the last.
    static const QStyle::StandardPixmap pictures[] = {QStyle::SP_FileIcon,
                                                      QStyle::SP_DirOpenIcon,
                                                      QStyle::SP_DialogSaveButton,
                                                      QStyle::SP_TrashIcon,
                                                      QStyle::SP_FileDialogDetailedView,
                                                      QStyle::SP_DialogHelpButton,
                                                      QStyle::SP_DialogCloseButton,
                                                      QStyle::SP_ComputerIcon,
                                                      QStyle::SP_FileDialogNewFolder,
                                                      QStyle::SP_FileDialogContentsView,
                                                      QStyle::SP_DriveHDIcon,
                                                      QStyle::SP_MessageBoxInformation,
                                                      QStyle::SP_BrowserReload,
                                                      QStyle::SP_DirHomeIcon,
                                                      QStyle::SP_ArrowUp,
                                                      QStyle::SP_ArrowDown,
                                                      QStyle::SP_DriveNetIcon,
                                                      QStyle::SP_FileDialogListView,
                                                      QStyle::SP_DesktopIcon};
    QList<QIcon> icons;
    for (const QStyle::StandardPixmap p : pictures)
        icons.append(style->standardIcon(p));
    return icons;
}

} // namespace

frmMain2::frmMain2(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMain2"));
    resize(Units::twipsSize(DesignWidth, DesignHeight));
    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("mdiArea"));
    // The MDI area starts on the palette's dark colour; LoadMainBG below then applies the saved
    // background.
    m_mdi->setBackground(palette().color(QPalette::Dark));
    setCentralWidget(m_mdi);

    buildMenus();
    buildToolbar();

    // The first three panes take their natural width and the last one stretches over the rest; all
    // four share one object name and are told apart by their control index, 1 to 4.
    for (int i = 0; i < 4; ++i) {
        StatusBar1[i] = new QLabel(this);
        StatusBar1[i]->setObjectName(QStringLiteral("StatusBar1"));
        SetControlIndex(StatusBar1[i], i + 1);
        StatusBar1[i]->setContentsMargins(6, 0, 6, 0);
        if (i < 3)
            statusBar()->addWidget(StatusBar1[i]);
        else
            statusBar()->addWidget(StatusBar1[i], 1);
    }

    // Load.
    setWindowTitle(captionText());
    StatusBar1[3]->setText(gDBFile);
    SetCaptionPanelStyle(pnlUserName);
    LoadMainBG(m_mdi);
    // Filled once before the timer starts, so the panes are not empty for the first second.
    updateClock();
    m_clock = new QTimer(this);
    m_clock->setInterval(1000);
    connect(m_clock, &QTimer::timeout, this, &frmMain2::updateClock);
    m_clock->start();
    showMaximized();
}

// Destroying the frame tears down the whole application.
frmMain2::~frmMain2()
{
    // Terminate: the application shuts down with the frame.
    DestroyApp();
}

QString frmMain2::captionText()
{
    // The title shows the company, the product, the version and the web host read from the host
    // settings.
    const QString host = HostSettingValue(kWebHost);
    return AppVersion::kCompanyName + QLatin1Char(' ') + AppVersion::kProductName + QStringLiteral(" Ver.") +
           AppVersion::text() + QStringLiteral("           홈페이지 - ") + host;
}

void frmMain2::buildMenus()
{
    QMenuBar *bar = menuBar();
    QMenu *etc = bar->addMenu(QStringLiteral("보조관리(&T)"));
    etc->setObjectName(QStringLiteral("mnuETCRoot"));
    QMenu *bg = etc->addMenu(QStringLiteral("바탕화면 설정"));
    bg->setObjectName(QStringLiteral("mnuTool_bgsetup_root"));
    // Each item passes its command number, 1 to 7, together with the MDI area to ExecMainBGMenu;
    // the object names follow as mnuTool_bgsetup1 to mnuTool_bgsetup7.
    const auto bgItem = [&](int command, const QString &caption) {
        QAction *a = bg->addAction(caption, this, [this, command] { ExecMainBGMenu(command, m_mdi); });
        a->setObjectName(QStringLiteral("mnuTool_bgsetup%1").arg(command));
    };
    bgItem(1, QStringLiteral("Logo 타일형 배치"));
    bgItem(2, QStringLiteral("Logo 가운데 배치"));
    bg->addSeparator();
    bgItem(3, QStringLiteral("Logo 이미지 변경"));
    bgItem(4, QStringLiteral("Logo 없애기"));
    bgItem(5, QStringLiteral("Logo 기본 이미지"));
    bg->addSeparator();
    bgItem(6, QStringLiteral("배경색 변경"));
    bgItem(7, QStringLiteral("기본 배경색"));
    etc->addSeparator();
    // The reinstall goes through reinstall, which closes the frame only when GoReInst succeeds.
    etc->addAction(QStringLiteral("프로그램 자동 재설치"), this, &frmMain2::reinstall)
        ->setObjectName(QStringLiteral("mnuETCRoot_Install"));

    bar->addAction(QStringLiteral("원격지원(&E)"), this, [] { GoRemoteSupport(); })
        ->setObjectName(QStringLiteral("mnuSupport"));
    bar->addAction(QStringLiteral("홈페이지(&H)"), this, [] { GoHomePage(); })
        ->setObjectName(QStringLiteral("mnuHomePage"));

    mnuWindow = bar->addMenu(QStringLiteral("창(&W)"));
    mnuWindow->setObjectName(QStringLiteral("mnuWindow"));
    // Rebuilt just before each opening so the list matches the windows open at that moment; the
    // call below keeps the menu from being empty before its first opening.
    connect(mnuWindow, &QMenu::aboutToShow, this, &frmMain2::fillWindowMenu);
    fillWindowMenu();

    QMenu *help = bar->addMenu(QStringLiteral("도움말(&H)"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    QAction *manual = help->addAction(QStringLiteral("사용설명서"));
    manual->setObjectName(QStringLiteral("mnuHelp_UseHelp"));
    // The manual item exists but stays hidden.
    manual->setVisible(false);
    help->addAction(QStringLiteral("A/S발생시      (&A)"), this,
                    [] {
                        MsgBoxInfo(QStringLiteral(
                                       "데이터베이스에 문제가 생기면 프로그램 폴더의 DBS 폴더에 있는 "
                                       "dbMain.mdb 파일을\r\n홈페이지의 문의하기 메뉴로 보내 주세요.\r\n\r\n"
                                       "보내 주신 파일을 확인한 뒤 답변드리겠습니다.\r\n\r\n- 개발팀 -"),
                                   gAppName);
                    })
        ->setObjectName(QStringLiteral("mnuHelp_AS"));
    help->addSeparator();
    help->addAction(QStringLiteral("프로그램 안내 (&G)"), this,
                    [this] {
                        OwnedDialog<frmAbout> about(this);
                        about.exec();
                    })
        ->setObjectName(QStringLiteral("mnuHelp_instruction"));

    // Exit goes through close, so it runs closeEvent's backup just as the title-bar button does.
    bar->addAction(QStringLiteral("종료(&X)"), this, &QWidget::close)
        ->setObjectName(QStringLiteral("mnuExit"));
}

void frmMain2::fillWindowMenu()
{
    // Drops the previous items, including the per-window entries built last time.
    mnuWindow->clear();
    mnuWindow
        ->addAction(QStringLiteral("모든 창 닫기(&C)"), this,
                    [] { UnloadFormsExcept(QStringLiteral("frmMain2")); })
        ->setObjectName(QStringLiteral("mnuWindow_AllClose"));
    const QList<QMdiSubWindow *> children = m_mdi->subWindowList();
    if (!children.isEmpty())
        mnuWindow->addSeparator();
    int n = 0;
    for (QMdiSubWindow *child : children) {
        // Numbered from 1 with an accelerator, giving "&1 Title", "&2 Title" and so on; the
        // checked entry is the active window.
        QAction *a = mnuWindow->addAction(QStringLiteral("&%1 %2").arg(++n).arg(child->windowTitle()));
        a->setCheckable(true);
        a->setChecked(child == m_mdi->activeSubWindow());
        connect(a, &QAction::triggered, this, [this, child] { m_mdi->setActiveSubWindow(child); });
    }
}

void frmMain2::buildToolbar()
{
    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setMovable(false);
    Toolbar1->setFloatable(false);
    Toolbar1->setFixedHeight(Units::twipsToPx(555));
    Toolbar1->setIconSize(QSize(24, 24));
    addToolBar(Qt::TopToolBarArea, Toolbar1);

    // Button position -> picture number; the other positions have no picture.
    static const int pictureOf[16] = {9, 10, 11, 0, 5, 0, 1, 19, 0, 13, 4, 0, 12, 7, 0, 6};
    const QList<QIcon> images = imageList(style());
    for (int i = 0; i < 16; ++i) {
        auto *button = new QToolButton(Toolbar1);
        button->setObjectName(QStringLiteral("Toolbar1_Button%1").arg(i + 1));
        button->setAutoRaise(true);
        if (pictureOf[i] > 0)
            button->setIcon(images.value(pictureOf[i] - 1));
        else
            button->setEnabled(false);
        Toolbar1->addWidget(button);
    }

    // A child of the toolbar rather than one of its items, so placeUserPanel positions it by hand.
    pnlUserName = new SSPanel(Toolbar1);
    pnlUserName->setObjectName(QStringLiteral("pnlUserName"));
    pnlUserName->resize(Units::twipsSize(3885, 540));
    // Set once here: the login must already have filled gUserName, otherwise the panel shows the
    // application name.
    pnlUserName->setCaption(gUserName.isEmpty() ? gAppName : gUserName + QStringLiteral(" 님"));
}

void frmMain2::updateClock()
{
    const QDateTime now = Clock::now();
    StatusBar1[0]->setText(now.date().toString(QStringLiteral("yyyy-MM-dd")));
    StatusBar1[1]->setText(GetWeekdayName(now.date(), true));
    StatusBar1[2]->setText(now.time().toString(QStringLiteral("HH:mm")));
}

void frmMain2::placeUserPanel()
{
    // Skipped while minimised; changeEvent places it again on restore.
    if (isMinimized())
        return;
    // Right-aligned and centred vertically, never above the toolbar's top edge.
    const int top = qMax(0, (Toolbar1->height() - pnlUserName->height()) / 2);
    pnlUserName->move(Toolbar1->width() - pnlUserName->width(), top);
    pnlUserName->raise();
}

void frmMain2::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // The background is redrawn for the new size before the panel is placed again.
    ReDrawMainBG(m_mdi);
    placeUserPanel();
}

void frmMain2::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // Coming back from minimized repaints what was skipped.
    if (event->type() == QEvent::WindowStateChange && !isMinimized()) {
        ReDrawMainBG(m_mdi);
        placeUserPanel();
    }
}

void frmMain2::reinstall()
{
    if (GoReInst(QStringLiteral("DBS"), ProgramFolder::executableName())) {
        // Marks the close as a reinstall, so closeEvent skips the automatic backup.
        m_reinstall = true;
        close();
    }
}

void frmMain2::closeEvent(QCloseEvent *event)
{
    // A second close after unloading passes straight through.
    if (m_unloaded) {
        event->accept();
        return;
    }
    // Tracks whether the frame is deleted while the backup may run a dialog.
    const QPointer<frmMain2> self(this);
    // When the backup does not go ahead, the close is cancelled and the frame stays open.
    if (!m_reinstall && !ExecBackUpAuto(QString(), gDBPath + QLatin1Char('/'), nullptr)) {
        if (self) // the frame may have been deleted while the dialog was open
            event->ignore();
        return;
    }
    // The frame was deleted during the backup, so no member may be touched.
    if (!self)
        return;
    event->accept();
    m_unloaded = true;
    // Every other form is unloaded before the background is freed.
    UnloadFormsExcept(objectName());
    FreeMainBG();
}
