#pragma once

#include "units.h"

#include <QColor>

namespace QxControls {

// A colour property shown as a QColor but kept as its &HBBGGRR value: writing back the
// colour that a stored system colour shows keeps the system colour.
inline QColor shownColor(quint32 stored)
{
    return Units::bgrColor(stored);
}

inline quint32 storedColor(quint32 current, const QColor &color)
{
    if (Units::bgrColor(current) == color)
        return current;
    return Units::bgrValue(color);
}

} // namespace QxControls
