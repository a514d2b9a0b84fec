/*
 * Qt Test cases that drive the form helper functions against real widgets. They cover design
 * colours on panels, the cursor on flat buttons, focus and selection in line edits, required-input
 * checks, closing forms, weekday names, file-dialog filters, file and colour dialogs, opening
 * targets, combo search, variant-to-text, option groups and control arrays. Each slot named X_data
 * fills columns that X reads back with QFETCH or QTEST. Tests that build a TestEnv read its ui
 * records (message boxes, file dialogs, opened URLs) instead of real windows. Tests that set the
 * global gDesignFlag put it back to false before asserting, so a failed check cannot leave it on
 * for later slots.
 */
#include "chameleonbutton.h"
#include "formhelpers.h"
#include "globals.h"
#include "ssoption.h"
#include "sspanel.h"
#include "testenv.h"
#include "units.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

class TstFormHelpers : public QObject
{
    Q_OBJECT
private slots:
    void applyFormDesign_data();
    void applyFormDesign();
    void flatButtonsGetDefaultPointer();
    void selectAllText_data();
    void selectAllText();
    void enterToTab_data();
    void enterToTab();
    void checkRequiredInput_data();
    void checkRequiredInput();
    void unloadFormsExcept();
    void weekdayName_data();
    void weekdayName();
    void dialogFilter_data();
    void dialogFilter();
    void openDialogRemembersFolder();
    void colorDialog();
    void shellOpen_data();
    void shellOpen();
    void findComboItem_data();
    void findComboItem();
    void nullToStr_data();
    void nullToStr();
    void selectedOption();
    void captionPanelStyle();
    void controlArrays();
};

// Colours are given as packed BGR integers and compared as QColor through Units::bgrColor. With
// the flag off, the panel keeps its colours. With the flag on and back 0x808000, the background
// becomes green, and the foreground depends only on a leading '*': "*관리코드" gets (3,55,150), while
// " *비고" (space first) gets (3,55,6) like any other caption. 0xB9DCB9 is the BGR form of that same
// green (R 0xB9=185, G 0xDC=220, B 0xB9=185), and such a panel ends with a black foreground.
void TstFormHelpers::applyFormDesign_data()
{
    QTest::addColumn<bool>("designFlag");
    QTest::addColumn<quint32>("back");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QColor>("newBack");
    QTest::addColumn<QColor>("newFore");
    // Expected background after recolouring; the same colour as BGR 0xB9DCB9.
    const QColor green(185, 220, 185);
    QTest::newRow("flag off") << false << quint32(0x808000) << "*관리코드" << Units::bgrColor(0x808000)
                              << QColor(0, 0, 0);
    QTest::newRow("required field") << true << quint32(0x808000) << "*관리코드" << green
                                    << QColor(3, 55, 150);
    QTest::newRow("other field") << true << quint32(0x808000) << " 바 코 드" << green << QColor(3, 55, 6);
    QTest::newRow("star further in") << true << quint32(0x808000) << " *비고" << green << QColor(3, 55, 6);
    QTest::newRow("second scheme") << true << quint32(0x92B0BB) << "*관리코드" << Units::bgrColor(0xCD848D)
                                   << QColor(254, 255, 255);
    QTest::newRow("other panel") << true << quint32(0xB9DCB9) << "*관리코드" << green << QColor(0, 0, 0);
}

// One panel sits directly on the form and one inside a child frame, so the check proves
// ApplyFormDesign reaches nested panels. Both start with the row's back colour and a black (0)
// foreground.
void TstFormHelpers::applyFormDesign()
{
    QFETCH(bool, designFlag);
    QFETCH(quint32, back);
    QFETCH(QString, caption);
    QWidget form;
    QWidget frame(&form);
    SSPanel top(caption, &form);
    SSPanel nested(caption, &frame); // panels inside frames count as well
    for (SSPanel *p : {&top, &nested}) {
        p->setBackColor(back);
        p->setForeColor(0);
    }
    gDesignFlag = designFlag;
    ApplyFormDesign(&form, true);
    // Reset before the QTEST checks, because a failing QTEST returns from the slot and would
    // otherwise leave the flag set.
    gDesignFlag = false;
    for (SSPanel *p : {&top, &nested}) {
        QTEST(Units::bgrColor(p->BackColor()), "newBack");
        QTEST(Units::bgrColor(p->ForeColor()), "newFore");
    }
}

// A ChameleonButton starts with a non-zero MousePointer. ApplyFormDesign leaves it alone while
// gDesignFlag is false. With the flag on, it sets the pointer to 0 and the widget no longer
// carries its own cursor (WA_SetCursor cleared).
void TstFormHelpers::flatButtonsGetDefaultPointer()
{
    QWidget form;
    ChameleonButton button(QStringLiteral("저장 F3  "), &form);
    const int designPointer = button.MousePointer();
    QVERIFY(designPointer != 0);
    ApplyFormDesign(&form);
    QCOMPARE(button.MousePointer(), designPointer);
    gDesignFlag = true;
    ApplyFormDesign(&form);
    gDesignFlag = false;
    QCOMPARE(button.MousePointer(), 0);
    QVERIFY(!button.testAttribute(Qt::WA_SetCursor));
}

// The selected text is the line edit's display text, so with the mask "9999-99-99;_" the digits
// come back with their dashes, and an empty masked box selects its blank characters "____-__-__".
void TstFormHelpers::selectAllText_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("selected");
    QTest::newRow("plain") << ""
                           << "관리코드01"
                           << "관리코드01";
    QTest::newRow("plain empty") << ""
                                 << ""
                                 << "";
    QTest::newRow("date mask") << "9999-99-99;_"
                               << "20240105"
                               << "2024-01-05";
    QTest::newRow("empty date mask") << "9999-99-99;_"
                                     << ""
                                     << "____-__-__";
}

// SelectAllText takes no widget, so it must act on the focused one; the second line edit checks
// that nothing else gets selected.
void TstFormHelpers::selectAllText()
{
    QFETCH(QString, mask);
    QFETCH(QString, text);
    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    auto *other = new QLineEdit(&form);
    auto *box = new QLineEdit(&form);
    layout->addWidget(other);
    layout->addWidget(box);
    box->setInputMask(mask);
    box->setText(text);
    // The cursor is put at the end first, so a cursor at 0 afterwards shows the helper moved it.
    box->setCursorPosition(box->displayText().size());
    // Focus only settles once the window is shown and active, hence the wait and the polling
    // QTRY_VERIFY.
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    box->setFocus();
    QTRY_VERIFY(box->hasFocus());
    SelectAllText();
    QTEST(box->selectedText(), "selected");
    if (box->selectedText().isEmpty())
        QCOMPARE(box->cursorPosition(), 0);
    QVERIFY(!other->hasSelectedText());
}

// Codes follow the row names. Starting from the middle box (1), Enter and Down move forward to 2,
// Up moves back to 0, and Right and the Tab code leave focus on 1.
void TstFormHelpers::enterToTab_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("focused"); // which of the three boxes has the focus afterwards
    QTest::newRow("Enter") << 13 << 2;
    QTest::newRow("Down") << 40 << 2;
    QTest::newRow("Up") << 38 << 0;
    QTest::newRow("Right") << 39 << 1;
    QTest::newRow("Tab code itself") << 9 << 1;
}

void TstFormHelpers::enterToTab()
{
    QFETCH(int, code);
    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    QLineEdit *boxes[3];
    for (QLineEdit *&b : boxes) {
        b = new QLineEdit(&form);
        layout->addWidget(b);
    }
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    boxes[1]->setFocus();
    QTRY_VERIFY(boxes[1]->hasFocus());
    EnterToTab(code);
    // Lets any queued focus change run before the polling check below.
    QCoreApplication::processEvents();
    QFETCH(int, focused);
    QTRY_VERIFY(boxes[focused]->hasFocus());
}

// "empty" is CheckRequiredInput's expected return value. A caption is wrapped in brackets in the
// message, and no caption gives the generic text. "0" counts as empty only when zeroIsEmpty is
// true. A disabled box still reports empty and still shows the box.
void TstFormHelpers::checkRequiredInput_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("zeroIsEmpty");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("empty");
    QTest::addColumn<QString>("message"); // "" when no box
    QTest::newRow("empty with caption")
        << "" << false << "관리코드" << true << true << "[관리코드]은(는) 필수 입력 사항입니다.";
    QTest::newRow("empty without caption")
        << "" << false << "" << true << true << "필수 입력사항을 입력하지 않았습니다.";
    QTest::newRow("zero kept") << "0" << false << "매수" << true << false << "";
    QTest::newRow("zero is empty") << "0" << true << "매수" << true << true
                                   << "[매수]은(는) 필수 입력 사항입니다.";
    QTest::newRow("filled") << "12" << true << "매수" << true << false << "";
    QTest::newRow("empty, disabled box")
        << "" << false << "상품명" << false << true << "[상품명]은(는) 필수 입력 사항입니다.";
}

// Focus starts on the other edit, so the test can see whether CheckRequiredInput moves focus to
// the checked box.
void TstFormHelpers::checkRequiredInput()
{
    QFETCH(QString, text);
    QFETCH(bool, zeroIsEmpty);
    QFETCH(QString, caption);
    QFETCH(bool, enabled);
    QFETCH(QString, message);
    TestEnv env;
    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    auto *other = new QLineEdit(&form);
    auto *box = new QLineEdit(text, &form);
    layout->addWidget(other);
    layout->addWidget(box);
    box->setEnabled(enabled);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    other->setFocus();
    QTRY_VERIFY(other->hasFocus());

    QTEST(CheckRequiredInput(box, caption, zeroIsEmpty), "empty");
    // No expected message: no box may be recorded and focus must stay where it was.
    if (message.isEmpty()) {
        QVERIFY(env.ui.boxes.isEmpty());
        QVERIFY(other->hasFocus());
        return;
    }
    // One box, titled "필수입력" with the Information icon, carrying the row's text.
    QCOMPARE(env.ui.boxes.size(), 1);
    QCOMPARE(env.ui.boxes[0].request.title, QStringLiteral("필수입력"));
    QCOMPARE(env.ui.boxes[0].request.icon, MsgIcon::Information);
    QCOMPARE(env.ui.lastBoxText(), message);
    // Focus moves to the checked box only when it is enabled.
    QCOMPARE(box->hasFocus(), enabled);
}

// The kept form is named "FrmMain" but asked for as "frmmain", so the name match must ignore case.
// The other top-level form, the never-shown form and the MDI child must go, while the kept form
// stays visible.
void TstFormHelpers::unloadFormsExcept()
{
    auto *main = new QWidget;
    main->setObjectName(QStringLiteral("FrmMain"));
    auto *area = new QMdiArea(main);
    auto *childForm = new QWidget;
    childForm->setObjectName(QStringLiteral("frmChild"));
    QMdiSubWindow *sub = area->addSubWindow(childForm);
    auto *hiddenForm = new QWidget;
    hiddenForm->setObjectName(QStringLiteral("frmHidden"));
    auto *other = new QWidget;
    other->setObjectName(QStringLiteral("FrmOther"));
    // Delete-on-close lets the QPointers below turn null once a closed form is destroyed.
    for (QWidget *w : {main, other, hiddenForm})
        w->setAttribute(Qt::WA_DeleteOnClose);
    main->show();
    other->show();
    sub->show();
    QPointer<QWidget> keepMain = main, goneOther = other, goneHidden = hiddenForm;
    QPointer<QMdiSubWindow> goneSub = sub;

    UnloadFormsExcept(QStringLiteral("frmmain"));
    // QTRY because delete-on-close destroys through the event loop, not inside UnloadFormsExcept.
    QTRY_VERIFY(!goneOther);
    QTRY_VERIFY(!goneHidden);
    QVERIFY(keepMain && keepMain->isVisible());
    // The MDI sub-window may be either destroyed or only hidden.
    QVERIFY(!goneSub || !goneSub->isVisible());
    // The kept form has no parent, so the test deletes it itself.
    delete main;
}

// 2024-01-01 is a Monday and 2024-01-07 a Sunday. The Korean rows check full and abbreviated
// names; the German rows use a locale whose week begins on Monday.
void TstFormHelpers::weekdayName_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<bool>("abbreviate");
    QTest::addColumn<QString>("name");
    QTest::newRow("Korean Monday") << "ko_KR" << QDate(2024, 1, 1) << false << "월요일";
    QTest::newRow("Korean Sunday, short") << "ko_KR" << QDate(2024, 1, 7) << true << "일";
    // A week that starts on Monday must not shift the names by a day.
    QTest::newRow("German Monday") << "de_DE" << QDate(2024, 1, 1) << false << "Montag";
    QTest::newRow("German Sunday") << "de_DE" << QDate(2024, 1, 7) << false << "Sonntag";
}

void TstFormHelpers::weekdayName()
{
    QFETCH(QString, locale);
    QFETCH(QDate, date);
    QFETCH(bool, abbreviate);
    // The previous default locale is saved and restored before QTEST, so a failed comparison
    // cannot leave the process-wide default changed.
    const QLocale before;
    QLocale::setDefault(QLocale(locale));
    const QString name = GetWeekdayName(date, abbreviate);
    QLocale::setDefault(before);
    QTEST(name, "name");
}

// Input uses "description|patterns" pairs with ';' between patterns. Output is Qt's "description
// (p1 p2)", with entries joined by ";;". A parenthesised pattern list already in the description
// is not repeated, blanks are trimmed, and empty patterns are dropped, e.g. "텍스트 | *.txt ; ;*.csv"
// gives "텍스트 (*.txt *.csv)".
void TstFormHelpers::dialogFilter_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("qt");
    QTest::newRow("one entry") << "그림 파일|*.bmp;*.jpg;*.gif"
                               << "그림 파일 (*.bmp *.jpg *.gif)";
    QTest::newRow("patterns in the description") << "Pictures (*.bmp;*.jpg;*.gif)|*.bmp;*.jpg;*.gif"
                                                 << "Pictures (*.bmp *.jpg *.gif)";
    QTest::newRow("two entries") << "엑셀 파일|*.xlsx|모든 파일|*.*"
                                 << "엑셀 파일 (*.xlsx);;모든 파일 (*.*)";
    QTest::newRow("blanks and empty patterns") << "텍스트 | *.txt ; ;*.csv"
                                               << "텍스트 (*.txt *.csv)";
}

void TstFormHelpers::dialogFilter()
{
    QFETCH(QString, filter);
    QTEST(DialogFilterToQt(filter), "qt");
}

// With no answer queued, the recorded dialog counts as cancelled and ShowOpenDialog returns an
// empty string. An empty filter falls back to the pictures filter. The starting folder is the
// program home until a file is chosen, then that file's folder, and back to home once that folder
// no longer exists.
void TstFormHelpers::openDialogRemembersFolder()
{
    TestEnv env;
    QTemporaryDir pictures;
    // The '#' in the name checks that the chosen path is handled as a plain path.
    const QString chosen = pictures.path() + QStringLiteral("/b#1.jpg");

    // First run: the program folder, the pictures filter; cancelled.
    QCOMPARE(ShowOpenDialog(nullptr, QStringLiteral("그림 선택"), QStringLiteral("a.jpg"), QString()),
             QString());
    QCOMPARE(env.ui.fileDialogs.size(), 1);
    QCOMPARE(env.ui.fileDialogs[0].folder, env.home());
    QCOMPARE(env.ui.fileDialogs[0].title, QStringLiteral("그림 선택"));
    QCOMPARE(env.ui.fileDialogs[0].fileName, QStringLiteral("a.jpg"));
    QCOMPARE(env.ui.fileDialogs[0].filter, QStringLiteral("Pictures (*.bmp *.jpg *.gif)"));

    // Cancel kept the folder; a choice moves it to the chosen file's folder.
    env.ui.fileAnswers.enqueue(chosen);
    // An explicit filter goes through the same conversion as DialogFilterToQt.
    QCOMPARE(ShowOpenDialog(nullptr, QString(), QString(), QStringLiteral("그림 파일|*.jpg")), chosen);
    QCOMPARE(env.ui.fileDialogs[1].folder, env.home());
    QCOMPARE(env.ui.fileDialogs[1].filter, QStringLiteral("그림 파일 (*.jpg)"));
    ShowOpenDialog(nullptr, QString(), QString(), QString());
    QCOMPARE(env.ui.fileDialogs[2].folder, pictures.path());

    // The remembered folder is gone: back to the program folder.
    QVERIFY(pictures.remove());
    ShowOpenDialog(nullptr, QString(), QString(), QString());
    QCOMPARE(env.ui.fileDialogs[3].folder, env.home());
}

// Cancelling gives -1. A chosen colour comes back packed as BGR: QColor(3,55,150) gives red 3 =
// 0x03 in the low byte, green 55 = 0x37, and blue 150 = 0x96 in the high byte, so 0x963703.
void TstFormHelpers::colorDialog()
{
    TestEnv env;
    QCOMPARE(ShowColorDialog(nullptr, QStringLiteral("색상"), 0xB9DCB9), -1);
    env.ui.colorAnswers.enqueue(QColor(3, 55, 150));
    QCOMPARE(ShowColorDialog(nullptr, QStringLiteral("색상"), 0xB9DCB9), 0x963703);
}

// Only an existing local file and http or https URLs are opened, and the scheme comes back in
// lower case. file: URLs, other schemes, ftp, a bare host name and the empty string are refused.
void TstFormHelpers::shellOpen_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("opened"); // "" when refused; "file" for the local file made by the test
    QTest::newRow("local file with # and ?") << "file"
                                             << "file";
    QTest::newRow("web page") << "http://shop.example.com/html/paper.php?category_code=10"
                              << "http://shop.example.com/html/paper.php?category_code=10";
    QTest::newRow("secure web page") << "HTTPS://example.com/taleno"
                                     << "https://example.com/taleno";
    QTest::newRow("file URL") << "file:///etc/passwd"
                              << "";
    QTest::newRow("other scheme") << "javascript:alert(1)"
                                  << "";
    QTest::newRow("ftp") << "ftp://example.com/x"
                         << "";
    QTest::newRow("bare host") << "www.example.com"
                               << "";
    QTest::newRow("empty") << ""
                           << "";
}

// The file name has a space, '#' and '?', so it opens only if treated as a local path and not
// parsed as a URL with a fragment or query.
void TstFormHelpers::shellOpen()
{
    QFETCH(QString, target);
    QFETCH(QString, opened);
    TestEnv env;
    const QString file = env.path(QStringLiteral("목록 #1?.xlsx"));
    // The marker "file" is swapped for the path of a file created here, for both the target and
    // the expected result.
    if (target == QLatin1String("file")) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        target = opened = file;
    }
    // ShellOpen's return value must match whether anything was expected to open.
    QCOMPARE(ShellOpen(nullptr, target), !opened.isEmpty());
    if (opened.isEmpty()) {
        QVERIFY(env.ui.openedUrls.isEmpty());
        return;
    }
    QCOMPARE(env.ui.openedUrls.size(), 1);
    const QUrl url = env.ui.openedUrls[0];
    // A local file is compared through toLocalFile, which undoes the percent-encoding of '#' and
    // '?'.
    if (opened == file)
        QCOMPARE(url.toLocalFile(), file);
    else
        QCOMPARE(url.toString(), opened);
}

// Matching is a case-sensitive prefix search from the top. "Ap" finds Apple (0) and "ap" finds
// apricot (1). The current index moves only when select is true, and a failed search with select
// set clears it to -1. Empty text never matches.
void TstFormHelpers::findComboItem_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("select");
    QTest::addColumn<int>("found");
    QTest::addColumn<int>("selected"); // the combo's index afterwards (it starts at 2)
    QTest::newRow("prefix") << "Ap" << false << 0 << 2;
    QTest::newRow("case counts") << "ap" << true << 1 << 1;
    QTest::newRow("whole entry") << "COM1" << true << 3 << 3;
    QTest::newRow("longer than every entry") << "Bananas and more" << false << -1 << 2;
    QTest::newRow("no match clears with select") << "Z" << true << -1 << -1;
    QTest::newRow("empty text, select") << "" << true << -1 << -1;
    QTest::newRow("empty text") << "" << false << -1 << 2;
}

void TstFormHelpers::findComboItem()
{
    QFETCH(QString, text);
    QFETCH(bool, select);
    QComboBox combo;
    // The search starts with index 2 ("Banana") current, so an unchanged index shows the combo was
    // left alone.
    combo.addItems({"Apple", "apricot", "Banana", "COM1", "COM10"});
    combo.setCurrentIndex(2);
    QTEST(FindComboItem(&combo, text, select), "found");
    QTEST(combo.currentIndex(), "selected");
}

// An invalid variant, a null string and a null variant typed as qlonglong all give "". Numbers
// give their plain text, and true gives "True" with a capital T.
void TstFormHelpers::nullToStr_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("invalid") << QVariant() << "";
    QTest::newRow("null text") << QVariant(QString()) << "";
    QTest::newRow("null of a number column") << QVariant(QMetaType::fromType<qlonglong>()) << "";
    QTest::newRow("text") << QVariant(QStringLiteral("상품")) << "상품";
    QTest::newRow("number") << QVariant(qlonglong(1500)) << "1500";
    QTest::newRow("real") << QVariant(2.5) << "2.5";
    QTest::newRow("boolean") << QVariant(true) << "True";
}

void TstFormHelpers::nullToStr()
{
    QFETCH(QVariant, value);
    QTEST(NullToStr(value), "text");
}

// With no option set, the result is 0. After option 2 and then option 1 are set, the result is 1.
// None of these calls shows a box.
void TstFormHelpers::selectedOption()
{
    TestEnv env;
    QWidget form;
    QList<SSOption *> options;
    for (int i = 0; i < 3; ++i)
        options.append(new SSOption(QString::number(i), &form));
    QCOMPARE(GetSelOptionIdx(options), 0);
    options[2]->setValue(true);
    QCOMPARE(GetSelOptionIdx(options), 2);
    options[1]->setValue(true);
    QCOMPARE(GetSelOptionIdx(options), 1);
    QVERIFY(env.ui.boxes.isEmpty());

    // A missing element: the procedure's own error box, and 0.
    options[0]->setValue(true);
    QCOMPARE(GetSelOptionIdx(QList<SSOption *>{nullptr, options[0]}), 0);
    QCOMPARE(env.ui.lastBoxText(), QStringLiteral("Error 340 (Control array element '0' doesn't exist) in "
                                                  "procedure GetSelOptionIdx of Module modOptionBtn"));
}

// The style makes the panel bold at 16 points with fixed back and fore colours, and turns an inset
// outer bevel into a raised one.
void TstFormHelpers::captionPanelStyle()
{
    SSPanel panel(QStringLiteral("사용자"));
    panel.setBevelOuter(SSPanel::BevelInset);
    SetCaptionPanelStyle(&panel);
    QCOMPARE(Units::bgrColor(panel.BackColor()), QColor(234, 233, 233));
    QCOMPARE(Units::bgrColor(panel.ForeColor()), QColor(87, 159, 174));
    QVERIFY(panel.font().bold());
    QCOMPARE(panel.font().pointSize(), 16);
    QCOMPARE(panel.BevelOuter(), int(SSPanel::BevelRaised));
}

// Elements of a control array share one object name and are told apart by SetControlIndex. They
// sit inside a child frame and are still found from the form. ControlArray lists them by index,
// not by creation order. An index with no element gives nullptr. A plain widget and nullptr are
// not control arrays.
void TstFormHelpers::controlArrays()
{
    QWidget form;
    QWidget frame(&form);
    auto *plain = new QLineEdit(&form);
    plain->setObjectName(QStringLiteral("txtBigo"));
    SSOption *opts[2];
    for (int i = 1; i >= 0; --i) { // made in reverse: the order comes from the index
        opts[i] = new SSOption(&frame);
        opts[i]->setObjectName(QStringLiteral("optPrinter"));
        SetControlIndex(opts[i], i);
    }
    QVERIFY(!IsControlArray(plain));
    QVERIFY(!IsControlArray(nullptr));
    QVERIFY(IsControlArray(opts[0]));
    QCOMPARE(ControlIndex(opts[1]), 1);
    QCOMPARE(FindControl<SSOption>(&form, QStringLiteral("optPrinter"), 1), opts[1]);
    QCOMPARE(FindControl<SSOption>(&form, QStringLiteral("optPrinter"), 2), nullptr);
    QCOMPARE(ControlArray<SSOption>(&form, QStringLiteral("optPrinter")),
             (QList<SSOption *>{opts[0], opts[1]}));
}

// QTEST_MAIN builds the application object and runs every private slot. The moc include is
// required because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TstFormHelpers)
#include "tst_formhelpers.moc"
