// The members that QxDate and QxDateAdv share, written once for the class that
// QX_DATE_CONTROL names (QX_DATE_FRAMED: with the frame and the day stepper). Each of the two
// classes' files defines both and includes this file once, with no include guard on purpose.
#include "dateboxrules.h"
#include "datecontrol.h"
#include "maskeddatebox.h"
#include "qxcontrols/qxdat1.h"
#include "shownfont.h"

#include <QResizeEvent>

namespace QxControls {

// Data adds nothing to DateControl. It gives the class a nested type for m_d, while DateControl's
// constructor builds the parts from the owner and the QX_DATE_FRAMED flag.
struct QX_DATE_CONTROL::Data : DateControl
{
    using DateControl::DateControl;
};

// Order matters: the parts exist once m_d is made, so signals and key forwarding can be wired. The
// control is then resized to the design size and placed at once, because a resize of a widget that
// is not yet shown does not deliver resizeEvent until it is shown.
QX_DATE_CONTROL::QX_DATE_CONTROL(QWidget *parent)
    : QWidget(parent), m_d(std::make_unique<Data>(this, QX_DATE_FRAMED))
{
    forwardKeyEvents(m_d->qxDT1, this);
    connect(m_d->qxDT1, &QxDat1::Change, this, &QX_DATE_CONTROL::Change);
    connect(m_d->rules, &DateBoxRules::DateClick, this, &QX_DATE_CONTROL::DateClick);
    // The shown font is applied to qxDT1, not to this widget, so the inner box draws with it.
    followShownFont(this, dateDesignFont(), [box = m_d->qxDT1](const QFont &f) { box->setFont(f); });
    resize(m_d->designSize());
    m_d->place(size());
    initProperties();
}

QX_DATE_CONTROL::~QX_DATE_CONTROL() = default;

// Every resize lays the parts out again, at the new size in pixels.
void QX_DATE_CONTROL::resizeEvent(QResizeEvent *event)
{
    m_d->place(event->size());
}

quint32 QX_DATE_CONTROL::ForeColor() const
{
    return m_d->qxDT1->ForeColor();
}
void QX_DATE_CONTROL::setForeColor(quint32 value)
{
    m_d->qxDT1->setForeColor(value);
}
int QX_DATE_CONTROL::BackStyle() const
{
    return m_d->qxDT1->BackStyle();
}
void QX_DATE_CONTROL::setBackStyle(int value)
{
    m_d->qxDT1->setBackStyle(value);
}
int QX_DATE_CONTROL::BorderStyle() const
{
    return m_d->qxDT1->BorderStyle();
}
void QX_DATE_CONTROL::setBorderStyle(int value)
{
    m_d->qxDT1->setBorderStyle(value);
}
QString QX_DATE_CONTROL::Text() const
{
    return m_d->qxDT1->Text();
}
void QX_DATE_CONTROL::setText(const QString &text)
{
    m_d->qxDT1->setText(text);
}
void QX_DATE_CONTROL::ToDay()
{
    m_d->qxDT1->ToDay();
}
// Uses this control's own native window id, from effectiveWinId, rather than that of the inner
// box.
qulonglong QX_DATE_CONTROL::hWnd() const
{
    return static_cast<qulonglong>(effectiveWinId());
}
bool QX_DATE_CONTROL::FocusEffect() const
{
    return m_d->qxDT1->FocusEffect();
}
void QX_DATE_CONTROL::setFocusEffect(bool on)
{
    m_d->qxDT1->setFocusEffect(on);
}
quint32 QX_DATE_CONTROL::FocusEffectParam() const
{
    return m_d->qxDT1->FocusEffectParam();
}
void QX_DATE_CONTROL::setFocusEffectParam(quint32 color)
{
    m_d->qxDT1->setFocusEffectParam(color);
}
QColor QX_DATE_CONTROL::BackColor() const
{
    return m_d->qxDT1->BackColor();
}
void QX_DATE_CONTROL::setBackColor(const QColor &color)
{
    m_d->qxDT1->setBackColor(color);
}
// Font reads qxDT1's font, but setFont sets this widget's font. What Font returns afterwards
// therefore depends on the followShownFont callback from the constructor passing the font on to
// the box.
QFont QX_DATE_CONTROL::Font() const
{
    return m_d->qxDT1->Font();
}
void QX_DATE_CONTROL::setFont(const QFont &f)
{
    QWidget::setFont(f);
}
bool QX_DATE_CONTROL::AutoTab() const
{
    return m_d->qxDT1->AutoTab();
}
void QX_DATE_CONTROL::setAutoTab(bool on)
{
    m_d->qxDT1->setAutoTab(on);
}

QxDat1 *QX_DATE_CONTROL::qxDT1() const
{
    return m_d->qxDT1;
}
// This is the masked box inside qxDT1, returned as its QLineEdit base.
QLineEdit *QX_DATE_CONTROL::meDate() const
{
    return m_d->box;
}
QToolButton *QX_DATE_CONTROL::cmdCaln() const
{
    return m_d->button;
}
// Design mode goes to qxDT1 only; the stepper and the button are not told.
void QX_DATE_CONTROL::setDesignMode(bool on)
{
    m_d->qxDT1->setDesignMode(on);
}

} // namespace QxControls
