#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Per-user protection of small secrets: bytes sealed with a random key of this user's that the
// desktop's Secret Service keeps (the login keyring), so another account or another computer
// cannot open them. Without a Secret Service nothing can be sealed or opened.
namespace UserProtect {

// The sealed bytes (a marker, a nonce, then the authenticated cipher text); nullopt with the
// reason in *why when no key could be had.
std::optional<QByteArray> protect(const QByteArray &plain, QString *why = nullptr);
// True when bytes have the shape that protect gives (whether or not this user can open them).
bool isSealed(const QByteArray &bytes);
// The plain bytes; nullopt when the bytes were not sealed by protect under this user's key.
std::optional<QByteArray> unprotect(const QByteArray &sealed);

} // namespace UserProtect
