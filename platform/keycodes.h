#pragma once

#include <Qt>

class QKeyEvent;

// Key events as the program's KeyDown, KeyUp and KeyPress events report them: virtual key codes
// (the key on a US-layout keyboard, whatever Shift makes of it), the character code it types,
// and the Shift argument (1 Shift, 2 Ctrl, 4 Alt). The one table for controls, grid and forms.
namespace KeyCodes {

enum : int
{
    Back = 8,
    Tab = 9,
    Return = 13,
    Shift = 16,
    Control = 17,
    Menu = 18,
    Pause = 19,
    Capital = 20,
    Escape = 27,
    Space = 32,
    Prior = 33,
    Next = 34,
    End = 35,
    Home = 36,
    Left = 37,
    Up = 38,
    Right = 39,
    Down = 40,
    Insert = 45,
    Delete = 46,
    Numpad0 = 96,
    Decimal = 110,
    F1 = 112,
    Period = 190,
};

// Virtual key code of the key, 0 when it has none.
int keyCode(const QKeyEvent *event);
int keyCode(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Character code that the key types (printable characters, 8, 13, 27, Ctrl+A..Z as 1..26);
// 0 for keys that type nothing (Delete, Tab, arrows, function keys).
int keyAscii(const QKeyEvent *event);
int shiftState(Qt::KeyboardModifiers modifiers);

} // namespace KeyCodes
