#pragma once

class QFocusEvent;

// Tells a control which focus changes are real moves. A drop-down of its own (Popup reason),
// a message box coming up over the window, or another program taking the foreground is no
// focus move for the control: its focus-out must not tidy the text or open a list, and the
// focus-in that follows when the window gets back must not act either.
class FocusReasonFilter
{
public:
    bool acceptFocusOut(const QFocusEvent *event);
    bool acceptFocusIn(const QFocusEvent *event);

    // Whether the focus-out that a message box causes now would be skipped (true while a
    // modal message box or a window marked as the control's own is active).
    static bool transientWindowActive();
    // Marks a dialog that a control opens for itself (a picker) so its coming and going is
    // no focus move for the control.
    static const char *ownedDialogProperty();

private:
    bool m_skippedOut = false;
};
