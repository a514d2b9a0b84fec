#pragma once

// The computer's beep when a control refuses a key. Counted, so tests can see it
// (QApplication::beep makes no sound offscreen).
namespace ControlBeep {
void beep();
int count();
void resetCount();
} // namespace ControlBeep
