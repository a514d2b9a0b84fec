#pragma once

#include "propertybag.h"
#include "qxcontrols/qxtypes.h"

struct QxControls::PropertyBag::Data
{
    ::PropertyBag bag;
};
