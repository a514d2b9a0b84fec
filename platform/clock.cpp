/*
 * Returns the pinned moment while a valid one is set, else the system's local time; a mutex guards
 * the pinned value across threads.
 */
#include "clock.h"

#include <QMutex>

namespace {

QMutex g_mutex;
QDateTime g_pinned;

} // namespace

QDateTime Clock::now()
{
    QMutexLocker lock(&g_mutex);
    return g_pinned.isValid() ? g_pinned : QDateTime::currentDateTime();
}

QDate Clock::today()
{
    return now().date();
}

void Clock::pin(const QDateTime &moment)
{
    QMutexLocker lock(&g_mutex);
    g_pinned = moment;
}
