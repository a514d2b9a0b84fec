#pragma once

#include <QIcon>
#include <QPixmap>

// The 15 x 17-pixel calendar leaf of the date boxes' calendar buttons and of the picker's and
// quick-period dialog's windows: a green top with two rings, 月 in red on white.
namespace CalendarLeaf {
QPixmap pixmap();
QIcon icon();
} // namespace CalendarLeaf
