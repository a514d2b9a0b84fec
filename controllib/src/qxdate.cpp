#include "qxcontrols/qxdate.h"

#include "bagdata.h"
#include "controlcolor.h"
#include "dateforward.h"
#include "maskeddatebox.h"
#include "olecolor.h"
#include "qxdate.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace QxControls {

struct QxDate::Data
{
    ::QxDate *inner = nullptr;
    RawColor backColor;
};

QxDate::QxDate(QWidget *parent) : QWidget(parent), m_d(std::make_unique<Data>())
{
    auto *in = new ::QxDate(this);
    m_d->inner = in;
    m_d->backColor = {[in] { return in->BackColor(); }, [in](quint32 c) { in->setBackColor(c); }};
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(in);
    setFocusProxy(in);
    resize(in->size());
    forwardKeyEvents(in, this);
    connect(in, &::QxDate::Change, this, &QxDate::Change);
    connect(in, &::QxDate::DateClick, this, &QxDate::DateClick);
}

QxDate::~QxDate() = default;

quint32 QxDate::ForeColor() const
{
    return m_d->inner->ForeColor();
}
void QxDate::setForeColor(quint32 value)
{
    m_d->inner->setForeColor(value);
}
int QxDate::BackStyle() const
{
    return m_d->inner->BackStyle();
}
void QxDate::setBackStyle(int value)
{
    m_d->inner->setBackStyle(value);
}
int QxDate::BorderStyle() const
{
    return m_d->inner->BorderStyle();
}
void QxDate::setBorderStyle(int value)
{
    m_d->inner->setBorderStyle(value);
}
QString QxDate::Text() const
{
    return m_d->inner->Text();
}
void QxDate::setText(const QString &text)
{
    m_d->inner->setText(text);
}
bool QxDate::AllowEmpty() const
{
    return m_d->inner->AllowEmpty();
}
void QxDate::setAllowEmpty(bool on)
{
    m_d->inner->setAllowEmpty(on);
}

void QxDate::ToDay()
{
    m_d->inner->ToDay();
}
qulonglong QxDate::hWnd() const
{
    return m_d->inner->hWnd();
}
bool QxDate::FocusEffect() const
{
    return m_d->inner->FocusEffect();
}
void QxDate::setFocusEffect(bool on)
{
    m_d->inner->setFocusEffect(on);
}
quint32 QxDate::FocusEffectParam() const
{
    return m_d->inner->FocusEffectParam();
}
void QxDate::setFocusEffectParam(quint32 color)
{
    m_d->inner->setFocusEffectParam(color);
}
QColor QxDate::BackColor() const
{
    return shownColor(m_d->inner->BackColor());
}
void QxDate::setBackColor(const QColor &c)
{
    m_d->inner->setBackColor(storedColor(m_d->inner->BackColor(), c));
}
void QxDate::setFontValue(const QFont &f)
{
    setFont(f);
    m_d->inner->setFont(f);
}
bool QxDate::AutoTab() const
{
    return m_d->inner->AutoTab();
}
void QxDate::setAutoTab(bool on)
{
    m_d->inner->setAutoTab(on);
}

void QxDate::initProperties()
{
    m_d->inner->UserControl_InitProperties();
}

void QxDate::writeProperties(PropertyBag &bag) const
{
    writeKeys(this, bag.data()->bag,
              {{"ForeColor", 0},
               {"BackStyle", 0},
               {"BorderStyle", 0},
               {"Text", QString()},
               {"AllowEmpty", false},
               {"Enabled", false},
               {"FocusEffect", false},
               {"FocusEffectParam", int(ControlColor::FocusDefault)},
               {"BackColor", int(ControlColor::WindowBackground)},
               {"Font", QVariant()},
               {"AutoTab", false}},
              &m_d->backColor);
}

void QxDate::readProperties(const PropertyBag &bag)
{
    readKeys(this, bag.data()->bag,
             {{"ForeColor", 0},
              {"BackStyle", 0},
              {"BorderStyle", 0},
              {"Text", QString()},
              {"AllowEmpty", false},
              {"Enabled", false},
              {"FocusEffect", false},
              {"FocusEffectParam", int(ControlColor::FocusDefault)},
              {"BackColor", int(ControlColor::WindowBackground)},
              {"Font", QVariant()},
              {"AutoTab", false}},
             &m_d->backColor);
}

QLineEdit *QxDate::meDate() const
{
    return m_d->inner->meDate();
}
QToolButton *QxDate::cmdCaln() const
{
    return m_d->inner->cmdCaln();
}

void QxDate::setDesignMode(bool on)
{
    m_d->inner->setDesignMode(on);
}

} // namespace QxControls
