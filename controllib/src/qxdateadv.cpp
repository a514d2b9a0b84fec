#include "qxcontrols/qxdateadv.h"

#include "bagdata.h"
#include "controlcolor.h"
#include "daystepper.h"

#define QX_DATE_CONTROL QxDateAdv
#define QX_DATE_FRAMED true
#include "datecontrolmembers.h"

namespace QxControls {

void QxDateAdv::initProperties()
{
    // The inner box keeps AllowEmpty False; a newly placed control shows today.
    m_d->qxDT1->initProperties();
    m_d->qxDT1->ToDay();
}

namespace {
const StoredKey DateAdvKeys[] = {
    {"ForeColor", 0},
    {"BackStyle", 0},
    {"BorderStyle", 0},
    {"Text", QStringLiteral("2004-01-01")},
    {"AutoTab", true},
    {"Enabled", true},
    {"FocusEffect", false},
    {"FocusEffectParam", int(ControlColor::FocusDefault)},
    {"BackColor", int(ControlColor::WindowBackground)},
    {"Font", AmbientFont},
};
} // namespace

void QxDateAdv::writeProperties(PropertyBag &bag) const
{
    writeKeys(this, bag.data()->bag, DateAdvKeys, &m_d->backColor);
}

void QxDateAdv::readProperties(const PropertyBag &bag)
{
    readKeys(this, bag.data()->bag, DateAdvKeys, &m_d->backColor);
}

QWidget *QxDateAdv::udMvDay() const
{
    return m_d->stepper;
}

} // namespace QxControls
