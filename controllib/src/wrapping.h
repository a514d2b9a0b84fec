#pragma once

#include <QDialog>

class QxControl;

namespace QxControls {

// A library control whose inside is one of the program's controls: inner fills outer, takes
// the focus for it and shows the font set on it, and starts at inner's size. inner stands
// for outer on the host's form (it is wrapped).
void wrapControl(QWidget *outer, QxControl *inner);

// The library's dialogs are the program's, shown inside a window of their own that, unlike the
// program's, does not stay on top.
inline constexpr Qt::WindowFlags WrapperFlags =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

// Puts inner into outer, which takes its title, icon and size and closes as it closes; both
// count as the control's own dialog, no focus move for it.
void wrapDialog(QDialog *outer, QDialog *inner);

} // namespace QxControls
