/*
 * Forwards the library's public causes-validation setting for a widget to DateCheck.
 */
#include "qxcontrols/causesvalidation.h"

#include "datecheckguard.h"

namespace QxControls {

void setCausesValidation(QWidget *widget, bool on)
{
    DateCheck::setCausesValidation(widget, on);
}

bool causesValidation(const QWidget *widget)
{
    return DateCheck::causesValidation(widget);
}

} // namespace QxControls
