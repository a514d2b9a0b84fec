#pragma once

#include <QColor>
#include <QtGlobal>

// Colours as the controls store them: &H00BBGGRR, or a system colour when the high bit is set
// (&H80000005 window background, &H80000008 window text, ...).
namespace ControlColor {

constexpr quint32 WindowBackground = 0x80000005u;
constexpr quint32 WindowText = 0x80000008u;
constexpr quint32 White = 0x00FFFFFFu;
constexpr quint32 DisabledGrey = 0x00E0E0E0u;
constexpr quint32 FocusDefault = 12640511u; // &H00C0E0FF

QColor toQColor(quint32 value);

} // namespace ControlColor
