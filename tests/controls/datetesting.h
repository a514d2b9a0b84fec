#pragma once

#include "clock.h"
#include "modaldriving.h"

#include <QDateTime>
#include <QStringList>
#include <QTest>

// The date controls' tests: the clock pinned to one day, and the window driving of
// modaldriving.h.
namespace DateTesting {

struct PinnedToday
{
    explicit PinnedToday(const QDate &day) { Clock::pin(QDateTime(day, QTime(10, 30))); }
    ~PinnedToday() { Clock::pin(QDateTime()); }
};

// The rows of the tests that delete a window while a date control's dialog is open over it:
// the control, the button pressed ("calendar" or "period") and the dialogs open when the window
// goes, the calendar picker named picker.
inline void addWindowDeletedRows(const QString &picker)
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("opened");
    QTest::newRow("QxDate picker") << "QxDate"
                                   << "calendar" << QStringList{picker};
    QTest::newRow("QxDateAdv picker") << "QxDateAdv"
                                      << "calendar" << QStringList{picker};
    QTest::newRow("QxTerm picker") << "QxTerm"
                                   << "calendar" << QStringList{picker};
    QTest::newRow("QxTerm period dialog") << "QxTerm"
                                          << "period" << QStringList{"FrmEasyDate"};
    QTest::newRow("picker over the period dialog") << "QxTerm"
                                                   << "period" << QStringList{"FrmEasyDate", picker};
}

} // namespace DateTesting
