#pragma once

#include <QString>
#include <QUrl>

// The makers' two web pages: the home page and the remote-support service. Each asks first.

inline const QString kWebHostKey = QStringLiteral("웹서버호스트");
inline const QString kWebHostDefault = QStringLiteral("www.example.com");
inline const QString kSupportHostKey = QStringLiteral("원격지원호스트");
inline const QString kSupportHostDefault = QStringLiteral("support.example.com");

void GoHomePage();
void GoRemoteSupport();
// Asks (unless noQuestion), then opens the address. An invalid address opens nothing.
void AskOpenURL(const QUrl &address, const QString &question, bool noQuestion);
// Hands the address to the desktop's browser; whether it opened is not looked at.
void OpenURL(const QUrl &address);
