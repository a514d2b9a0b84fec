#pragma once

class QWidget;

// A simulated Tab or Shift+Tab ("{TAB}", "+{TAB}"): a Tab (or Shift+Tab) key press sent to
// the focus widget after the current handler returns, so it moves the focus as the user's
// own Tab would, through every filter that watches keys.
namespace SimulatedTab {
void send(QWidget *from, bool backward = false);
}
