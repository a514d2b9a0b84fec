#pragma once

#include <QString>
#include <QUrl>

// The makers' two web pages: the home page and the remote-support service. Each asks first.

void GoHomePage();
void GoRemoteSupport();
// Asks (unless noQuestion), then opens the address. An invalid address opens nothing.
void AskOpenURL(const QUrl &address, const QString &question, bool noQuestion);
// Hands the address to the desktop's browser; when none can show it, a box gives the address.
void OpenURL(const QUrl &address);
