#pragma once

#include <QDate>
#include <QDateTime>

// The one clock of the program: file names, "today" of the date boxes and the printout's
// footer date all read it, so a test can pin it to one moment.
namespace Clock {

// The local date and time now, or the pinned moment.
QDateTime now();
// The date part of now().
QDate today();
// Pins the clock to a moment (for tests); an invalid value unpins it.
void pin(const QDateTime &moment);

} // namespace Clock
