#pragma once

#include <QFont>
#include <QString>

namespace ControlFont {

// A font of a control's design by the name the design gives it ("굴림", "굴림체"), which the
// program's font substitutions map to a font that is there.
inline QFont make(const char *family, double points, bool bold = false)
{
    QFont f(QString::fromUtf8(family));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

} // namespace ControlFont
