#include "uiseam.h"

#include <QPrintDialog>

namespace {

bool runPrinterDialog(QWidget *parent, QPrinter *printer)
{
    QPrintDialog dialog(printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

void installPrinterDialog()
{
    QtUiSeam::setPrinterDialog(&runPrinterDialog);
}

} // namespace

Q_CONSTRUCTOR_FUNCTION(installPrinterDialog)
