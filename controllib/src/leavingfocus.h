#pragma once

class QWidget;

namespace QxControls {

// Qt sends focus events to the part of a control that has the focus, so an item delegate or a
// QDataWidgetMapper that watches the control itself never hears the user leave it. From now
// on, whenever the focus moves from one of the control's parts to a widget outside it, the
// control gets a FocusOut of its own with the same reason. A message box, a dialog of the
// control or a popup taking the focus is no leaving (the focus comes back).
void reportLeaving(QWidget *control);

} // namespace QxControls
