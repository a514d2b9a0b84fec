#pragma once

#include <QFont>
#include <functional>

class QWidget;

namespace QxControls {

// The program's font substitutions ("굴림", "굴림체"), which a host program does not install
// itself. Every library control and dialog installs them before it makes its parts: a part
// that resolved its font before them would keep the fallback font for good.
void installDesignFonts();

// A library control's font is the font its box shows. Whatever sets the control's own font
// (its Font member, the setFont that uic calls, or the "font" that a form loader sets by name)
// gives apply the control's font for its parts. The control starts with its design font, which
// goes through the program's font substitutions.
void followShownFont(QWidget *control, const QFont &design, std::function<void(const QFont &)> apply);

// "굴림체" 9.75 pt, the design font of the date controls.
QFont dateDesignFont();

} // namespace QxControls
