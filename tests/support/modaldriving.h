#pragma once

#include "shots.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QDir>
#include <QPointer>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

// Driving windows as the user does, with Qt only (so a project built against the installed
// control library can use it too): an action run on the next modal window (the picker, the
// period dialog), clicks through the window as the window system delivers them, day cells of
// the month calendar, and shots for looking at.
namespace DateTesting {

// Runs action on the next modal window once it is up and active; gives up after five seconds.
inline void onNextModal(std::function<void(QWidget *)> action)
{
    auto *timer = new QTimer(qApp);
    timer->setObjectName(QStringLiteral("nextModalAction"));
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, qApp, [timer, clock, action] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal && clock->elapsed() < 5000)
            return;
        timer->stop();
        timer->deleteLater();
        if (!modal)
            return;
        modal->activateWindow();
        (void)QTest::qWaitForWindowActive(modal);
        action(modal);
    });
    timer->start();
}

// Runs action on the next modal window other than after, or the next popup menu, once it is
// shown, from the event loop that runs it (without activating it, so a box can be taken away
// the moment it is up); gives up after five seconds.
inline void whenUp(std::function<void(QWidget *)> action, QPointer<QWidget> after = nullptr)
{
    auto *timer = new QTimer(qApp);
    timer->setObjectName(QStringLiteral("nextModalAction"));
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, qApp, [timer, clock, action, after] {
        QWidget *up = QApplication::activeModalWidget();
        if (!up)
            up = QApplication::activePopupWidget();
        const bool ready = up && up != after && up->isVisible();
        if (!ready && clock->elapsed() < 5000)
            return;
        timer->stop();
        timer->deleteLater();
        if (ready)
            action(up);
    });
    timer->start();
}

// Drops the actions still waiting for a modal window, so none outlives the test that set it.
inline void cancelPendingModals()
{
    qDeleteAll(qApp->findChildren<QTimer *>(QStringLiteral("nextModalAction"), Qt::FindDirectChildrenOnly));
}

// Esc where the user's key goes: the focus widget of the modal window, else the window.
inline void pressEsc(QWidget *modal)
{
    QWidget *target = QApplication::focusWidget();
    QTest::keyClick(target && target->window() == modal ? target : modal, Qt::Key_Escape);
}

// Closes the next modal window with Esc and keeps its title.
inline void escapeNextModal(QString *title)
{
    onNextModal([title](QWidget *modal) {
        *title = modal->windowTitle();
        pressEsc(modal);
    });
}

// Replaces what a focused date box holds by a date typed only in part, and gives back what the
// box shows then ("2024-1_-__").
inline QString typePartialDate(QLineEdit *box)
{
    QTest::keyClick(box, Qt::Key_Home);
    QTest::keyClick(box, Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, QStringLiteral("20241"));
    return box->displayText();
}

// A left click on w delivered through its window, so focus moves as the user's click moves it.
inline void click(QWidget *w, QPoint at = QPoint(-1, -1))
{
    if (at.x() < 0)
        at = w->rect().center();
    QWidget *top = w->window();
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, w->mapTo(top, at));
}

// Clicks pressed and deletes window once dialogs modal windows are up over it, each but the
// last opening the next by a click on opener(dialog). Gives the object names of the dialogs
// that opened, whether the window went, and whether any dialog outlived it.
struct DialogsUnderDeletedWindow
{
    QStringList opened;
    bool windowGone = false;
    bool dialogLeft = false;
};
inline DialogsUnderDeletedWindow deleteWindowUnderDialogs(QWidget *window, QWidget *pressed, int dialogs,
                                                          const std::function<QWidget *(QWidget *)> &opener)
{
    DialogsUnderDeletedWindow result;
    QPointer<QWidget> owner(window);
    std::function<void(QWidget *)> next = [&](QWidget *modal) {
        result.opened << modal->objectName();
        if (result.opened.size() < dialogs) {
            onNextModal(next);
            click(opener(modal));
            return;
        }
        delete owner.data();
    };
    onNextModal(next);
    click(pressed);
    result.windowGone = QTest::qWaitFor([&owner] { return owner.isNull(); }, 5000);
    result.dialogLeft = QApplication::activeModalWidget() != nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        result.dialogLeft = result.dialogLeft || qobject_cast<QDialog *>(w);
    return result;
}

inline QTableView *calendarView(QCalendarWidget *calendar)
{
    return calendar->findChild<QTableView *>(QStringLiteral("qt_calendar_calendarview"));
}

// The cell of day 15 of the shown month (the only 15 on the page).
inline QRect day15Cell(QCalendarWidget *calendar)
{
    QTableView *view = calendarView(calendar);
    QAbstractItemModel *model = view->model();
    for (int r = 0; r < model->rowCount(); ++r)
        for (int c = 0; c < model->columnCount(); ++c)
            if (model->index(r, c).data().toString() == QLatin1String("15"))
                return view->visualRect(model->index(r, c));
    return QRect();
}

inline void shoot(QWidget *w, const QString &name)
{
    saveShot(w, name);
}

} // namespace DateTesting
