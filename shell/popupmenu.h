#pragma once

#include <QStringList>

class QWidget;

// Shows a popup menu at the mouse cursor and returns the chosen command number, 0 when the
// menu was dismissed. Each item string is one of:
//   "-"      a separator
//   "X"      greys out the next command item (a separator in between does not use it up)
//   other    a command item: the leading number of its first two characters is the command,
//            the rest from the third character on is the caption ("05열 숨기기").
// An item numbered 0 gives the same result as dismissing the menu.
int ShowPopupMenu(QWidget *owner, const QStringList &items);
