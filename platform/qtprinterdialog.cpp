/*
 * Installs Qt's print dialog into QtUiSeam before main runs, through Q_CONSTRUCTOR_FUNCTION.
 */
#include "owneddialog.h"
#include "uiseam.h"

#include <QPrintDialog>

namespace {

bool runPrinterDialog(QWidget *parent, QPrinter *printer)
{
    return OwnedDialog<QPrintDialog>::adopt(new QPrintDialog(printer, parent)).accepted();
}

void installPrinterDialog()
{
    QtUiSeam::setPrinterDialog(&runPrinterDialog);
}

} // namespace

Q_CONSTRUCTOR_FUNCTION(installPrinterDialog)
