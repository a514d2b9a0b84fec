#include "designmode.h"

#include "qxcontrol.h"

#include <QWidget>

namespace QxControls::Internal {

void setDesignMode(QWidget *control, bool on)
{
    // Each library control is built of the program's controls, whose rules ask for the mode.
    const QList<QxControl *> inner = control->findChildren<QxControl *>();
    for (QxControl *c : inner)
        c->setDesignMode(on);
}

} // namespace QxControls::Internal
