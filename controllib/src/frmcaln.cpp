/*
 * Wraps the program's FrmCalendar dialog as the library's FrmCaln: the constructor builds the
 * inner dialog, hands it to wrapDialog and sends the focus to its month view, and Text and
 * MonthView1 pass straight through to the inner dialog.
 */
#include "qxcontrols/frmcaln.h"

#include "frmcalendar.h"
#include "shownfont.h"
#include "wrapping.h"

#include <QCalendarWidget>

namespace QxControls {

struct FrmCaln::Data
{
    ::FrmCalendar *inner = nullptr;
};

FrmCaln::FrmCaln(QWidget *parent) : QDialog(parent, WrapperFlags), m_d(std::make_unique<Data>())
{
    installDesignFonts();
    setObjectName(QStringLiteral("FrmCaln"));
    m_d->inner = new ::FrmCalendar(this);
    wrapDialog(this, m_d->inner);
    setFocusProxy(m_d->inner->MonthView1());
}

FrmCaln::~FrmCaln() = default;

QString FrmCaln::Text() const
{
    return m_d->inner->Text();
}
void FrmCaln::setText(const QString &text)
{
    m_d->inner->setText(text);
}
QCalendarWidget *FrmCaln::MonthView1() const
{
    return m_d->inner->MonthView1();
}

} // namespace QxControls
