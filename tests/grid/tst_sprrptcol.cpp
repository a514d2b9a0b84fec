/*
 * Tests the report-column dialog FrmSprRPTCol on a form holding a five-column grid. The dialog
 * lists the grid's visible columns as tick boxes and saves the choice to an ini section named
 * after the grid. It asks before closing on unsaved changes, and keeps open with the change after
 * a failed save. Each test sets up a TestEnv, whose path() maps files into a scratch home and
 * whose ui records message boxes and answers them from a queue. Then it calls SetParam with the
 * form and grid, shows the dialog and works on its List1, chkAll, cmdSave and cmdClose widgets.
 */
#include "fonts.h"
#include "fpspread.h"
#include "frmsprrptcol.h"
#include "testenv.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

// A window with a grid of five captioned columns.
struct Form
{
    // The form's and the grid's object names match the FormIni/FrmReport.ini file and the
    // spList_RPTCOL section that listsAndSaves expects.
    Form()
    {
        widget.setObjectName(QStringLiteral("FrmReport"));
        // The grid is a child of widget and is deleted with it.
        grid = new FpSpread(&widget);
        grid->setObjectName(QStringLiteral("spList"));
        grid->setMaxCols(5);
        grid->setMaxRows(3);
        const QStringList captions{"코드", "상품명", "바코드", "단가", "비고"};
        // Captions go into row 0, the header row, which gives the names the dialog lists.
        for (int c = 1; c <= 5; ++c)
            grid->SetText(c, 0, captions[c - 1]);
    }
    QWidget widget;
    FpSpread *grid;
};

QByteArray readFile(const QString &path)
{
    QFile f(path);
    // A missing or unreadable file gives an empty array, which no expected content equals.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    // The parent folder is made first, since the ini file lives under FormIni.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // QVERIFY in a void helper only returns from the helper; the calling test goes on.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QStringList listed(QListWidget *list)
{
    QStringList out;
    // Each item becomes "column:caption:ticked", the column number taken from UserRole; for
    // example "2:상품명:1" is column 2, ticked.
    for (int i = 0; i < list->count(); ++i)
        out << QStringLiteral("%1:%2:%3")
                   .arg(list->item(i)->data(Qt::UserRole).toInt())
                   .arg(list->item(i)->text())
                   .arg(list->item(i)->checkState() == Qt::Checked ? 1 : 0);
    return out;
}

} // namespace

class TestSprRptCol : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Fonts::installSubstitutions(); }
    void listsAndSaves_data();
    void listsAndSaves();
    void asksBeforeLosingChanges_data();
    void asksBeforeLosingChanges();
    void failedSaveKeepsWindowOpen();
};

void TestSprRptCol::listsAndSaves_data()
{
    QTest::addColumn<QByteArray>("before"); // the layout file, "" for none
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QByteArray>("after");
    // Column 3 is hidden in the test, so it is never listed. Saving writes CRLF lines; keys
    // already in the file keep their places, and a new key such as 2 goes to the end.
    QTest::newRow("no file: all ticked, file made")
        << QByteArray() << QStringList{"1:코드:1", "2:상품명:1", "4:단가:1", "5:비고:1"}
        << QByteArray("[spList_RPTCOL]\r\n1=1\r\n2=1\r\n4=1\r\n5=1\r\n");
    // Column 3 is hidden: not listed, and its stored value survives. A missing key counts
    // as ticked; only the first character counts.
    QTest::newRow("stored choice")
        << QByteArray("[FormPosition]\r\nLeft=15\r\n[spList_RPTCOL]\r\n1=0\r\n3=0\r\n4=10\r\n5=01\r\n")
        << QStringList{"1:코드:0", "2:상품명:1", "4:단가:1", "5:비고:0"}
        << QByteArray("[FormPosition]\r\nLeft=15\r\n[spList_RPTCOL]\r\n1=0\r\n3=0\r\n4=1\r\n5=0\r\n2=1\r\n");
}

void TestSprRptCol::listsAndSaves()
{
    QFETCH(QByteArray, before);
    QFETCH(QStringList, items);
    QFETCH(QByteArray, after);
    // TestEnv gives each test a fresh home; path() maps the relative ini path into it.
    TestEnv env;
    const QString path = env.path("FormIni/FrmReport.ini");
    if (!before.isEmpty())
        writeFile(path, before);
    Form form;
    // Column 3 is hidden before SetParam, so the list leaves it out.
    form.grid->setCol(3);
    form.grid->setColHidden(true);
    FrmSprRPTCol window;
    window.SetParam(&form.widget, form.grid);
    window.show();
    auto *list = window.findChild<QListWidget *>("List1");
    QCOMPARE(listed(list), items);
    // Filling the list does not count as a change.
    QVERIFY(!window.isChanged());

    // Saving writes the file, shows exactly one completion box and hides the dialog.
    QTest::mouseClick(window.findChild<QPushButton *>("cmdSave"), Qt::LeftButton);
    QCOMPARE(readFile(path), after);
    QCOMPARE(env.ui.boxes.size(), 1);
    QCOMPARE(env.ui.boxes[0].request.text, QStringLiteral("저장을 완료하였습니다."));
    QVERIFY(!window.isVisible());
}

void TestSprRptCol::asksBeforeLosingChanges_data()
{
    QTest::addColumn<QString>("change"); // "", "tick twice", "all"
    QTest::addColumn<bool>("useEsc");
    QTest::addColumn<int>("questions");
    // questions is how many boxes closing must show; untick then tick again still counts as a
    // change.
    QTest::newRow("unchanged") << "" << false << 0;
    QTest::newRow("ticked and unticked") << "tick twice" << false << 1;
    QTest::newRow("all box") << "all" << false << 1;
    QTest::newRow("Esc") << "tick twice" << true << 1;
}

void TestSprRptCol::asksBeforeLosingChanges()
{
    QFETCH(QString, change);
    QFETCH(bool, useEsc);
    QFETCH(int, questions);
    TestEnv env;
    Form form;
    FrmSprRPTCol window;
    window.SetParam(&form.widget, form.grid);
    window.show();
    auto *list = window.findChild<QListWidget *>("List1");
    // Item 1 goes off and back on: the same ticks as before, yet the dialog must still ask.
    if (change == "tick twice") {
        list->item(1)->setCheckState(Qt::Unchecked);
        list->item(1)->setCheckState(Qt::Checked);
    } else if (change == "all") {
        // With no file every item already starts ticked, yet clicking chkAll still counts as a
        // change.
        QTest::mouseClick(window.findChild<QCheckBox *>("chkAll"), Qt::LeftButton);
        for (const QString &item : listed(list))
            QVERIFY2(item.endsWith(":1"), qPrintable(item));
    }
    auto close = [&] {
        if (useEsc)
            QTest::keyClick(&window, Qt::Key_Escape);
        else
            QTest::mouseClick(window.findChild<QPushButton *>("cmdClose"), Qt::LeftButton);
    };
    // A No is queued for the close question; when none is asked the answer is left unused.
    env.ui.boxAnswers.enqueue(MsgButton::No);
    close();
    QCOMPARE(env.ui.boxes.size(), questions);
    if (questions) {
        const MessageRequest &q = env.ui.boxes[0].request;
        QCOMPARE(q.text, QStringLiteral("수정된 내용이 저장되지 않았습니다. 그래도, 닫으시겠습니까?"));
        QCOMPARE(q.defaultButton, MsgButton::No);
        QCOMPARE(q.icon, MsgIcon::Question);
        // Answering No keeps the dialog open.
        QVERIFY(window.isVisible());
        // Answering Yes to the second question closes it.
        env.ui.boxAnswers.enqueue(MsgButton::Yes);
        close();
    }
    QVERIFY(!window.isVisible());
    // Nothing was saved, so the FormIni folder was never made.
    QVERIFY(!QFile::exists(env.path("FormIni")));
}

void TestSprRptCol::failedSaveKeepsWindowOpen()
{
    TestEnv env;
    // A plain file named FormIni stands where the folder must go, so the save fails.
    writeFile(env.path("FormIni"), "a file where the folder should be");
    Form form;
    FrmSprRPTCol window;
    window.SetParam(&form.widget, form.grid);
    window.show();
    auto *list = window.findChild<QListWidget *>("List1");
    list->item(0)->setCheckState(Qt::Unchecked);
    QTest::mouseClick(window.findChild<QPushButton *>("cmdSave"), Qt::LeftButton);
    QCOMPARE(env.ui.boxes.size(), 1);
    // Only the start and end of the error text are fixed; the description between them is left
    // free.
    QVERIFY(env.ui.lastBoxText().startsWith("Error 75 ("));
    QVERIFY(env.ui.lastBoxText().endsWith(") in procedure cmdSave_Click of Form FrmSprRPTCol"));
    // After a failed save the dialog stays open and changed, with the user's untick kept.
    QVERIFY(window.isVisible());
    QVERIFY(window.isChanged());
    QCOMPARE(list->item(0)->checkState(), Qt::Unchecked);
}

QTEST_MAIN(TestSprRptCol)
#include "tst_sprrptcol.moc"
