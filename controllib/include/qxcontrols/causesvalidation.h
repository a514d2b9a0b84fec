#pragma once

#include "qxcontrols/qxcontrols_export.h"

class QWidget;

namespace QxControls {

// Causing validation. While a date box of the library holds a date that fails its check, a
// click, a Tab or a mnemonic that would move the focus to another widget of the same window
// is refused: the box shows "날짜입력 확인" and keeps the focus, and the clicked widget does
// nothing. Every widget causes validation unless the host says otherwise, as for its own 취소
// button: setCausesValidation(cancelButton, false) lets the click through while the box keeps
// what the user typed. Esc and the window's close box always pass.
QXCONTROLS_EXPORT void setCausesValidation(QWidget *widget, bool on);
QXCONTROLS_EXPORT bool causesValidation(const QWidget *widget);

} // namespace QxControls
