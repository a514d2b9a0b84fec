#pragma once

#include <QString>
#include <QVariant>

// How the login's passwords are kept: in table local_user as salted slow hashes (Argon2id),
// and the remembered password of the login window sealed for this user only.
namespace LoginPassword {

// "$argon2id$..." of the password; "" when no hash could be made (out of memory).
QString hash(const QString &password);
// True only for a complete Argon2id hash string: a clear password that merely starts like one
// is a clear password.
bool isHash(const QString &stored);
// A stored loginpwd against a typed password: a hash verifies, a clear value (a row that
// could not be rewritten yet) compares as text, exactly. Null never matches.
bool matches(const QVariant &stored, const QString &password);

// Rewrites every clear loginpwd of local_user as a hash, in one transaction. Empty and Null
// stay as they are (they mean "first access"). False when the rewrite did not land; the
// clear rows then stay and still compare as text.
bool hashClearPasswords();

// The setting "passwd" for a password: Base64 of the password's UTF-8 bytes, marked as UTF-8,
// sealed for this user, so every character comes back as typed. "" with the reason in *why
// when nothing could be sealed (no Secret Service).
QString storedForm(const QString &password, QString *why = nullptr);
// The password a stored value holds: a sealed one opened, or a value in the earlier plain form
// read as it stands. "" when a sealed value does not open (another user's, a damaged one) or
// the value is no Base64. A value sealed by an earlier build without the mark is read only
// where its bytes fit CP949 alone or UTF-8 alone; otherwise (or when they fit neither) the
// answer is "" with *unreadable set: the value can never be read as typed and should go.
QString rememberedPassword(const QString &stored, bool *unreadable = nullptr);
// True for the earlier plain form: Base64 of the password's CP949 bytes, sealed by nothing.
bool isPlainForm(const QString &stored);

} // namespace LoginPassword
