#include "qxcontrols/qxterm.h"

#include "bagdata.h"
#include "controlcolor.h"
#include "dateframe.h"
#include "dateforward.h"
#include "qxterm.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace QxControls {

struct QxTerm::Data
{
    ::QxTerm *inner = nullptr;
    // Kept and saved only.
    quint32 backColor = ControlColor::WindowBackground;
    bool enabled = true;
};

QxTerm::QxTerm(QWidget *parent) : QWidget(parent), m_d(std::make_unique<Data>())
{
    auto *in = new ::QxTerm(this);
    m_d->inner = in;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(in);
    setFocusProxy(in);
    resize(in->size());
    forwardKeyEvents(in, this);
}

QxTerm::~QxTerm() = default;

quint32 QxTerm::BackColor() const
{
    return m_d->backColor;
}
void QxTerm::setBackColor(quint32 value)
{
    m_d->backColor = value;
}
quint32 QxTerm::ForeColor() const
{
    return m_d->inner->ForeColor();
}
void QxTerm::setForeColor(quint32 value)
{
    m_d->inner->setForeColor(value);
}
bool QxTerm::Enabled() const
{
    return m_d->enabled;
}
void QxTerm::setEnabledState(bool on)
{
    m_d->enabled = on;
}
int QxTerm::BackStyle() const
{
    return m_d->inner->BackStyle();
}
void QxTerm::setBackStyle(int value)
{
    m_d->inner->setBackStyle(value);
}
int QxTerm::BorderStyle() const
{
    return m_d->inner->BorderStyle();
}
void QxTerm::setBorderStyle(int value)
{
    m_d->inner->setBorderStyle(value);
}
QString QxTerm::Text2() const
{
    return m_d->inner->Text2();
}
void QxTerm::setText2(const QString &text)
{
    m_d->inner->setText2(text);
}
QString QxTerm::Text1() const
{
    return m_d->inner->Text1();
}
void QxTerm::setText1(const QString &text)
{
    m_d->inner->setText1(text);
}
void QxTerm::ThisMonth()
{
    m_d->inner->ThisMonth();
}
void QxTerm::ToDay()
{
    m_d->inner->ToDay();
}
void QxTerm::ThisYear()
{
    m_d->inner->ThisYear();
}
qulonglong QxTerm::hWnd() const
{
    return m_d->inner->hWnd();
}
bool QxTerm::FocusEffect() const
{
    return m_d->inner->FocusEffect();
}
void QxTerm::setFocusEffect(bool on)
{
    m_d->inner->setFocusEffect(on);
}
quint32 QxTerm::FocusEffectParam() const
{
    return m_d->inner->FocusEffectParam();
}
void QxTerm::setFocusEffectParam(quint32 color)
{
    m_d->inner->setFocusEffectParam(color);
}
int QxTerm::EasyDateShowPos() const
{
    return m_d->inner->EasyDateShowPos();
}
void QxTerm::setEasyDateShowPos(int value)
{
    m_d->inner->setEasyDateShowPos(value);
}
void QxTerm::setFontValue(const QFont &f)
{
    setFont(f);
    m_d->inner->setFont(f);
}

void QxTerm::initProperties()
{
    m_d->inner->UserControl_InitProperties();
    m_d->backColor = ControlColor::WindowBackground;
    m_d->enabled = true;
}

// The keys are read in the order they are written.
#define QXTERM_KEYS                                                                                          \
    {                                                                                                        \
        {"BackColor", int(ControlColor::WindowBackground)}, {"ForeColor", 0}, {"Enabled", true},             \
            {"BackStyle", 0}, {"BorderStyle", 0}, {"Text2", QString()}, {"Text1", QString()},                \
            {"FocusEffect", false}, {"FocusEffectParam", int(ControlColor::FocusDefault)},                   \
            {"EasyDateShowPos", 0},                                                                          \
        {                                                                                                    \
            "Font", QVariant()                                                                               \
        }                                                                                                    \
    }

void QxTerm::writeProperties(PropertyBag &bag) const
{
    writeKeys(this, bag.data()->bag, QXTERM_KEYS);
}

void QxTerm::readProperties(const PropertyBag &bag)
{
    readKeys(this, bag.data()->bag, QXTERM_KEYS);
}

QWidget *QxTerm::QxDateAdv1(int index) const
{
    if (index < 0 || index > 1)
        return nullptr;
    return m_d->inner->parts(index).frame;
}

QPushButton *QxTerm::cmdAdvn() const
{
    return m_d->inner->cmdAdvn();
}
void QxTerm::setDesignMode(bool on)
{
    m_d->inner->setDesignMode(on);
}

} // namespace QxControls
