#include "cfppreview.h"

QString gPrintAppName;

cFpPreview::~cFpPreview() = default;

void cFpPreview::SetAppName(const QString &sName)
{
    gPrintAppName = sName;
}
