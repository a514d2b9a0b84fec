// A program whose first control is the library's QxText or QxCombo, as a host's first form
// makes it: prints what that control shows (firstcontrol.h), or exits 2.
#include "firstcontrol.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString shown = shownControl(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString());
    if (shown.isEmpty())
        return 2;
    QTextStream(stdout) << shown;
    return 0;
}
