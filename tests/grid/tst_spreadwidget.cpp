/*
 * Drives a real, shown FpSpread with QTest key presses, mouse clicks and help events, then checks
 * the signals it emits (KeyDown, Click, Change, EditMode, ButtonClicked and others) and the state
 * it ends in. Most tests start from shownGrid, a focused 4 x 6 grid whose cells hold
 * "r<row>c<col>". The helpers cellCenter, keyDowns and click turn 1-based grid cells into viewport
 * points and count key codes. Cell properties are set in two steps: setCol/setRow first pick a
 * cell, or with -1 a whole column or row as these tests use it, and only then does a setter such
 * as setLock or setCellType apply to that choice. The last test saves a picture of a styled grid.
 */
#include "fonts.h"
#include "fpspread.h"
#include "keychords.h"
#include "shots.h"
#include "spreadmodel.h"
#include "units.h"

#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QToolTip>
#include <QtTest>

// The grid as a person uses it: real key presses and clicks on a shown window.
class TstSpreadWidget : public QObject
{
    Q_OBJECT

private:
    // A shown 4 x 6 grid with texts, focused.
    static std::unique_ptr<FpSpread> shownGrid()
    {
        // Returned as a unique_ptr so each test owns its top-level window and can delete it early,
        // as deletingTheGridWithItsEditorOpen does with reset().
        auto g = std::make_unique<FpSpread>();
        g->setObjectName("spList");
        g->resize(500, 260);
        g->setMaxCols(4);
        g->setMaxRows(6);
        // Cell (c, r) holds "r<r>c<c>", so (3, 2) holds "r2c3"; the tip, sort and locked-cell
        // tests compare against these texts.
        for (int r = 1; r <= 6; ++r)
            for (int c = 1; c <= 4; ++c)
                g->SetText(c, r, QStringLiteral("r%1c%2").arg(r).arg(c));
        // Shown, activated and focused so that QTest key events reach the grid as typed keys
        // would.
        g->show();
        g->activateWindow();
        g->setFocus();
        // Only warns, so a window that never appears fails later at the test's own checks.
        if (!QTest::qWaitForWindowExposed(g.get()))
            qWarning("grid not exposed");
        return g;
    }
    static QPoint cellCenter(FpSpread &g, int col, int row)
    {
        // Grid coordinates are 1-based and the model's are 0-based, so column 3, row 4 becomes
        // model index (row 3, column 2).
        return g.visualRect(g.spreadModel()->index(row - 1, col - 1)).center();
    }
    static int keyDowns(const QSignalSpy &spy, int code)
    {
        // Counts only emissions whose first argument, the key code, equals code, so the extra key
        // downs of modifier keys do not count.
        return int(std::count_if(spy.begin(), spy.end(),
                                 [code](const QList<QVariant> &a) { return a.at(0).toInt() == code; }));
    }
    static void click(FpSpread &g, int col, int row, Qt::MouseButton button = Qt::LeftButton)
    {
        // The click goes to the viewport, which takes the view's mouse events, at the cell's
        // centre with no modifiers.
        QTest::mouseClick(g.viewport(), button, {}, cellCenter(g, col, row));
    }

private slots:
    // Font substitutions are installed once, before any test builds a widget.
    void initTestCase() { Fonts::installSubstitutions(); }

    void keyDownGivesKeyCodes_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("shift");
        // Each row gives the key and modifiers to press, then the code and shift KeyDown must
        // report; by these rows Ctrl gives shift 2, Ctrl+Shift 3 and Alt 4.
        QTest::newRow("Ctrl+E") << int(Qt::Key_E) << int(Qt::ControlModifier) << 69 << 2;
        QTest::newRow("Ctrl+Shift+F")
            << int(Qt::Key_F) << int(Qt::ControlModifier | Qt::ShiftModifier) << 70 << 3;
        QTest::newRow("Alt+W") << int(Qt::Key_W) << int(Qt::AltModifier) << 87 << 4;
        // Return and keypad Enter both report 13, so KeypadModifier must not change the code or
        // the shift.
        QTest::newRow("Enter") << int(Qt::Key_Return) << 0 << 13 << 0;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 13 << 0;
        QTest::newRow("F8") << int(Qt::Key_F8) << 0 << 119 << 0;
        QTest::newRow("Down") << int(Qt::Key_Down) << 0 << 40 << 0;
        QTest::newRow("Delete") << int(Qt::Key_Delete) << 0 << 46 << 0;
    }
    void keyDownGivesKeyCodes()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, code);
        QFETCH(int, shift);
        auto g = shownGrid();
        // Column and row -1 pick every cell, so setLock(true) locks the whole grid and a typed key
        // cannot open an editor that would take it.
        g->setCol(-1);
        g->setRow(-1);
        g->setLock(true); // no editor opens
        QSignalSpy spy(g.get(), &FpSpread::KeyDown);
        QTest::keyClick(g.get(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // The modifier keys come first, as key downs of their own (Ctrl is 17).
        QCOMPARE(keyDowns(spy, code), 1);
        // The last emission is the key itself, after the modifiers' own downs; its second argument
        // is the shift state.
        QCOMPARE(spy.last().at(0).toInt(), code);
        QCOMPARE(spy.last().at(1).toInt(), shift);
    }

    // The shared key table, through the grid's own key events.
    void keyDownTable_data()
    {
        // The key, modifiers, text, code and shift columns come from the shared key table, as the
        // QFETCH and QTEST calls below read them.
        addKeyChordColumns();
        addKeyChordRows();
    }
    void keyDownTable()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        auto g = shownGrid();
        g->setLock(true); // no editor opens
        QSignalSpy spy(g.get(), &FpSpread::KeyDown);
        // sendKeyEvent sends one press and one release with the table's exact text and no separate
        // events for the modifier keys, unlike keyClick.
        QTest::sendKeyEvent(QTest::Press, g.get(), Qt::Key(key), text, Qt::KeyboardModifiers(modifiers));
        QTest::sendKeyEvent(QTest::Release, g.get(), Qt::Key(key), text, Qt::KeyboardModifiers(modifiers));
        QList<QList<QVariant>> downs;
        // Modifier codes are dropped, so exactly one key down, the table's key, must remain.
        for (const QList<QVariant> &d : spy)
            if (!isModifierCode(d.at(0).toInt()))
                downs.append(d);
        QCOMPARE(downs.size(), 1);
        // QTEST compares against the current data row's code column, and the next line against its
        // shift column.
        QTEST(downs.first().at(0).toInt(), "code");
        QTEST(downs.first().at(1).toInt(), "shift");
    }

    void cellColours_data()
    {
        // bgr values pack a colour as 0x00BBGGRR: 0x963703 is red 0x03, green 0x37 and blue 0x96,
        // as the first row's QColor shows.
        QTest::addColumn<quint32>("bgr");
        QTest::addColumn<QColor>("color");
        const QPalette pal = QApplication::palette();
        QTest::newRow("plain") << quint32(0x963703) << QColor(0x03, 0x37, 0x96);
        // The two rows with 0x80000000 added expect the application palette's Base and Text
        // colours instead of a literal colour.
        QTest::newRow("window background") << quint32(0x80000005) << pal.color(QPalette::Base);
        QTest::newRow("window text") << quint32(0x80000008) << pal.color(QPalette::Text);
    }
    void cellColours()
    {
        QFETCH(quint32, bgr);
        QFETCH(QColor, color);
        // Never shown: setting and reading a colour needs no window.
        FpSpread g;
        g.setMaxCols(2);
        g.setMaxRows(2);
        g.setCol(2);
        g.setRow(2);
        // backColor returns the resolved colour in bgr form, so a palette entry comes back as that
        // palette colour's bgr value, not as the code that was set.
        g.setBackColor(bgr);
        QCOMPARE(g.backColor(), Units::bgrValue(color));
    }

    void ctrlKeysReachKeyDownWhileEditing()
    {
        // With the active cell always editing, the keys go to the editor first.
        auto g = shownGrid();
        // Permanent edit mode keeps an editor open on the active cell, so the keys below go to the
        // line edit before the grid.
        g->setEditModePermanent(true);
        g->setEditModeReplace(true);
        g->SetActiveCell(2, 3);
        g->setEditMode(true);
        QVERIFY(g->editMode());
        // The editor is found through the focus widget; it must be a QLineEdit inside this grid.
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        QVERIFY(g->isAncestorOf(editor));
        QSignalSpy spy(g.get(), &FpSpread::KeyDown);
        QTest::keyClick(editor, Qt::Key_E, Qt::ControlModifier);
        // Ctrl+E from the editor reaches KeyDown exactly once, with code 69 and shift 2.
        QCOMPARE(keyDowns(spy, 69), 1);
        QCOMPARE(spy.last().at(1).toInt(), 2);
        QTest::keyClick(editor, Qt::Key_Down); // passed on to the grid: still one event
        QCOMPARE(keyDowns(spy, 40), 1);
        // Down from the editor moved the active cell from row 3 to row 4.
        QCOMPARE(g->activeRow(), 4);
        // The grid itself, once the edit is over, reports keys again.
        g->setEditModePermanent(false);
        g->setEditMode(false);
        QVERIFY(!g->editMode());
        // The editor that had the focus is closed, so the focus goes back to the grid for the next
        // key.
        g->setFocus();
        QTest::keyClick(g.get(), Qt::Key_H, Qt::ControlModifier);
        // Ctrl+H gives 72, by the same letter code as Ctrl+E giving 69.
        QCOMPARE(keyDowns(spy, 72), 1);
    }

    void deletingTheGridWithItsEditorOpen()
    {
        // Closing the window moves the focus out of the editor while the grid is half gone.
        auto g = shownGrid();
        g->setEditModeReplace(true);
        g->SetActiveCell(2, 2);
        // In replace mode a plain letter on the active cell opens the editor.
        QTest::keyClick(g.get(), Qt::Key_A);
        QVERIFY(g->editMode());
        QPointer<QWidget> editor = QApplication::focusWidget();
        QVERIFY(editor && g->isAncestorOf(editor));
        QTest::keyPress(editor, Qt::Key_B); // a key still down when the grid goes
        // Deleting the grid also deletes its child editor, which the QPointer then sees as null.
        g.reset();
        QVERIFY(!editor);
        // Events posted during the teardown run here, so a crash in them fails this test.
        QApplication::processEvents();
    }

    void openEditorDoesNotUndoAProgramWrite()
    {
        // The list keeps an editor open on its active cell; the program refills it meanwhile.
        auto g = shownGrid();
        g->setEditModePermanent(true);
        g->SetActiveCell(2, 2);
        g->setEditMode(true);
        QVERIFY(g->editMode());
        // With repainting off, the editor still shows "r2c2" when SetText puts new text into the
        // cell under it.
        g->setReDraw(false);
        g->SetText(2, 2, "refilled");
        g->SetActiveCell(2, 3); // the editor closes before repainting is back on
        g->setReDraw(true);
        // Closing the editor must not write its stale "r2c2" back over the program's text.
        QCOMPARE(g->GetText(2, 2), QString("refilled"));
    }

    void typingEditsACell()
    {
        auto g = shownGrid();
        g->setEditModeReplace(true);
        g->SetActiveCell(2, 2);
        // In the checks below, EditMode's argument 2 is 1 on the emission that opens the editor
        // and 0 on the one that closes it; argument 3 is true on the closing one.
        QSignalSpy edits(g.get(), &FpSpread::EditMode);
        QSignalSpy changes(g.get(), &FpSpread::Change);
        // The first letter both opens the editor and goes into it, so "a" then "bc" makes "abc".
        QTest::keyClick(g.get(), Qt::Key_A);
        QVERIFY(g->editMode());
        QTest::keyClicks(QApplication::focusWidget(), "bc");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(g->GetText(2, 2), QString("abc")); // the editor commits from the event loop
        // Exactly two EditMode emissions: one for opening the editor and one for closing it.
        QCOMPARE(edits.count(), 2);
        QCOMPARE(edits.at(0).at(2).toInt(), 1);
        QCOMPARE(edits.at(1).at(2).toInt(), 0);
        QCOMPARE(edits.at(1).at(3).toBool(), true);
        // Change fires once, for column 2, row 2, when the edit is committed.
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes.first().at(0).toInt(), 2);
        QCOMPARE(changes.first().at(1).toInt(), 2);

        // A locked cell takes no typing.
        g->setFocus();
        // Only cell (3, 2) is locked, and it is then made active.
        g->setCol(3);
        g->setRow(2);
        g->setLock(true);
        g->SetActiveCell(3, 2);
        // Typed to the grid itself: a locked cell neither opens the editor nor changes its text.
        QTest::keyClicks(g.get(), "zz");
        QVERIFY(!g->editMode());
        QCOMPARE(g->GetText(3, 2), QString("r2c3"));
    }

    void clicks()
    {
        auto g = shownGrid();
        QSignalSpy clicks(g.get(), &FpSpread::Click);
        QSignalSpy dbl(g.get(), &FpSpread::DblClick);
        QSignalSpy right(g.get(), &FpSpread::RightClick);
        QSignalSpy ups(g.get(), &FpSpread::MouseUp);
        g->setOperationMode(FpSpread::OperationModeSingle); // a list: no editing on double click

        click(*g, 3, 4);
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(clicks.first().at(0).toInt(), 3);
        QCOMPARE(clicks.first().at(1).toInt(), 4);
        QCOMPARE(g->activeCol(), 3);
        QCOMPARE(g->activeRow(), 4);
        // MouseUp's first argument reports the button: 1 for this left click and 2 for the right
        // click below.
        QCOMPARE(ups.last().at(0).toInt(), 1);

        // One double click on (2, 5) gives one DblClick carrying column 2 and row 5.
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, cellCenter(*g, 2, 5));
        QCOMPARE(dbl.count(), 1);
        QCOMPARE(dbl.first().at(0).toInt(), 2);
        QCOMPARE(dbl.first().at(1).toInt(), 5);

        // The right button leaves the active cell where it is.
        const int activeRow = g->activeRow();
        click(*g, 4, 2, Qt::RightButton);
        // One right click emits RightClick twice: first with argument 1, then with argument 2 and
        // the cell, column 4, row 2.
        QCOMPARE(right.count(), 2);
        QCOMPARE(right.at(0).at(0).toInt(), 1);
        QCOMPARE(right.at(1).at(0).toInt(), 2);
        QCOMPARE(right.at(1).at(1).toInt(), 4);
        QCOMPARE(right.at(1).at(2).toInt(), 2);
        QCOMPARE(ups.last().at(0).toInt(), 2);
        QCOMPARE(g->activeRow(), activeRow);
    }

    void leaveCellCanBeCancelled()
    {
        auto g = shownGrid();
        // Every cell is locked, so Down only moves the active cell and opens no editor.
        g->setCol(-1);
        g->setRow(-1);
        g->setLock(true);
        g->SetActiveCell(1, 2);
        bool refuse = true;
        // The handler gets a pointer to the cancel flag; while refuse is true it vetoes every move
        // off the cell.
        connect(g.get(), &FpSpread::LeaveCell, g.get(),
                [&refuse](int, int, int, int, bool *cancel) { *cancel = refuse; });
        QTest::keyClick(g.get(), Qt::Key_Down);
        // A refused move leaves both the grid's active row and the view's current index, 0-based
        // row 1, on row 2.
        QCOMPARE(g->activeRow(), 2);
        QCOMPARE(g->currentIndex().row(), 1);
        refuse = false;
        QTest::keyClick(g.get(), Qt::Key_Down);
        QCOMPARE(g->activeRow(), 3);
    }

    void buttonCells_data()
    {
        QTest::addColumn<bool>("locked");
        QTest::addColumn<int>("drawMode");
        QTest::addColumn<int>("activeRow");
        QTest::addColumn<int>("clicks");
        // Rows: lock, button draw mode, the active row before the click, and how many
        // ButtonClicked emissions the click on (2, 3) must give; with mode 4 the button works only
        // while its own row 3 is active.
        QTest::newRow("plain button") << false << 0 << 1 << 1;
        QTest::newRow("locked button") << true << 0 << 1 << 0;
        QTest::newRow("current row only, other row") << false << 4 << 1 << 0;
        QTest::newRow("current row only, its row") << false << 4 << 3 << 1;
    }
    void buttonCells()
    {
        QFETCH(bool, locked);
        QFETCH(int, drawMode);
        QFETCH(int, activeRow);
        QFETCH(int, clicks);
        auto g = shownGrid();
        // Column 2 becomes a button column, then setRow(3) narrows the choice to cell (2, 3), so
        // setLock and setButtonDrawMode apply to that cell only.
        g->setCol(2);
        g->setRow(-1);
        g->setCellType(FpSpread::CellTypeButton);
        g->setTypeButtonText("...");
        g->setRow(3);
        g->setLock(locked);
        g->setButtonDrawMode(drawMode);
        // Column 1 is active, so the button cell itself is never the active cell before the click.
        g->SetActiveCell(1, activeRow);
        QSignalSpy spy(g.get(), &FpSpread::ButtonClicked);
        click(*g, 2, 3);
        QCOMPARE(spy.count(), clicks);
        if (clicks) {
            QCOMPARE(spy.first().at(0).toInt(), 2);
            QCOMPARE(spy.first().at(1).toInt(), 3);
        }
    }

    void checkBoxCells_data()
    {
        QTest::addColumn<bool>("locked");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("after");
        // Rows: lock, operation mode and the text of (1, 2) after one click; unlocked cells in
        // normal and row mode tick off to "0", while a locked cell or single mode keeps "1".
        QTest::newRow("ticks off") << false << int(FpSpread::OperationModeNormal) << "0";
        QTest::newRow("row mode ticks too") << false << int(FpSpread::OperationModeRow) << "0";
        QTest::newRow("locked") << true << int(FpSpread::OperationModeNormal) << "1";
        QTest::newRow("read-only list") << false << int(FpSpread::OperationModeSingle) << "1";
    }
    void checkBoxCells()
    {
        QFETCH(bool, locked);
        QFETCH(int, mode);
        QFETCH(QString, after);
        auto g = shownGrid();
        g->setOperationMode(mode);
        g->setCol(1);
        g->setRow(-1);
        g->setCellType(FpSpread::CellTypeCheckBox);
        g->setLock(locked);
        // With column 1 and every row chosen, setText ticks every cell of the column.
        g->setText("1");
        QSignalSpy changes(g.get(), &FpSpread::Change);
        click(*g, 1, 2);
        QCOMPARE(g->GetText(1, 2), after);
        // A toggle gives exactly one Change, and no toggle gives none.
        QCOMPARE(changes.count(), after == "1" ? 0 : 1);
        if (after == "0") {
            // Space on the active check box cell ticks it back, the same toggle as a click.
            QTest::keyClick(g.get(), Qt::Key_Space);
            QCOMPARE(g->GetText(1, 2), QString("1"));
        }
    }

    void headerClickSorts()
    {
        auto g = shownGrid();
        const QStringList names{"d", "b", "f", "a", "c", "e"};
        for (int r = 0; r < names.size(); ++r)
            g->SetText(2, r + 1, names[r]);
        // With UserColAction 1 a header click sorts by that column, as the checks below show.
        g->setUserColAction(1);
        QSignalSpy clicks(g.get(), &FpSpread::Click);
        QHeaderView *h = g->horizontalHeader();
        // Header section 1 is grid column 2; the point is 5 pixels inside its left edge, half way
        // down the header.
        const QPoint at(h->sectionViewportPosition(1) + 5, h->height() / 2);
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(clicks.first().at(0).toInt(), 2);
        // A click on a header reports row 0.
        QCOMPARE(clicks.first().at(1).toInt(), 0);
        // The first click sorts ascending: "a" from row 4 comes to the top, and its whole row
        // moves with it.
        QCOMPARE(g->GetText(2, 1), QString("a"));
        QCOMPARE(g->GetText(1, 1), QString("r4c1")); // the row moves whole
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, at);
        // A second click on the same header sorts the other way, putting "f" first.
        QCOMPARE(g->GetText(2, 1), QString("f"));
    }

    void textTipAsksTheHandler()
    {
        auto g = shownGrid();
        g->setTextTip(FpSpread::TextTipFloating);
        g->SetTextTipAppearance("MS Sans Serif", 8, false, false, 0x00C0FFFF, 0);
        QString proposed;
        // The handler gets the proposed tip and a show flag by pointer; it keeps the proposal,
        // replaces the text and asks for the tip.
        connect(g.get(), &FpSpread::TextTipFetch, g.get(),
                [&proposed](int col, int row, QString *tip, bool *show) {
                    proposed = *tip;
                    *tip = QStringLiteral("tip %1,%2").arg(col).arg(row);
                    *show = true;
                });
        const QPoint pos = cellCenter(*g, 3, 2);
        // A ToolTip help event is sent straight to the viewport instead of waiting for a hover,
        // with local and global positions of cell (3, 2).
        QHelpEvent help(QEvent::ToolTip, pos, g->viewport()->mapToGlobal(pos));
        QApplication::sendEvent(g->viewport(), &help);
        // The proposed tip is the cell's own text.
        QCOMPARE(proposed, QString("r2c3"));
        // QTRY_COMPARE because the tooltip appears through the event loop.
        QTRY_COMPARE(QToolTip::text(), QString("tip 3,2"));
    }

    void topRowScrolls()
    {
        auto g = shownGrid();
        g->setMaxRows(100);
        g->setTopRow(40);
        QCOMPARE(g->topRow(), 40);
        g->setRow(10);
        g->setRow2(19);
        g->setRowHidden(true); // rows hidden above do not count
        // Rows 10 to 19 are hidden, above the new top row; setTopRow(60) must still land on 60,
        // not shifted by the ten hidden rows.
        g->setTopRow(60);
        QCOMPARE(g->topRow(), 60);
        g->setTopRow(1);
        QCOMPARE(g->topRow(), 1);
    }

    void selectedBlock_data()
    {
        QTest::addColumn<int>("options");
        QTest::addColumn<QList<int>>("block");
        // With blocks allowed, a shift-click from (1, 2) to (3, 4) selects columns 1 to 3 and rows
        // 2 to 4; with options 0 the block is only the clicked cell (3, 4).
        QTest::newRow("blocks allowed") << 15 << QList<int>{1, 2, 3, 4};
        QTest::newRow("no block selection") << 0 << QList<int>{3, 4, 3, 4};
    }
    void selectedBlock()
    {
        QFETCH(int, options);
        QFETCH(QList<int>, block);
        auto g = shownGrid();
        g->setSelectBlockOptions(options);
        click(*g, 1, 2);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::ShiftModifier, cellCenter(*g, 3, 4));
        QCOMPARE((QList<int>{g->selBlockCol(), g->selBlockRow(), g->selBlockCol2(), g->selBlockRow2()}),
                 block);
        // Either way the shift-click moves the active cell.
        QCOMPARE(g->activeCol(), 3);
        QCOMPARE(g->activeRow(), 4);
    }

    void looksRight()
    {
        // Several header rows, the corner text, merged blocks, buttons, check boxes and the
        // alternate row colours, in one picture.
        auto g = shownGrid();
        g->resize(640, 300);
        g->setReDraw(false);
        // Two header rows: SetText reaches them as rows -1000 and -999, and reaches the corner as
        // (0, 0).
        g->setColHeaderRows(2);
        g->SetText(0, 0, "No");
        const QStringList heads{"선택", "상품명", "바코드", "매수"};
        for (int c = 1; c <= 4; ++c) {
            g->SetText(c, -1000, heads[c - 1]);
            g->SetText(c, -999, QStringLiteral("열 %1").arg(c));
        }
        g->SetOddEvenRowColor(16777215, 0, 16513523, 0);
        g->setShadowColor(12180665);
        g->setShadowText(407299);
        g->setCol(1);
        g->setRow(-1);
        g->setCellType(FpSpread::CellTypeCheckBox);
        g->setText("1");
        g->setCol(4);
        g->setCellType(FpSpread::CellTypeButton);
        g->setTypeButtonText("인쇄");
        g->setCol(2);
        // MergeAlways merges runs of equal texts: rows 1 to 3 of column 2 hold the same text, so
        // model cell (0, 1) spans 3 rows.
        g->setColMerge(FpSpread::MergeAlways);
        for (int r = 1; r <= 6; ++r)
            g->SetText(2, r, r <= 3 ? "한글 상품" : QStringLiteral("상품 %1").arg(r));
        g->setColWidth(2, 14);
        g->setReDraw(true);
        QCOMPARE(g->rowSpan(0, 1), 3);
        // The two header rows make the header twice as tall as row 0's height, converted from
        // points to pixels.
        QCOMPARE(g->horizontalHeader()->sizeHint().height(), 2 * FpSpread::pointsToPx(g->rowHeight(0)));
        // Only whether saveShot succeeds is checked; the picture itself is compared by eye.
        QVERIFY(saveShot(g.get(), "grid.png"));
    }
};

// QTEST_MAIN creates the application object and runs every private slot as a test.
QTEST_MAIN(TstSpreadWidget)
#include "tst_spreadwidget.moc"
