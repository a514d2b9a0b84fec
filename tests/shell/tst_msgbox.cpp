#include "globals.h"
#include "msgbox.h"
#include "testenv.h"

#include <QtTest>

Q_DECLARE_METATYPE(MsgIcon)
Q_DECLARE_METATYPE(MsgButtons)
Q_DECLARE_METATYPE(MsgButton)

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
        MsgBoxYesNo(text, title, kind == 2);
        break;
    }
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
    for (MsgButton b : answers)
        env.ui.boxAnswers.enqueue(b);
    QTEST(static_cast<int>(MsgBoxYesNo(QStringLiteral("종료하시겠습니까?"), QString(), yesIsDefault)),
          "result");
}

void TstMsgBox::errorBoxLayout()
{
    TestEnv env;
    gAppName = QStringLiteral("Ondrix");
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
    MsgBoxProcError(5, QStringLiteral("Invalid procedure call or argument"), QStringLiteral("DBTerminate"),
                    QStringLiteral("modMDB_Func"));
    QCOMPARE(env.ui.lastBoxText(), QStringLiteral("Error 5 (Invalid procedure call or argument) in procedure "
                                                  "DBTerminate of Module modMDB_Func"));
    QCOMPARE(env.ui.boxes[0].request.icon, MsgIcon::None);
    QCOMPARE(env.ui.boxes[0].request.buttons, MsgButtons::Ok);
}

QTEST_MAIN(TstMsgBox)
#include "tst_msgbox.moc"
