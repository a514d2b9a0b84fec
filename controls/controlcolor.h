#pragma once

#include <QtGlobal>

// The controls' default colours as &H00BBGGRR values or system colours (high bit set); they
// become QColors through Units::bgrColor.
namespace ControlColor {

constexpr quint32 WindowBackground = 0x80000005u;
constexpr quint32 WindowText = 0x80000008u;
constexpr quint32 White = 0x00FFFFFFu;
constexpr quint32 DisabledGrey = 0x00E0E0E0u;
constexpr quint32 FocusDefault = 12640511u; // &H00C0E0FF

} // namespace ControlColor
