#pragma once

#include <QFont>
#include <functional>

class QWidget;

namespace QxControls {

// A library control's font is the font its box shows. Whatever sets the control's own font
// (its Font member, the setFont that uic calls, or the "font" that a form loader sets by name)
// gives apply the control's font for its parts. The control starts with its design font, which
// goes through the program's font substitutions ("굴림", "굴림체"): they are installed here,
// since a host program does not install them itself.
void followShownFont(QWidget *control, const QFont &design, std::function<void(const QFont &)> apply);

// "굴림체" 9.75 pt, the design font of the date controls.
QFont dateDesignFont();

} // namespace QxControls
