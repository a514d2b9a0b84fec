#pragma once

#include "qxcontrols/qxcontrols_export.h"

class QWidget;

namespace QxControls::Internal {

// Design mode for a control of the library and the controls inside it: Designer's controls
// check no date and refuse bChanged as at design time. For the Designer plugin only, so this
// header is not installed.
QXCONTROLS_EXPORT void setDesignMode(QWidget *control, bool on);

} // namespace QxControls::Internal
