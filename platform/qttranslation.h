#pragma once

#include <QString>

// Qt's own Korean texts (qtbase_ko.qm of qt6-translations-l10n): the standard buttons of every
// box read "예", "아니요", "확인", "취소", and the print, colour, font and file dialogs are Korean,
// whatever the system locale says. Call once after the QApplication exists (the program, and the
// test support for tests that show boxes); later calls do nothing. When the file is not there
// the program goes on with Qt's English texts and says so once on stderr; the result is whether
// the Korean texts are in force.
namespace QtTranslation {
bool installKorean();
// The same from another folder (tests of the missing file).
bool installKorean(const QString &folder);
// Takes the Korean texts out again (tests).
void removeKorean();
} // namespace QtTranslation
