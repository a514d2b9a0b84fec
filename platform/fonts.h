#pragma once

#include <QString>

// Maps the font names that layouts and settings use onto fonts that Debian has: "굴림" -> NanumGothic,
// "굴림체" -> NanumGothicCoding, "MS Sans Serif" -> a sans font. Call once after the
// QApplication exists (the program and every GUI test).
namespace Fonts {
void installSubstitutions();
// The text drawn for a person: a Korean font draws "\" as the won sign, ours do not.
QString wonSignForDisplay(const QString &text);
} // namespace Fonts
