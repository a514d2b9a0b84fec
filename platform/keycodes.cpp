/*
 * Translates Qt key events into the virtual key codes, character codes and Shift flags of the
 * header's table. keyCode() passes digits and letters through, since Qt's codes for them equal
 * their ASCII values. It moves keypad digits and function keys onto their own ranges and gives
 * each shifted symbol the code of the key that carries it. keyAscii() works from the event's text
 * except for a few named keys and Ctrl chords, and shiftState() packs the modifiers into bits.
 */
#include "keycodes.h"

#include <QKeyEvent>

namespace KeyCodes {

int keyCode(const QKeyEvent *event)
{
    return keyCode(event->key(), event->modifiers());
}

int keyCode(int key, Qt::KeyboardModifiers modifiers)
{
    // Keypad keys differ from the main keyboard's only by this modifier, so it splits keypad
    // digits and operators from the others.
    const bool keypad = modifiers & Qt::KeypadModifier;
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return keypad ? Numpad0 + (key - Qt::Key_0) : key;
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return key;
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return F1 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace:
        return Back;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return Return;
    case Qt::Key_Shift:
        return Shift;
    case Qt::Key_Control:
        return Control;
    case Qt::Key_Alt:
        // Alt reports as Menu.
        return Menu;
    case Qt::Key_Pause:
        return Pause;
    case Qt::Key_CapsLock:
        return Capital;
    case Qt::Key_Escape:
        return Escape;
    case Qt::Key_Space:
        return Space;
    case Qt::Key_PageUp:
        return Prior;
    case Qt::Key_PageDown:
        return Next;
    case Qt::Key_End:
        return End;
    case Qt::Key_Home:
        return Home;
    case Qt::Key_Left:
        return Left;
    case Qt::Key_Up:
        return Up;
    case Qt::Key_Right:
        return Right;
    case Qt::Key_Down:
        return Down;
    case Qt::Key_Insert:
        return Insert;
    case Qt::Key_Delete:
        return Delete;
    case Qt::Key_Period:
        // Off the keypad a period shares code 190 with Greater, its Shift symbol; comma, minus,
        // plus and slash below likewise share their codes with Less, Underscore, Equal and
        // Question.
        return keypad ? Decimal : Period;
    case Qt::Key_Comma:
        return keypad ? 108 : 188;
    case Qt::Key_Minus:
        return keypad ? 109 : 189;
    case Qt::Key_Plus:
        return keypad ? 107 : 187;
    case Qt::Key_Asterisk:
        // Off the keypad an asterisk is Shift+8, so it reports the 8 key.
        return keypad ? 106 : '8';
    case Qt::Key_Slash:
        return keypad ? 111 : 191;
    // Shift with a digit: the digit's key.
    case Qt::Key_ParenRight:
        return '0';
    case Qt::Key_Exclam:
        return '1';
    case Qt::Key_At:
        return '2';
    case Qt::Key_NumberSign:
        return '3';
    case Qt::Key_Dollar:
        return '4';
    case Qt::Key_Percent:
        return '5';
    case Qt::Key_AsciiCircum:
        return '6';
    case Qt::Key_Ampersand:
        return '7';
    case Qt::Key_ParenLeft:
        return '9';
    // The punctuation keys, plain and with Shift.
    case Qt::Key_Semicolon:
    case Qt::Key_Colon:
        return 186;
    case Qt::Key_Equal:
        return 187;
    case Qt::Key_Less:
        return 188;
    case Qt::Key_Underscore:
        return 189;
    case Qt::Key_Greater:
        return 190;
    case Qt::Key_Question:
        return 191;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde:
        return 192;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft:
        return 219;
    case Qt::Key_Backslash:
    case Qt::Key_Bar:
        return 220;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight:
        return 221;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl:
        return 222;
    default:
        // Every key not listed has no virtual code here and gives 0.
        return 0;
    }
}

int keyAscii(const QKeyEvent *event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers mods = event->modifiers();
    switch (key) {
    case Qt::Key_Backspace:
        return Back;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return Return;
    case Qt::Key_Escape:
        return Escape;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
        // Tab in either direction and Delete count as typing nothing, whatever text the event
        // carries.
        return 0;
    default:
        break;
    }
    // Under X11 Ctrl+C arrives as "\x03", under other platforms as "c": take the key itself.
    if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier)) {
        if (key >= Qt::Key_A && key <= Qt::Key_Z)
            return key - Qt::Key_A + 1;
        return 0;
    }
    const QString text = event->text();
    if (text.isEmpty())
        return 0;
    // The first code point of the text, a surrogate pair counted as one character; control
    // characters and DEL type nothing.
    const char32_t cp = text.toUcs4().value(0);
    if (cp < 0x20 || cp == 0x7F)
        return 0;
    return static_cast<int>(cp);
}

int shiftState(Qt::KeyboardModifiers modifiers)
{
    // Shift+Ctrl gives 1 | 2 = 3; other modifiers such as Meta are ignored.
    int s = 0;
    if (modifiers & Qt::ShiftModifier)
        s |= 1;
    if (modifiers & Qt::ControlModifier)
        s |= 2;
    if (modifiers & Qt::AltModifier)
        s |= 4;
    return s;
}

} // namespace KeyCodes
