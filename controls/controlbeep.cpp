/*
 * Beeps through QApplication and counts each beep in a process-wide counter that tests read and
 * reset.
 */
#include "controlbeep.h"

#include <QApplication>

namespace {
int g_count = 0;
}

namespace ControlBeep {

void beep()
{
    ++g_count;
    QApplication::beep();
}

int count()
{
    return g_count;
}
void resetCount()
{
    g_count = 0;
}

} // namespace ControlBeep
