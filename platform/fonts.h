#pragma once

#include <QString>

// Maps the original's font names onto fonts that Debian has: "굴림" -> NanumGothic,
// "굴림체" -> NanumGothicCoding, "MS Sans Serif" -> a sans font. Call once after the
// QApplication exists (the program and every GUI test).
namespace Fonts {
void installSubstitutions();
// The text drawn for a person: the original's Korean fonts draw "\" as the won sign.
QString wonSignForDisplay(const QString &text);
} // namespace Fonts
