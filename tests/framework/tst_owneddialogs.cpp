// The program's own dialogs, and the controls that show a box over their window, survive the
// window being deleted while the box or dialog is open: it goes with the window, the caller
// returns without touching what went, and nothing is freed twice.
#include "../labels/frmmainfixture.h"
#include "cfppreview.h"
#include "chameleonbutton.h"
#include "frmeasydate.h"
#include "frmlogin.h"
#include "frmmain2.h"
#include "frmspprint_headerfooter.h"
#include "frmspprint_preview.h"
#include "maskeddatebox.h"
#include "modaldriving.h"
#include "modbackuptesting.h"
#include "modspreadprint.h"
#include "qxcontrols/qxdate.h"
#include "qxcontrols/qxtext.h"
#include "qxdate.h"
#include "settingsstore.h"
#include "spreadmodel.h"
#include "spreadtoolkit.h"
#include "ssoption.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>
#include <memory>

namespace {

using DateTesting::whenUp;

QStringList dialogsLeft()
{
    QStringList left;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<QDialog *>(w))
            left << QString::fromLatin1(w->metaObject()->className());
    return left;
}

// Opens the first dialog by open(), each next one by next(i, dialog i) while fewer than count
// are up, and deletes the window once count are. Gives the classes of what came up.
QStringList deleteUnderDialogs(const std::function<void()> &deleteWindow, int count,
                               const std::function<void()> &open,
                               const std::function<void(int, QWidget *)> &next = {})
{
    QStringList opened;
    std::function<void(QWidget *)> step = [&](QWidget *up) {
        opened << QString::fromLatin1(up->metaObject()->className());
        if (opened.size() < count) {
            whenUp(step, up);
            next(int(opened.size()) - 1, up);
            return;
        }
        deleteWindow();
    };
    whenUp(step);
    open();
    return opened;
}

// A click on a grid's cell, the preview's bar or the editor's font button; the press or the
// release opens what the cell stands for, and a release goes only where the window system
// still has a widget.
void clickCell(FpSpread *grid, int col, Qt::MouseButton button = Qt::LeftButton)
{
    QPointer<QWidget> bar = grid->viewport();
    const QRect r = grid->visualRect(grid->spreadModel()->index(0, col - 1));
    QTest::mousePress(bar, button, {}, r.center());
    if (bar)
        QTest::mouseRelease(bar, button, {}, r.center());
}

// A shown window holding w and a plain box to move the focus to.
struct Host
{
    QPointer<QWidget> window = new QWidget;
    QLineEdit *other = new QLineEdit(window);

    void hold(QWidget *w)
    {
        auto *layout = new QVBoxLayout(window);
        layout->addWidget(w);
        layout->addWidget(other);
        window->resize(320, 160);
        window->show();
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window);
    }
    ~Host() { delete window.data(); }
};

} // namespace

class TstOwnedDialogs : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QApplication::setQuitOnLastWindowClosed(false);
        m_env = std::make_unique<TestEnv>();
        UiSeam::install(nullptr); // the real boxes; env puts its double's predecessor back
        gAppName = QStringLiteral("Ondrix");
    }
    void cleanup()
    {
        DateTesting::cancelPendingModals();
        m_env.reset();
        QVERIFY2(dialogsLeft().isEmpty(), qPrintable(dialogsLeft().join(',')));
    }

    // The program's box and the library's, each over the window that goes, or with only the
    // control going. Tab leaves the text box: its box waits until Qt's focus change is over.
    void controlBoxes_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("wholeWindow");
        QTest::newRow("program: negative DecPlace") << "prog decplace"
                                                    << "음수는 설정할 수 없습니다." << true;
        QTest::newRow("library: negative DecPlace") << "lib decplace"
                                                    << "음수는 설정할 수 없습니다." << true;
        QTest::newRow("program: date check") << "prog date"
                                             << "존재하지 않는 날짜입니다." << true;
        QTest::newRow("library: date check") << "lib date"
                                             << "존재하지 않는 날짜입니다." << true;
        QTest::newRow("program: too long on leaving") << "prog length"
                                                      << "최대 입력 길이를 초과" << false;
        QTest::newRow("program: no time on leaving") << "prog time"
                                                     << "시간형식이 아닙니다" << false;
        QTest::newRow("library: too long on leaving") << "lib length"
                                                      << "최대 입력 길이를 초과" << false;
        QTest::newRow("program: too long on leaving, window") << "prog length"
                                                              << "최대 입력 길이를 초과" << true;
        QTest::newRow("program: no time on leaving, window") << "prog time"
                                                             << "시간형식이 아닙니다" << true;
        QTest::newRow("library: too long on leaving, window") << "lib length"
                                                              << "최대 입력 길이를 초과" << true;
        QTest::newRow("program: too long on a click away, window") << "prog length click"
                                                                   << "최대 입력 길이를 초과" << true;
        QTest::newRow("program: no time on a click away, window") << "prog time click"
                                                                  << "시간형식이 아닙니다" << true;
        QTest::newRow("library: too long on a click away, window") << "lib length click"
                                                                   << "최대 입력 길이를 초과" << true;
        QTest::newRow("program: too long on a click away") << "prog length click"
                                                           << "최대 입력 길이를 초과" << false;
    }
    void controlBoxes()
    {
        QFETCH(QString, control);
        QFETCH(bool, wholeWindow);
        Host host;
        QPointer<QWidget> owner; // the control
        QLineEdit *inner = nullptr;
        std::function<void()> act;
        if (control.endsWith(QLatin1String("decplace"))) {
            if (control.startsWith(QLatin1String("prog"))) {
                auto *t = new ::QxText;
                act = [t] { t->setDecPlace(-1); };
                owner = t;
            } else {
                auto *t = new QxControls::QxText;
                act = [t] { t->setDecPlace(-1); };
                owner = t;
            }
            host.hold(owner);
        } else if (control.endsWith(QLatin1String("date"))) {
            if (control.startsWith(QLatin1String("prog"))) {
                auto *d = new ::QxDate;
                inner = d->meDate();
                owner = d;
            } else {
                auto *d = new QxControls::QxDate;
                inner = d->meDate();
                owner = d;
            }
            host.hold(owner);
            inner->setFocus();
            DateTesting::typePartialDate(inner);
        } else {
            const bool time = control.contains(QLatin1String("time"));
            if (control.startsWith(QLatin1String("prog"))) {
                auto *t = new ::QxText;
                t->setAcceptType(time ? CharacterType::Time : CharacterType::All);
                t->setMaxLength(4);
                owner = t;
            } else {
                auto *t = new QxControls::QxText;
                t->setMaxLength(4);
                owner = t;
            }
            host.hold(owner);
            inner = owner->findChild<QLineEdit *>();
            inner->setFocus();
            inner->setText(time ? QStringLiteral("2599") : QStringLiteral("가나다"));
        }
        if (!act && control.endsWith(QLatin1String("click"))) {
            const QPointer<QLineEdit> other = host.other;
            act = [other] {
                QTest::mousePress(other, Qt::LeftButton);
                if (other) // a click's release goes nowhere once the window went
                    QTest::mouseRelease(other, Qt::LeftButton);
            };
        }
        if (!act) // leaving the box shows it
            act = [inner] { QTest::keyClick(inner, Qt::Key_Tab); };
        QString shown;
        whenUp([&](QWidget *up) {
            if (auto *box = qobject_cast<QMessageBox *>(up))
                shown = box->text();
            if (wholeWindow)
                delete host.window.data();
            else
                delete owner.data();
        });
        act();
        QTRY_VERIFY(owner.isNull());
        QCOMPARE(host.window.isNull(), wholeWindow);
        QFETCH(QString, text);
        QVERIFY2(shown.contains(text), qPrintable(shown));
    }

    // The period dialog's shift, refused for a box without a date, tells so over the dialog.
    void periodDialogBox()
    {
        Host host;
        auto *holder = new QWidget;
        host.hold(holder);
        QPointer<FrmEasyDate> dialog = new FrmEasyDate(host.window);
        dialog->show();
        (void)QTest::qWaitForWindowExposed(dialog);
        dialog->meDate(0)->setFocus();
        DateTesting::typePartialDate(dialog->meDate(0));
        QString title;
        whenUp([&](QWidget *up) {
            title = up->windowTitle();
            delete host.window.data();
        });
        dialog->cmdMvDate(1)->click();
        QVERIFY(dialog.isNull());
        QCOMPARE(title, QStringLiteral("날짜입력 확인"));
    }

    // Preview, print dialog, page setup and the header and footer editor, each at the top of
    // the stack that opens it, and the window under them deleted.
    void printWindows_data()
    {
        QTest::addColumn<QStringList>("chain");
        QTest::newRow("preview") << QStringList{"FrmSPPrint_Preview"};
        QTest::newRow("preview, print") << QStringList{"FrmSPPrint_Preview", "FrmSPPrint_PrintDlg"};
        QTest::newRow("preview, setup") << QStringList{"FrmSPPrint_Preview", "FrmSPPrint_PageSetup"};
        QTest::newRow("preview, print, setup")
            << QStringList{"FrmSPPrint_Preview", "FrmSPPrint_PrintDlg", "FrmSPPrint_PageSetup"};
        QTest::newRow("preview, setup, header and footer")
            << QStringList{"FrmSPPrint_Preview", "FrmSPPrint_PageSetup", "FrmSPPrint_HeaderFooter"};
        QTest::newRow("preview, setup, header and footer, font") << QStringList{
            "FrmSPPrint_Preview", "FrmSPPrint_PageSetup", "FrmSPPrint_HeaderFooter", "QFontDialog"};
        QTest::newRow("preview, setup, header and footer, font by Space") << QStringList{
            "FrmSPPrint_Preview", "FrmSPPrint_PageSetup", "FrmSPPrint_HeaderFooter", "QFontDialog", "Space"};
        QTest::newRow("preview, setup, header and footer, page numbers") << QStringList{
            "FrmSPPrint_Preview", "FrmSPPrint_PageSetup", "FrmSPPrint_HeaderFooter", "QMessageBox"};
    }
    void printWindows()
    {
        QFETCH(QStringList, chain);
        const bool bySpace = chain.removeAll(QStringLiteral("Space")) > 0;
        gPrintAppName = QStringLiteral("Ondrix");
        Host host;
        auto *grid = new FpSpread;
        host.hold(grid);
        grid->setMaxCols(2);
        grid->setMaxRows(3);
        grid->SetText(1, 1, QStringLiteral("가"));
        bool printed = true;
        const QStringList opened = deleteUnderDialogs(
            [&host] { delete host.window.data(); }, int(chain.size()),
            [&] {
                cFpPreview entry;
                printed = entry.SpreadPreview(grid, QStringLiteral("Rpt"), QStringLiteral("제목"), QString(),
                                              QString(), 1, 0.25, 0.25, 0.5, 0.5, false, 1, QString(), false);
            },
            [&chain, bySpace](int i, QWidget *up) {
                const QString want = chain.at(i + 1);
                if (auto *preview = qobject_cast<FrmSPPrint_Preview *>(up))
                    clickCell(preview->fpSpread1, want == QLatin1String("FrmSPPrint_PrintDlg")
                                                      ? FrmSPPrint_Preview::ColPrint
                                                      : FrmSPPrint_Preview::ColSetup);
                else if (auto *editor = qobject_cast<FrmSPPrint_HeaderFooter *>(up)) {
                    if (want == QLatin1String("QFontDialog") && bySpace) {
                        editor->fpSpread1->setFocus();
                        editor->fpSpread1->SetActiveCell(2, 1);
                        QTest::keyClick(editor->fpSpread1, Qt::Key_Space);
                    } else if (want == QLatin1String("QFontDialog")) {
                        clickCell(editor->fpSpread1, 2); // the font button of the first cell
                    } else {                             // page numbers over the first cell's text ask first
                        editor->fpSpread1->SetText(1, 1, QStringLiteral("가"));
                        clickCell(editor->fpSpread1, 1, Qt::RightButton);
                    }
                } else // the print dialog's 세부설정, the page setup's header and footer
                    up->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
            });
        QCOMPARE(opened, chain);
        QVERIFY(host.window.isNull());
        QVERIFY(!printed); // the caller learns that nothing printed
        QVERIFY(!FrmSPPrint_Preview::instance());
    }

    // The grid's find window and its column choice over the grid's window, called as the
    // program calls them or opened as the user does: Ctrl+F on the grid, or a right click on a
    // cell and the menu's item, with the grid joined to the window as the main window joins
    // its list.
    void gridWindows_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<bool>("byUser");
        QTest::newRow("find") << "FrmFindInSpread" << false;
        QTest::newRow("column choice") << "FrmSprRPTCol" << false;
        QTest::newRow("find, Ctrl+F") << "FrmFindInSpread" << true;
        QTest::newRow("column choice, right click") << "FrmSprRPTCol" << true;
    }
    void gridWindows()
    {
        QFETCH(QString, dialog);
        QFETCH(bool, byUser);
        const bool find = dialog == QLatin1String("FrmFindInSpread");
        TestUiSeam menu; // answers the right-click menu: 보고서 열 선택
        menu.menuAnswers.enqueue(4);
        if (byUser)
            UiSeam::install(nullptr); // the real menu
        Host host;
        auto *grid = new FpSpread;
        host.hold(grid);
        grid->setMaxCols(2);
        grid->setMaxRows(2);
        QObject::connect(grid, &FpSpread::KeyDown, grid,
                         [grid](int keyCode, int shift) { SpreadKeyDown(grid, keyCode, shift); });
        QObject::connect(grid, &FpSpread::MouseUp, grid, [&host, grid](int button, int, int, int) {
            if (button == 2)
                ShowSpreadPopupMenu(host.window, grid, true, QString(), false, false);
        });
        const auto byProgram = [&] {
            if (find)
                ShowFindInSpread(grid, -1, -1);
            else
                ShowSpreadPopupMenu(host.window, grid, true, QString(), false, false);
        };
        const auto asUser = [&] {
            grid->setFocus();
            if (find) {
                QTest::keyClick(grid, Qt::Key_F, Qt::ControlModifier);
                return;
            }
            QWidget *top = host.window;
            const QRect cell = grid->visualRect(grid->spreadModel()->index(0, 0));
            const QPoint at = grid->viewport()->mapTo(top, cell.center());
            QTest::mousePress(top->windowHandle(), Qt::RightButton, {}, at);
            if (host.window)
                QTest::mouseRelease(top->windowHandle(), Qt::RightButton, {}, at);
        };
        const auto chooseColumns = [](int, QWidget *up) {
            auto *popup = qobject_cast<QMenu *>(up);
            QVERIFY(popup);
            for (QAction *a : popup->actions())
                if (a->text().contains(QStringLiteral("보고서")))
                    QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(a).center());
        };
        const QStringList want = byUser && !find ? QStringList{"QMenu", dialog} : QStringList{dialog};
        QStringList opened;
        if (byUser)
            opened = deleteUnderDialogs([&host] { delete host.window.data(); }, int(want.size()), asUser,
                                        chooseColumns);
        else
            opened = deleteUnderDialogs([&host] { delete host.window.data(); }, 1, byProgram);
        QCOMPARE(opened, want);
        QVERIFY(host.window.isNull());
    }

    // The main window's two printer settings dialogs.
    void mainWindowSettings_data()
    {
        QTest::addColumn<int>("printer");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("sheets") << 0 << "frmBarCodePrintSet";
        QTest::newRow("thermal") << 1 << "FrmBarcodeSetup_TTP243";
    }
    void mainWindowSettings()
    {
        QFETCH(int, printer);
        QFETCH(QString, dialog);
        MainFixture fx;
        UiSeam::install(nullptr);
        QVERIFY(fx.connected);
        FrmMain *w = fx.open();
        QVERIFY(w);
        FindControl<SSOption>(w, QStringLiteral("optPrinter"), printer)->setValue(true);
        QPointer<FrmMain> window(w);
        const QStringList opened = deleteUnderDialogs(
            [&fx] { fx.window.reset(); }, 1,
            [w] { FindControl<ChameleonButton>(w, QStringLiteral("btnSetPrint"), -1)->click(); });
        QCOMPARE(opened, QStringList{dialog});
        QVERIFY(window.isNull());
    }

    // The frame's about box, and its backup question when it is deleted while closing.
    void frameWindows()
    {
        const QString db = TestDb::createShipped(*m_env);
        QVERIFY(DBConnect(db, TestDb::kPassword, false, false));
        gDBFile = db;
        gDBPath = m_env->path(QStringLiteral("DBS"));
        ModBackUpTesting::setStarted(false);
        {
            QPointer<frmMain2> f = new frmMain2;
            QVERIFY(QTest::qWaitForWindowExposed(f));
            auto *about = f->findChild<QAction *>(QStringLiteral("mnuHelp_instruction"));
            const QStringList opened =
                deleteUnderDialogs([&f] { delete f.data(); }, 1, [about] { about->trigger(); });
            QCOMPARE(opened, QStringList{"frmAbout"});
            QVERIFY(f.isNull());
        }
        {
            // The backup question stands over no window: the frame goes, the question stays
            // until answered, and the close that asked it returns without the frame.
            QPointer<frmMain2> f = new frmMain2;
            QVERIFY(QTest::qWaitForWindowExposed(f));
            QString asked;
            whenUp([&](QWidget *up) {
                asked = QString::fromLatin1(up->metaObject()->className());
                delete f.data();
                whenUp([](QWidget *still) { DateTesting::pressEsc(still); });
            });
            f->close();
            QCOMPARE(asked, QStringLiteral("frmMsgBackUp"));
            QVERIFY(f.isNull());
        }
        DBTerminate();
    }

    // The notice after a login ends with the login window; the login still leads on.
    void loginNotice()
    {
        const QString db = TestDb::createShipped(*m_env);
        QVERIFY(DBConnect(db, TestDb::kPassword, false, false));
        QVERIFY(ExecuteSQL(QStringLiteral("INSERT INTO local_user (code, loginid, local_name, loginpwd) "
                                          "VALUES (1, 'ADMIN', '관리자', '')"))
                    .ok);
        QVERIFY(SettingsStore::set(QStringLiteral("Ondrix"), QStringLiteral("Config"),
                                   QStringLiteral("NoMsg"), QStringLiteral("0")));
        QPointer<QWidget> next;
        FrmLogin::setNextWindowFactory([&next] {
            next = new QWidget;
            return next.data();
        });
        QPointer<FrmLogin> login = new FrmLogin;
        QVERIFY(QTest::qWaitForWindowExposed(login));
        const QStringList opened =
            deleteUnderDialogs([&login] { delete login.data(); }, 1,
                               [&login] { QTest::keyClick(login->txtPass, Qt::Key_Return); });
        QCOMPARE(opened, QStringList{"frmIntroMsg"});
        QVERIFY(login.isNull());
        QVERIFY(!next.isNull());
        delete next.data();
        FrmLogin::setNextWindowFactory({});
        DBTerminate();
    }

private:
    std::unique_ptr<TestEnv> m_env;
};

QTEST_MAIN(TstOwnedDialogs)
#include "tst_owneddialogs.moc"
