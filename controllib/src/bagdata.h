#pragma once

#include "propertybag.h"
#include "qxcontrols/qxtypes.h"

struct QxControls::PropertyBag::Data
{
    ::PropertyBag bag;
};

namespace QxControls {

// The program's bag inside a host's: what the controls read and write.
struct BagAccess
{
    static ::PropertyBag &inner(PropertyBag &bag) { return bag.m_d->bag; }
    static const ::PropertyBag &inner(const PropertyBag &bag) { return bag.m_d->bag; }
};

} // namespace QxControls
