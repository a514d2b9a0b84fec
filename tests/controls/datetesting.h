#pragma once

#include "clock.h"
#include "modaldriving.h"

#include <QDateTime>

// The date controls' tests: the clock pinned to one day, and the window driving of
// modaldriving.h.
namespace DateTesting {

struct PinnedToday
{
    explicit PinnedToday(const QDate &day) { Clock::pin(QDateTime(day, QTime(10, 30))); }
    ~PinnedToday() { Clock::pin(QDateTime()); }
};

} // namespace DateTesting
