/*
 * Translates Qt key events into the integer key codes, typed character codes and modifier masks
 * that the controls pass to their KeyDown, KeyPress and KeyUp handlers. keyCode names the physical
 * key, keyAscii the character it types, and shiftState the held modifiers as bits. Each gives 0
 * when it has nothing to report.
 */
#include "keycodes.h"

#include <QKeyEvent>

namespace KeyCodes {

// Digits and letters keep Qt's own key values, which equal their ASCII codes. Keypad digits move
// into the Numpad range instead, so keypad 5 gives Numpad0 + 5. Any key not listed below gives 0.
int keyCode(const QKeyEvent *event)
{
    const int key = event->key();
    const bool keypad = event->modifiers() & Qt::KeypadModifier;
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return keypad ? Numpad0 + (key - Qt::Key_0) : key;
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return key;
    // Function keys count up from F1, so Qt's F3 gives F1 + 2.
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
        return Menu;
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
    // Punctuation keys take one number on the keypad and another on the main keyboard.
    // Main-keyboard Plus and Equal share 187.
    case Qt::Key_Period:
        return keypad ? Decimal : Period;
    case Qt::Key_Comma:
        return keypad ? 108 : 188;
    case Qt::Key_Minus:
        return keypad ? 109 : 189;
    case Qt::Key_Plus:
        return keypad ? 107 : 187;
    case Qt::Key_Asterisk:
        return 106;
    case Qt::Key_Slash:
        return keypad ? 111 : 191;
    case Qt::Key_Semicolon:
        return 186;
    case Qt::Key_Equal:
        return 187;
    case Qt::Key_QuoteLeft:
        return 192;
    case Qt::Key_BracketLeft:
        return 219;
    case Qt::Key_Backslash:
        return 220;
    case Qt::Key_BracketRight:
        return 221;
    case Qt::Key_Apostrophe:
        return 222;
    default:
        return 0;
    }
}

// Gives the character a key types, or 0 for a key that types nothing. Tab, Backtab and Delete give
// 0 even though keyCode has codes for them.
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
        return 0;
    default:
        break;
    }
    // Under X11 Ctrl+C arrives as "\x03", under other platforms as "c": take the key itself.
    if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier)) {
        // Ctrl with a letter gives 1 to 26, so Ctrl+C gives 3. Ctrl with any other key types
        // nothing. Ctrl held together with Alt falls through to the event's text.
        if (key >= Qt::Key_A && key <= Qt::Key_Z)
            return key - Qt::Key_A + 1;
        return 0;
    }
    const QString text = event->text();
    if (text.isEmpty())
        return 0;
    // Only the first code point counts. Control characters and DEL give 0.
    const char32_t cp = text.toUcs4().value(0);
    if (cp < 0x20 || cp == 0x7F)
        return 0;
    return static_cast<int>(cp);
}

// Shift, Ctrl and Alt are bits 1, 2 and 4, so Ctrl+Shift gives 3.
int shiftState(Qt::KeyboardModifiers modifiers)
{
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
