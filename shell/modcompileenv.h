#pragma once

#include <QString>

class QMdiArea;
class QWidget;

// The main frame's background: a colour and, over it, a logo tiled over the whole client area
// or centred in it. The logo is decoded once per load and kept; every repaint only copies it.
// Colour, logo file and layout are the settings "Taleno공통" / "메인배경", shared with the
// makers' other programs. One frame at a time uses the module.

// The login window's picture: <program folder>/Image/loginbg.jpg when it exists.
void LoadLoginBG(QWidget *form);

// Applies the colour setting and loads the logo.
void LoadMainBG(QMdiArea *area);
// Paints colour and logo into the area's background; nothing while its window is minimized.
void ReDrawMainBG(QMdiArea *area);
// Lets go of the logo.
void FreeMainBG();
// 0 tiled, 1 centred; repaints when the area is visible.
void SetLogoLayout(int layout, QMdiArea *area);
// The background menu's commands 1 to 7; any other number does nothing.
void ExecMainBGMenu(int command, QMdiArea *area);

namespace MainBG {
inline const QString kApplication = QStringLiteral("Taleno공통");
inline const QString kSection = QStringLiteral("메인배경");
constexpr qint32 kDefaultColor = 15856113; // RGB(241, 241, 241)

// <program folder>/Image/mainbg.jpg
QString defaultLogoPath();
bool logoLoaded();
int layout();
} // namespace MainBG
