#include "qxcontrols/qxdate.h"

#include "bagdata.h"
#include "controlcolor.h"

#define QX_DATE_CONTROL QxDate
#define QX_DATE_FRAMED false
#include "datecontrolmembers.h"

namespace QxControls {

bool QxDate::AllowEmpty() const
{
    return m_d->qxDT1->AllowEmpty();
}
void QxDate::setAllowEmpty(bool on)
{
    m_d->qxDT1->setAllowEmpty(on);
}

void QxDate::initProperties()
{
    m_d->qxDT1->initProperties();
}

// Enabled and AutoTab are kept with the default False; AutoTab is the last key.
namespace {
const StoredKey DateKeys[] = {
    {"ForeColor", 0},
    {"BackStyle", 0},
    {"BorderStyle", 0},
    {"Text", QString()},
    {"AllowEmpty", false},
    {"Enabled", false},
    {"FocusEffect", false},
    {"FocusEffectParam", int(ControlColor::FocusDefault)},
    {"BackColor", int(ControlColor::WindowBackground)},
    {"Font", AmbientFont},
    {"AutoTab", false},
};
} // namespace

void QxDate::writeProperties(PropertyBag &bag) const
{
    writeKeys(this, bag.data()->bag, DateKeys, &m_d->backColor);
}

void QxDate::readProperties(const PropertyBag &bag)
{
    readKeys(this, bag.data()->bag, DateKeys, &m_d->backColor);
}

} // namespace QxControls
