/*
 * Tests the message-box helpers in two ways. One uses the recording double reached through env.ui,
 * which keeps each request (text, title, icon, buttons, default button) and takes its answers from
 * a queue. The other uses the real Qt boxes and dialogs with Qt's Korean texts loaded. For real
 * windows, whenUp polls for the active modal widget of the wanted type, reads its buttons, saves a
 * screenshot and then presses Enter or rejects, while the call under test blocks in exec(); so
 * whenUp must be armed before that call. gAppName is set where the title should fall back on it,
 * and cleared afterwards.
 */
#include "globals.h"
#include "msgbox.h"
#include "qttranslation.h"
#include "shots.h"
#include "testenv.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QtTest>

#include <functional>

// Registering these enums as metatypes lets them serve as QTest data columns and be compared
// through QTEST.
Q_DECLARE_METATYPE(MsgIcon)
Q_DECLARE_METATYPE(MsgButtons)
Q_DECLARE_METATYPE(MsgButton)

namespace {

// Runs act on the real modal window of type W once it is up (a box or dialog blocks in exec()).
template <class W> void whenUp(std::function<void(W *)> act)
{
    // The timer lives on the heap and deletes itself once the window is found, because whenUp
    // returns before the window opens; until then it retries every 10 ms.
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        // activeModalWidget returns the box only once exec() has started, and the qobject_cast
        // skips modal windows of another type, so polling goes on until the right one is up.
        if (auto *w = qobject_cast<W *>(QApplication::activeModalWidget())) {
            // Stopping before act runs makes the action fire once for a given window.
            timer->stop();
            timer->deleteLater();
            act(w);
        }
    });
    timer->start();
}

QString shown(const QAbstractButton *b)
{
    // Texts are compared without their mnemonic ampersands, so "&Yes" reads as "Yes"; a null
    // button gives an empty text.
    return b ? QString(b->text()).remove(QLatin1Char('&')) : QString();
}

QStringList buttonTexts(const QMessageBox *box)
{
    QStringList texts;
    for (QAbstractButton *b : box->buttons())
        texts << shown(b);
    // Sorting makes the comparison independent of the order in which the style lays out the
    // buttons.
    texts.sort();
    return texts;
}

} // namespace

class TstMsgBox : public QObject
{
    Q_OBJECT
private slots:
    void boxes_data();
    void boxes();
    void yesNoAnswers_data();
    void yesNoAnswers();
    void errorBoxLayout();
    void procedureErrorBox();
    void koreanButtons_data();
    void koreanButtons();
    void koreanInputBox();
    void koreanDialogs_data();
    void koreanDialogs();
    void englishWithoutTranslation();
};

// Which box: 0 Info, 1 Warn, 2 YesNo with Yes default, 3 YesNo with No default.
void TstMsgBox::boxes_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("appName");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("shownTitle");
    QTest::addColumn<MsgIcon>("icon");
    QTest::addColumn<MsgButtons>("buttons");
    QTest::addColumn<MsgButton>("defaultButton");

    // An empty title falls back on gAppName, which is itself empty before it is set, while a title
    // that is given is shown unchanged.
    QTest::newRow("info, app title") << 0 << "Ondrix"
                                     << ""
                                     << "Ondrix" << MsgIcon::Information << MsgButtons::Ok << MsgButton::Ok;
    QTest::newRow("info before the app name is set")
        << 0 << ""
        << ""
        << "" << MsgIcon::Information << MsgButtons::Ok << MsgButton::Ok;
    QTest::newRow("info, own title") << 0 << "Ondrix"
                                     << "필수입력"
                                     << "필수입력" << MsgIcon::Information << MsgButtons::Ok << MsgButton::Ok;
    QTest::newRow("warn") << 1 << "Ondrix"
                          << ""
                          << "Ondrix" << MsgIcon::Warning << MsgButtons::Ok << MsgButton::Ok;
    QTest::newRow("yes/no, yes default")
        << 2 << "Ondrix"
        << "삭제"
        << "삭제" << MsgIcon::Question << MsgButtons::YesNo << MsgButton::Yes;
    QTest::newRow("yes/no, no default")
        << 3 << "Ondrix"
        << ""
        << "Ondrix" << MsgIcon::Question << MsgButtons::YesNo << MsgButton::No;
}

void TstMsgBox::boxes()
{
    QFETCH(int, kind);
    QFETCH(QString, appName);
    QFETCH(QString, title);
    TestEnv env;
    gAppName = appName;
    const QString text = QStringLiteral("자료가 없습니다.\r\n다시 조회하세요.");
    switch (kind) {
    case 0:
        MsgBoxInfo(text, title);
        break;
    case 1:
        MsgBoxWarn(text, title);
        break;
    default:
        // Kinds 2 and 3 both land here, and only kind 2 makes Yes the default.
        MsgBoxYesNo(text, title, kind == 2);
        break;
    }
    // The double must have recorded exactly one request.
    QCOMPARE(env.ui.boxes.size(), 1);
    const MessageRequest &r = env.ui.boxes[0].request;
    QCOMPARE(r.text, text);
    QTEST(r.title, "shownTitle");
    QTEST(r.icon, "icon");
    QTEST(r.buttons, "buttons");
    QTEST(r.defaultButton, "defaultButton");
    gAppName.clear();
}

void TstMsgBox::yesNoAnswers_data()
{
    QTest::addColumn<bool>("yesIsDefault");
    QTest::addColumn<QList<MsgButton>>("answers"); // empty: the user presses Enter at once
    QTest::addColumn<int>("result");
    // 6 is the Yes result and 7 the No result: with no queued answer Enter picks the default
    // button, and a queued answer replaces it.
    QTest::newRow("enter, no default") << false << QList<MsgButton>{} << 7;
    QTest::newRow("enter, yes default") << true << QList<MsgButton>{} << 6;
    QTest::newRow("yes pressed") << false << QList<MsgButton>{MsgButton::Yes} << 6;
    QTest::newRow("no pressed") << true << QList<MsgButton>{MsgButton::No} << 7;
}

void TstMsgBox::yesNoAnswers()
{
    QFETCH(bool, yesIsDefault);
    QFETCH(QList<MsgButton>, answers);
    TestEnv env;
    // Answers are queued before the call because the double takes them from the queue while the
    // box is being shown.
    for (MsgButton b : answers)
        env.ui.boxAnswers.enqueue(b);
    QTEST(static_cast<int>(MsgBoxYesNo(QStringLiteral("종료하시겠습니까?"), QString(), yesIsDefault)),
          "result");
}

void TstMsgBox::errorBoxLayout()
{
    TestEnv env;
    gAppName = QStringLiteral("Ondrix");
    // The error box has a fixed title and joins the message, the error number and its description
    // on separate CR LF lines, with a warning icon and a single OK button.
    MsgBoxErr(QStringLiteral("옵션값을 읽지 못했습니다."), 3021, QStringLiteral("no such table: options"));
    QCOMPARE(env.ui.boxes.size(), 1);
    const MessageRequest &r = env.ui.boxes[0].request;
    QCOMPARE(r.title, QStringLiteral("오류"));
    QCOMPARE(
        r.text,
        QStringLiteral("옵션값을 읽지 못했습니다.\r\n오류번호 : 3021\r\n오류내용 : no such table: options"));
    QCOMPARE(r.icon, MsgIcon::Warning);
    QCOMPARE(r.buttons, MsgButtons::Ok);
    gAppName.clear();
}

void TstMsgBox::procedureErrorBox()
{
    TestEnv env;
    // The procedure error is one line naming the number, the description, the procedure and the
    // module, with no icon.
    MsgBoxProcError(5, QStringLiteral("Invalid procedure call or argument"), QStringLiteral("DBTerminate"),
                    QStringLiteral("modMDB_Func"));
    QCOMPARE(env.ui.lastBoxText(), QStringLiteral("Error 5 (Invalid procedure call or argument) in procedure "
                                                  "DBTerminate of Module modMDB_Func"));
    QCOMPARE(env.ui.boxes[0].request.icon, MsgIcon::None);
    QCOMPARE(env.ui.boxes[0].request.buttons, MsgButtons::Ok);
}

// The real boxes, not the double: Qt's own Korean texts are loaded, the roles stay.
void TstMsgBox::koreanButtons_data()
{
    QTest::addColumn<int>("kind"); // as in boxes()
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QString>("defaultButton");
    QTest::addColumn<int>("enterAnswers");

    QTest::newRow("info") << 0 << QStringList{"확인"} << "확인" << 0;
    QTest::newRow("warn") << 1 << QStringList{"확인"} << "확인" << 0;
    QTest::newRow("yes/no, yes default") << 2 << QStringList{"아니요(N)", "예(Y)"} << "예(Y)" << 6;
    QTest::newRow("yes/no, no default") << 3 << QStringList{"아니요(N)", "예(Y)"} << "아니요(N)" << 7;
}

void TstMsgBox::koreanButtons()
{
    QFETCH(int, kind);
    TestEnv env;
    UiSeam::install(nullptr); // the Qt boxes; env puts its double's predecessor back
    gAppName = QStringLiteral("Ondrix");
    QStringList buttons;
    QString defaultText, yesRole, noRole;
    whenUp<QMessageBox>([&](QMessageBox *box) {
        buttons = buttonTexts(box);
        defaultText = shown(box->defaultButton());
        // Each button is looked up by its standard identity and must also have the matching role,
        // so a translated label still acts as Yes or No; a wrong role leaves the text empty and
        // fails the comparison below.
        if (QAbstractButton *yes = box->button(QMessageBox::Yes))
            yesRole = box->buttonRole(yes) == QMessageBox::YesRole ? shown(yes) : QString();
        if (QAbstractButton *no = box->button(QMessageBox::No))
            noRole = box->buttonRole(no) == QMessageBox::NoRole ? shown(no) : QString();
        // The data tag becomes a file name by turning every run of characters outside a–z into
        // "_"; for example "yes/no, yes default" becomes "yes_no_yes_default".
        const QString tag = QString::fromUtf8(QTest::currentDataTag())
                                .replace(QRegularExpression(QStringLiteral("[^a-z]+")), QStringLiteral("_"));
        saveShot(box, QStringLiteral("msgbox_ko_%1.png").arg(tag));
        // Enter presses the default button, which gives the enterAnswers value for yes/no boxes;
        // info and warn boxes leave answer at 0.
        QTest::keyClick(box, Qt::Key_Return);
    });
    const QString text = QStringLiteral("선택된 자료를 정말로 삭제 하시겠습니까?");
    int answer = 0;
    switch (kind) {
    case 0:
        MsgBoxInfo(text);
        break;
    case 1:
        MsgBoxWarn(text);
        break;
    default:
        answer = int(MsgBoxYesNo(text, QStringLiteral("삭제"), kind == 2));
        break;
    }
    QTEST(buttons, "buttons");
    QTEST(defaultText, "defaultButton");
    QTEST(answer, "enterAnswers");
    // Only yes/no boxes have Yes and No buttons whose roles can be checked.
    if (kind >= 2) {
        QCOMPARE(yesRole, QStringLiteral("예(Y)"));
        QCOMPARE(noRole, QStringLiteral("아니요(N)"));
    }
    gAppName.clear();
}

void TstMsgBox::koreanInputBox()
{
    TestEnv env;
    // The Qt seam is called directly here, so inputBox shows a real QInputDialog.
    QtUiSeam seam;
    QStringList buttons;
    whenUp<QInputDialog>([&](QInputDialog *dialog) {
        for (QAbstractButton *b : dialog->findChild<QDialogButtonBox *>()->buttons())
            buttons << shown(b);
        buttons.sort();
        saveShot(dialog, QStringLiteral("inputbox_ko.png"));
        QLineEdit *edit = dialog->findChild<QLineEdit *>();
        // Selecting everything first makes the typed "25" replace the preset "18" instead of being
        // added to it.
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("25"));
        QTest::keyClick(edit, Qt::Key_Return);
    });
    QString answer;
    QVERIFY(seam.inputBox(nullptr, QStringLiteral("행 높이"), QStringLiteral("행 높이를 입력하세요."),
                          QStringLiteral("18"), &answer));
    QCOMPARE(answer, QStringLiteral("25"));
    QCOMPARE(buttons, (QStringList{"취소", "확인"}));
}

void TstMsgBox::koreanDialogs_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::newRow("colour") << "colour";
    QTest::newRow("font") << "font";
    QTest::newRow("printer") << "printer";
}

void TstMsgBox::koreanDialogs()
{
    QFETCH(QString, dialog);
    TestEnv env;
    QtUiSeam seam;
    QStringList buttons;
    // Waiting for the QDialog base type lets one callback serve the colour, font and print
    // dialogs, and buttons are collected from every button box inside.
    whenUp<QDialog>([&](QDialog *d) {
        for (QDialogButtonBox *box : d->findChildren<QDialogButtonBox *>())
            for (QAbstractButton *b : box->buttons())
                buttons << shown(b);
        saveShot(d, QStringLiteral("dialog_ko_%1.png").arg(dialog));
        // Rejecting acts like Cancel, so each seam call below reports no choice: an invalid colour
        // or a false result.
        d->reject();
    });
    if (dialog == QLatin1String("colour")) {
        QVERIFY(!seam.colorDialog(nullptr, QStringLiteral("색상"), Qt::red).isValid());
    } else if (dialog == QLatin1String("font")) {
        QFont chosen;
        QVERIFY(!seam.fontDialog(nullptr, QFont(), &chosen));
    } else {
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        QVERIFY(!seam.printerDialog(nullptr, &printer));
    }
    // Only the Cancel label is required, since the other buttons differ from one dialog to the
    // next.
    QVERIFY2(buttons.contains(QStringLiteral("취소")), qPrintable(buttons.join(',')));
}

void TstMsgBox::englishWithoutTranslation()
{
    TestEnv env;
    // The Korean translation is removed so the box below falls back on Qt's English texts.
    QtTranslation::removeKorean();
    // The list is static because the handler must be a lambda without captures, which converts to
    // the plain function pointer that qInstallMessageHandler takes.
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &message) {
            if (message.contains(QLatin1String("qtbase_ko.qm")))
                warnings << message;
        });
    QTemporaryDir empty;
    // Loading from an empty directory fails twice, but the count below requires the warning about
    // the missing file to appear only once.
    QVERIFY(!QtTranslation::installKorean(empty.path()));
    QVERIFY(!QtTranslation::installKorean(empty.path()));
    // The previous handler is restored before the comparison, so its failure output goes through
    // the normal handler.
    qInstallMessageHandler(previous);
    QCOMPARE(warnings.size(), 1); // said once

    // The program goes on, with Qt's English buttons.
    UiSeam::install(nullptr);
    QString defaultText;
    whenUp<QMessageBox>([&](QMessageBox *box) {
        defaultText = shown(box->defaultButton());
        QTest::keyClick(box, Qt::Key_Return);
    });
    // 6 is the Yes answer, which is the default in this box.
    QCOMPARE(int(MsgBoxYesNo(QStringLiteral("종료하시겠습니까?"), QString(), true)), 6);
    QCOMPARE(defaultText, QStringLiteral("Yes"));

    // Loading from the default location brings back the Korean texts for anything that runs
    // afterwards.
    QVERIFY(QtTranslation::installKorean());
}

QTEST_MAIN(TstMsgBox)
#include "tst_msgbox.moc"
