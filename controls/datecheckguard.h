#pragma once

class QWidget;

// The date check's message and its guard. Qt has no validation event, so one application
// event filter stands in for it: while a date box that validates moves has the focus and
// fails its check, a Tab or Shift+Tab (the simulated one too), a click or a mnemonic that
// would move the focus to another widget of the window is refused: the message is shown
// once, the focus stays and the clicked widget does nothing. Widgets that take no focus, or
// are marked as not validating, Esc and the window's close box pass.
namespace DateCheck {

// "날짜입력 확인": the information box that a failed check shows.
void showMessage(QWidget *parent);

// True while a check shows its message or puts the focus back; a box losing the focus then
// runs no check of its own, so two bad boxes never pull the focus back and forth.
bool running();
class Running
{
public:
    Running();
    ~Running();
    Running(const Running &) = delete;
    Running &operator=(const Running &) = delete;
};

// Whether a click on the widget asks the focused box for its check (true unless set false).
void setCausesValidation(QWidget *widget, bool on);
bool causesValidation(const QWidget *widget);

// Installs the guard on the application, as a child of it named "qxDateCheckGuard" (once; the
// first date box that refuses moves calls it, so a process without one has no guard).
void installGuard();

} // namespace DateCheck
