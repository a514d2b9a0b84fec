#include "qxcontrols/frmcaln.h"

#include "focusreasonfilter.h"
#include "frmcalendar.h"

#include <QCalendarWidget>
#include <QVBoxLayout>

namespace QxControls {

struct FrmCaln::Data
{
    ::FrmCalendar *inner = nullptr;
};

// The picker's calendar inside a window of its own that, unlike the program's picker, does
// not stay on top.
FrmCaln::FrmCaln(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_d(std::make_unique<Data>())
{
    setObjectName(QStringLiteral("FrmCaln"));
    setProperty(FocusReasonFilter::ownedDialogProperty(), true);
    m_d->inner = new ::FrmCalendar(this);
    m_d->inner->setWindowFlags(Qt::Widget);
    setWindowTitle(m_d->inner->windowTitle());
    setWindowIcon(m_d->inner->windowIcon());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(m_d->inner);
    setFocusProxy(m_d->inner->MonthView1());
    connect(m_d->inner, &QDialog::accepted, this, &QDialog::accept);
    connect(m_d->inner, &QDialog::rejected, this, &QDialog::reject);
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
