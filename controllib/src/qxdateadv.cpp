#include "qxcontrols/qxdateadv.h"

#include "bagdata.h"
#include "controlcolor.h"
#include "dateforward.h"
#include "maskeddatebox.h"
#include "olecolor.h"
#include "qxdateadv.h"
#include "daystepper.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace QxControls {

struct QxDateAdv::Data
{
    ::QxDateAdv *inner = nullptr;
    RawColor backColor;
};

QxDateAdv::QxDateAdv(QWidget *parent) : QWidget(parent), m_d(std::make_unique<Data>())
{
    auto *in = new ::QxDateAdv(this);
    m_d->inner = in;
    m_d->backColor = {[in] { return in->BackColor(); }, [in](quint32 c) { in->setBackColor(c); }};
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(in);
    setFocusProxy(in);
    resize(in->size());
    forwardKeyEvents(in, this);
    connect(in, &::QxDateAdv::Change, this, &QxDateAdv::Change);
    connect(in, &::QxDateAdv::DateClick, this, &QxDateAdv::DateClick);
}

QxDateAdv::~QxDateAdv() = default;

quint32 QxDateAdv::ForeColor() const
{
    return m_d->inner->ForeColor();
}
void QxDateAdv::setForeColor(quint32 value)
{
    m_d->inner->setForeColor(value);
}
int QxDateAdv::BackStyle() const
{
    return m_d->inner->BackStyle();
}
void QxDateAdv::setBackStyle(int value)
{
    m_d->inner->setBackStyle(value);
}
int QxDateAdv::BorderStyle() const
{
    return m_d->inner->BorderStyle();
}
void QxDateAdv::setBorderStyle(int value)
{
    m_d->inner->setBorderStyle(value);
}
QString QxDateAdv::Text() const
{
    return m_d->inner->Text();
}
void QxDateAdv::setText(const QString &text)
{
    m_d->inner->setText(text);
}

void QxDateAdv::ToDay()
{
    m_d->inner->ToDay();
}
qulonglong QxDateAdv::hWnd() const
{
    return m_d->inner->hWnd();
}
bool QxDateAdv::FocusEffect() const
{
    return m_d->inner->FocusEffect();
}
void QxDateAdv::setFocusEffect(bool on)
{
    m_d->inner->setFocusEffect(on);
}
quint32 QxDateAdv::FocusEffectParam() const
{
    return m_d->inner->FocusEffectParam();
}
void QxDateAdv::setFocusEffectParam(quint32 color)
{
    m_d->inner->setFocusEffectParam(color);
}
QColor QxDateAdv::BackColor() const
{
    return shownColor(m_d->inner->BackColor());
}
void QxDateAdv::setBackColor(const QColor &c)
{
    m_d->inner->setBackColor(storedColor(m_d->inner->BackColor(), c));
}
void QxDateAdv::setFontValue(const QFont &f)
{
    setFont(f);
    m_d->inner->setFont(f);
}
bool QxDateAdv::AutoTab() const
{
    return m_d->inner->AutoTab();
}
void QxDateAdv::setAutoTab(bool on)
{
    m_d->inner->setAutoTab(on);
}

void QxDateAdv::initProperties()
{
    m_d->inner->UserControl_InitProperties();
    // A newly placed box shows today.
    m_d->inner->ToDay();
}

void QxDateAdv::writeProperties(PropertyBag &bag) const
{
    writeKeys(this, bag.data()->bag,
              {{"ForeColor", 0},
               {"BackStyle", 0},
               {"BorderStyle", 0},
               {"Text", QStringLiteral("2004-01-01")},
               {"AutoTab", true},
               {"Enabled", true},
               {"FocusEffect", false},
               {"FocusEffectParam", int(ControlColor::FocusDefault)},
               {"BackColor", int(ControlColor::WindowBackground)},
               {"Font", QVariant()}},
              &m_d->backColor);
}

void QxDateAdv::readProperties(const PropertyBag &bag)
{
    readKeys(this, bag.data()->bag,
             {{"ForeColor", 0},
              {"BackStyle", 0},
              {"BorderStyle", 0},
              {"Text", QStringLiteral("2004-01-01")},
              {"AutoTab", true},
              {"Enabled", true},
              {"FocusEffect", false},
              {"FocusEffectParam", int(ControlColor::FocusDefault)},
              {"BackColor", int(ControlColor::WindowBackground)},
              {"Font", QVariant()}},
             &m_d->backColor);
}

QLineEdit *QxDateAdv::meDate() const
{
    return m_d->inner->meDate();
}
QToolButton *QxDateAdv::cmdCaln() const
{
    return m_d->inner->cmdCaln();
}
QWidget *QxDateAdv::udMvDay() const
{
    return m_d->inner->udMvDay();
}

void QxDateAdv::setDesignMode(bool on)
{
    m_d->inner->setDesignMode(on);
}

} // namespace QxControls
