// A host's form with the six controls, compiled by uic against the installed headers and
// linked with the installed library only, driven by keys and clicks.
#include "modaldriving.h"
#include "ui_consumerform.h"

#include <qxcontrols/frmcaln.h>
#include <qxcontrols/frmeasydate.h>
#include <qxcontrols/version.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace DateTesting;

// Each test gets a fresh form: init builds it through the uic-generated Ui::ConsumerForm, shows it
// and waits until it is active, and cleanup destroys it, so no typed text, selection or focus
// carries from one test to the next.
class TstConsumerForm : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void loadsWithTheFormsValues();
    void partialDateRefusesTab_data();
    void partialDateRefusesTab();
    void stepperSteps();
    void calendarTakesTheClickedDay();
    void presetFillsTheRange();
    void comboFindsCodes();
    void textRaisesChangeTwice();
    void versionHeaderIsThePackages();

private:
    QWidget *focusInto(QWidget *control);

    // Owns the top-level form; the raw pointers in m_ui point at its children and are left
    // dangling once cleanup resets it, until init calls setupUi again.
    std::unique_ptr<QWidget> m_form;
    Ui::ConsumerForm m_ui;
};

void TstConsumerForm::init()
{
    m_form = std::make_unique<QWidget>();
    m_ui.setupUi(m_form.get());
    m_form->show();
    // Key clicks and focus checks need the form to be the active window, so a form that never
    // activates fails here and not in a later comparison.
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
}

void TstConsumerForm::cleanup()
{
    cancelPendingModals();
    // The screenshot is taken before the reset, while the form and its controls still exist.
    shoot(m_form.get(), QStringLiteral("consumer-form.png"));
    m_form.reset();
}

// Gives the control the focus as a click would and returns the widget that took it.
QWidget *TstConsumerForm::focusInto(QWidget *control)
{
    control->setFocus(Qt::MouseFocusReason);
    // The application's focus widget is returned, not the control: a composite control hands focus
    // to an inner box, and that inner widget is what the tests type into and cast to QLineEdit.
    return QApplication::focusWidget();
}

void TstConsumerForm::loadsWithTheFormsValues()
{
    QCOMPARE(m_ui.txtAmount->AcceptType(), QxControls::CharacterType::Numbers);
    QVERIFY(m_ui.txtAmount->ShowSeparate());
    QCOMPARE(m_ui.txtAmount->ConvertCase(), QxControls::CaseType::All);
    QCOMPARE(m_ui.txtAmount->MaxLength(), 7);
    QCOMPARE(m_ui.txtAmount->Text(), QStringLiteral("1500")); // read without the separators
    QVERIFY(!m_ui.cmbKind->AutoTab());
    QCOMPARE(m_ui.datFrom->Text(), QStringLiteral("2024-02-29"));
    QCOMPARE(m_ui.datFrom->BackColor(), QColor(255, 255, 192));
    QCOMPARE(m_ui.dateTo->Text(), QStringLiteral("2024-02-01"));
    QVERIFY(m_ui.dateTo->AutoTab());
    // The font reaches the date box itself.
    QCOMPARE(m_ui.dateTo->findChild<QLineEdit *>()->font().pointSize(), 11);
    QCOMPARE(m_ui.advDay->Text(), QStringLiteral("2023-12-31"));
    QCOMPARE(m_ui.term->Text1(), QStringLiteral("2024-01-01"));
    QCOMPARE(m_ui.term->Text2(), QStringLiteral("2024-01-31"));
    QCOMPARE(m_ui.term->EasyDateShowPos(), 2);
    // The range box's Enabled is kept, not applied.
    QVERIFY(!m_ui.term->Enabled());
    QVERIFY(m_ui.term->isEnabled());
}

void TstConsumerForm::partialDateRefusesTab_data()
{
    QTest::addColumn<QString>("control");
    // One row for each date control class; each must refuse Tab on a half-typed date in the same
    // way.
    QTest::newRow("QxDat1") << QStringLiteral("datFrom");
    QTest::newRow("QxDate") << QStringLiteral("dateTo");
    QTest::newRow("QxDateAdv") << QStringLiteral("advDay");
    QTest::newRow("QxTerm") << QStringLiteral("term");
}

void TstConsumerForm::partialDateRefusesTab()
{
    QFETCH(QString, control);
    // The control is looked up by the row's object name; if its focus goes anywhere but a line
    // edit, the cast yields null and the QVERIFY below stops the row.
    auto *box = qobject_cast<QLineEdit *>(focusInto(m_form->findChild<QWidget *>(control)));
    QVERIFY(box);
    const QString typed = typePartialDate(box);
    QCOMPARE(typed, QStringLiteral("2024-1_-__"));

    QString title;
    // Armed before the Tab, because the message box opens inside keyClick; the box's title is
    // written into title, which is compared once keyClick returns.
    escapeNextModal(&title);
    QTest::keyClick(box, Qt::Key_Tab);
    QCOMPARE(title, QStringLiteral("날짜입력 확인"));
    // The window system gives the form back its activation when the box closes; the box kept
    // the form's focus.
    QCOMPARE(m_form->focusWidget(), box);
    QCOMPARE(box->displayText(), typed);
    // Activation is restored before QApplication::focusWidget is read, since that call reports
    // focus only for the active window.
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    QCOMPARE(QApplication::focusWidget(), box);

    // A whole date lets the focus go.
    QTest::keyClicks(box, QStringLiteral("231"));
    QTest::keyClick(box, Qt::Key_Tab);
    // After "231" completes the month and day, 2024-12-31 is a whole date; QTRY_VERIFY polls
    // because the focus may move only once queued events have run.
    QTRY_VERIFY(QApplication::focusWidget() != box);
}

void TstConsumerForm::stepperSteps()
{
    // The stepper and its two buttons are found by object name inside advDay, so renaming them in
    // the library breaks this test.
    auto *stepper = m_ui.advDay->findChild<QWidget *>(QStringLiteral("udMvDay"));
    QVERIFY(stepper);
    auto *up = stepper->findChild<QAbstractButton *>(QStringLiteral("udUp"));
    auto *down = stepper->findChild<QAbstractButton *>(QStringLiteral("udDown"));
    QVERIFY(up && down);
    // Starting from 2023-12-31, one step up crosses into 2024-01-01 and two steps down give
    // 2023-12-30: each step is one day, across both month and year ends.
    click(up);
    QCOMPARE(m_ui.advDay->Text(), QStringLiteral("2024-01-01"));
    click(down);
    click(down);
    QCOMPARE(m_ui.advDay->Text(), QStringLiteral("2023-12-30"));
}

void TstConsumerForm::calendarTakesTheClickedDay()
{
    // The spy exists before the click, so the DateClick raised while the picker handles the day is
    // counted.
    QSignalSpy dateClick(m_ui.dateTo, &QxControls::QxDate::DateClick);
    bool libraryPicker = false;
    QDate shown;
    // Any modal other than the library's FrmCaln is closed so that the click returns, and
    // libraryPicker stays false to fail the test.
    onNextModal([&](QWidget *modal) {
        auto *picker = qobject_cast<QxControls::FrmCaln *>(modal);
        libraryPicker = picker != nullptr;
        if (!picker) {
            modal->close();
            return;
        }
        // The date the picker opened on is recorded before the click changes the selection; it
        // must be the box's current 2024-02-01.
        shown = picker->MonthView1()->selectedDate();
        QTest::mouseClick(calendarView(picker->MonthView1())->viewport(), Qt::LeftButton, Qt::NoModifier,
                          day15Cell(picker->MonthView1()).center());
    });
    click(m_ui.dateTo->findChild<QAbstractButton *>(QStringLiteral("cmdCaln")));
    QVERIFY(libraryPicker);
    QCOMPARE(shown, QDate(2024, 2, 1));
    QCOMPARE(m_ui.dateTo->Text(), QStringLiteral("2024-02-15"));
    QCOMPARE(dateClick.size(), 1);
}

void TstConsumerForm::presetFillsTheRange()
{
    bool libraryDialog = false;
    onNextModal([&](QWidget *modal) {
        auto *dialog = qobject_cast<QxControls::FrmEasyDate *>(modal);
        libraryDialog = dialog != nullptr;
        if (!dialog) {
            modal->close();
            return;
        }
        // Button 16's caption is checked before it is clicked, so a change in the button numbering
        // fails here instead of filling some other range.
        QCOMPARE(dialog->cmdTermCng(16)->text(), QStringLiteral("1분기"));
        click(dialog->cmdTermCng(16));
    });
    click(m_ui.term->findChild<QAbstractButton *>(QStringLiteral("cmdAdvn")));
    QVERIFY(libraryDialog);
    // The preset is computed from today's date, so the expectations use the current year: its
    // January 1 to March 31.
    const int year = QDate::currentDate().year();
    QCOMPARE(m_ui.term->Text1(), QDate(year, 1, 1).toString(Qt::ISODate));
    QCOMPARE(m_ui.term->Text2(), QDate(year, 3, 31).toString(Qt::ISODate));
}

void TstConsumerForm::comboFindsCodes()
{
    QxControls::QxCombo *combo = m_ui.cmbKind;
    QVERIFY(combo->AddItem(QStringLiteral("사과"), QVariant(), QStringLiteral("A01")));
    QVERIFY(combo->AddItem(QStringLiteral("배"), QVariant(), QStringLiteral("B02")));
    QVERIFY(combo->AddItem(QStringLiteral("귤"), QVariant(), QStringLiteral("C03")));
    QSignalSpy clicks(combo, &QxControls::QxCombo::Click);
    // Without the second argument FindCODE only returns the index: C03 is item 2, and ListIndex
    // stays -1.
    QCOMPARE(combo->FindCODE(QStringLiteral("C03")), 2);
    QCOMPARE(combo->ListIndex(), -1);
    // With true the match is also selected, which sets Text and Text2 and raises Click once.
    QCOMPARE(combo->FindCODE(QStringLiteral("B02"), true), 1);
    QCOMPARE(combo->Text(), QStringLiteral("배"));
    QCOMPARE(combo->Text2(), QStringLiteral("B02"));
    QCOMPARE(clicks.size(), 1);
    // Codes match case-sensitively: "b02" returns -1 and leaves the selection on item 1.
    QCOMPARE(combo->FindCODE(QStringLiteral("b02"), true), -1);
    QCOMPARE(combo->ListIndex(), 1);

    // A key in the list moves the selection, and the code follows it.
    QTest::keyClick(focusInto(combo), Qt::Key_Down);
    QCOMPARE(combo->Text2(), QStringLiteral("C03"));
}

void TstConsumerForm::textRaisesChangeTwice()
{
    auto *box = qobject_cast<QLineEdit *>(focusInto(m_ui.txtAmount));
    QVERIFY(box);
    // Home, Shift+End and Delete empty the box whatever the form put in it, and "123" is typed
    // before the spy exists, so only the fourth digit's signals are counted.
    QTest::keyClick(box, Qt::Key_Home);
    QTest::keyClick(box, Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, QStringLiteral("123"));
    QSignalSpy changes(m_ui.txtAmount, &QxControls::QxText::Change);
    // The fourth digit makes the box write "1,234" itself: the host hears both texts.
    QTest::keyClick(box, Qt::Key_4);
    QCOMPARE(box->text(), QStringLiteral("1,234"));
    QCOMPARE(changes.size(), 2);
}

// The installed version header names the version that find_package found.
void TstConsumerForm::versionHeaderIsThePackages()
{
    QCOMPARE(QStringLiteral(QXCONTROLS_VERSION_STR), QStringLiteral(QXCONTROLS_PACKAGE_VERSION));
    // The major, minor and patch numbers joined with dots must spell the same version, so the
    // parts and the string cannot drift apart.
    QCOMPARE(QStringLiteral("%1.%2.%3")
                 .arg(QXCONTROLS_VERSION_MAJOR)
                 .arg(QXCONTROLS_VERSION_MINOR)
                 .arg(QXCONTROLS_VERSION_PATCH),
             QStringLiteral(QXCONTROLS_PACKAGE_VERSION));
    // The file version is compared with a fixed string in its own format, not with the package
    // version.
    QCOMPARE(QStringLiteral(QXCONTROLS_FILE_VERSION_STR), QStringLiteral("1.05.0063"));
}

// QTEST_MAIN creates a QApplication here, which the shown windows, focus and modal dialogs need.
QTEST_MAIN(TstConsumerForm)
#include "tst_consumerform.moc"
