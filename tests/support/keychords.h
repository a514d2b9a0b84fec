#pragma once

#include <QString>
#include <QtTest>

// Keys and chords with the key code and Shift argument the program reports for them: one table
// for every user of KeyCodes (controls, grid, forms). Columns: key, modifiers, text, code, shift.
// Shift, Ctrl and Alt, which QTest presses as keys of their own before a chord.
inline bool isModifierCode(int code)
{
    return code == 16 || code == 17 || code == 18;
}

inline void addKeyChordColumns()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("shift");
}

inline void addKeyChordRows()
{
    const int none = Qt::NoModifier, shift = Qt::ShiftModifier, ctrl = Qt::ControlModifier,
              keypad = Qt::KeypadModifier;
    auto row = [](const char *name, int key, int modifiers, const QString &text, int code, int shiftArg) {
        QTest::newRow(name) << key << modifiers << text << code << shiftArg;
    };
    row("a", Qt::Key_A, none, "a", 65, 0);
    row("Shift+A", Qt::Key_A, shift, "A", 65, 1);
    row("Ctrl+E", Qt::Key_E, ctrl, "\x05", 69, 2);
    row("Ctrl+Shift+Z", Qt::Key_Z, ctrl | shift, "\x1a", 90, 3);
    row("7", Qt::Key_7, none, "7", 55, 0);
    row("keypad 7", Qt::Key_7, keypad, "7", 103, 0);
    row("( is Shift+9", Qt::Key_ParenLeft, shift, "(", 57, 1);
    row("% is Shift+5", Qt::Key_Percent, shift, "%", 53, 1);
    row("& is Shift+7", Qt::Key_Ampersand, shift, "&", 55, 1);
    row("'", Qt::Key_Apostrophe, none, "'", 222, 0);
    row("\" is Shift+'", Qt::Key_QuoteDbl, shift, "\"", 222, 1);
    row(".", Qt::Key_Period, none, ".", 190, 0);
    row("keypad .", Qt::Key_Period, keypad, ".", 110, 0);
    row("-", Qt::Key_Minus, none, "-", 189, 0);
    row("keypad -", Qt::Key_Minus, keypad, "-", 109, 0);
    row("_ is Shift+-", Qt::Key_Underscore, shift, "_", 189, 1);
    row("keypad *", Qt::Key_Asterisk, keypad, "*", 106, 0);
    row("F5", Qt::Key_F5, none, "", 116, 0);
    row("Ctrl+F12", Qt::Key_F12, ctrl, "", 123, 2);
    row("Down", Qt::Key_Down, none, "", 40, 0);
    row("Shift+Left", Qt::Key_Left, shift, "", 37, 1);
    row("Return", Qt::Key_Return, none, "\r", 13, 0);
    row("keypad Enter", Qt::Key_Enter, keypad, "\r", 13, 0);
    row("Delete", Qt::Key_Delete, none, "\x7f", 46, 0);
}
