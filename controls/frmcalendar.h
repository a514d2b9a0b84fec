#pragma once

#include <QDialog>
#include <QString>

class QCalendarWidget;

// The calendar picker "날짜 선택": one month calendar; a click on a day or Enter picks the
// date and closes, Esc or the close box closes without a pick. The caller writes Text, moves
// the window, runs it with exec() and reads Text afterwards.
class FrmCalendar : public QDialog
{
    Q_OBJECT

public:
    explicit FrmCalendar(QWidget *parent = nullptr);

    // Read: the picked date "YYYY-MM-DD", or the date handed in, or "". Write: a date is
    // kept and shown; anything else is ignored.
    QString Text() const { return m_text; }
    void setText(const QString &text);

    QCalendarWidget *MonthView1() const { return m_calendar; }

private:
    void pick(const QDate &date);

    QCalendarWidget *m_calendar;
    QString m_text;
};
