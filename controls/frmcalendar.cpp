/*
 * Builds a stay-on-top picker around one QCalendarWidget limited to the boxes' date range. A click
 * or activation reaches pick, which formats the date into m_text and accepts; setText seeds both
 * m_text and the selection. It is marked as an owned dialog, so the box that opens it sees no
 * focus move.
 */
#include "frmcalendar.h"

#include "calendarleaf.h"
#include "clock.h"
#include "datetext.h"
#include "focusreasonfilter.h"
#include "units.h"

#include <QCalendarWidget>
#include <QShortcut>
#include <QVBoxLayout>

FrmCalendar::FrmCalendar(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FrmCalendar"));
    setWindowTitle(QStringLiteral("날짜 선택"));
    setWindowIcon(CalendarLeaf::icon());
    setProperty(FocusReasonFilter::ownedDialogProperty(), true);
    resize(Units::twipsSize(2310, 2235));

    m_calendar = new QCalendarWidget(this);
    m_calendar->setObjectName(QStringLiteral("MonthView1"));
    m_calendar->setGeometry(Units::twipsRect(45, 37, 2220, 2160));
    m_calendar->setLocale(QLocale(QLocale::Korean, QLocale::SouthKorea));
    m_calendar->setFirstDayOfWeek(Qt::Sunday);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // The same range as the boxes, so every selectable day fits a box.
    m_calendar->setDateRange(DateText::firstDate(), DateText::lastDate());

    // The inner area is exactly the calendar.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // With zero margins and a fixed size constraint the dialog takes the calendar's size hint.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(m_calendar);
    m_calendar->setSelectedDate(Clock::today());
    m_calendar->setFocus();

    connect(m_calendar, &QCalendarWidget::clicked, this, &FrmCalendar::pick);
    connect(m_calendar, &QCalendarWidget::activated, this, &FrmCalendar::pick);
    // Esc closes from anywhere in the window, before the calendar sees it.
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, &QDialog::reject);
}

void FrmCalendar::setText(const QString &text)
{
    const auto date = DateText::parse(text);
    // An unparsable text leaves m_text and the selection as they were, so Text() keeps its
    // previous value.
    if (!date)
        return;
    m_text = text;
    m_calendar->setSelectedDate(*date);
}

void FrmCalendar::pick(const QDate &date)
{
    if (!DateText::inRange(date))
        return;
    m_text = DateText::format(date);
    accept();
}
