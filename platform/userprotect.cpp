// GLib before Qt: Qt defines "signals", a name GLib uses.
#include <libsecret/secret.h>
#include <sodium.h>

#include "userprotect.h"

namespace {

// Leads every sealed blob, so isSealed can tell sealed bytes from plain ones before any key is
// looked up.
const QByteArray kMarker("ODX1");

const SecretSchema *schema()
{
    // One string attribute, purpose, identifies the stored key; lookup and store both use this
    // schema and kPurpose, so they address the same item.
    static const SecretSchema s = {
        "org.ondrix.UserProtect",
        SECRET_SCHEMA_NONE,
        {{"purpose", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
        0,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr};
    return &s;
}
constexpr const char *kPurpose = "remembered-password-key";

// Frees the GError once its message is copied, so callers need no free of their own; a null error
// gives a generic text.
QString takeError(GError *error)
{
    const QString text = error ? QString::fromUtf8(error->message) : QStringLiteral("unknown error");
    if (error)
        g_error_free(error);
    return text;
}

// The user's key from the Secret Service; with create, a new one is made when there is none.
std::optional<QByteArray> userKey(bool create, QString *why)
{
    // A negative result means libsodium cannot be used, and then no key is read or made.
    if (sodium_init() < 0) {
        if (why)
            *why = QStringLiteral("libsodium cannot start");
        return std::nullopt;
    }
    GError *error = nullptr;
    gchar *stored = secret_password_lookup_sync(schema(), nullptr, &error, "purpose", kPurpose, nullptr);
    // A Secret Service failure stops here even with create set, so a lookup error never leads to a
    // new key replacing one that exists.
    if (error) {
        const QString text = takeError(error);
        if (why)
            *why = text;
        return std::nullopt;
    }
    if (stored) {
        const QByteArray key = QByteArray::fromHex(QByteArray(stored));
        secret_password_free(stored);
        // A stored value that does not decode to exactly a key's length is treated as absent; with
        // create a fresh key is then made and stored.
        if (key.size() == crypto_secretbox_KEYBYTES)
            return key;
    }
    if (!create) {
        if (why)
            *why = QStringLiteral("no key");
        return std::nullopt;
    }
    // The key is stored as hex because the password API takes a NUL-terminated string and raw key
    // bytes may contain zeros.
    QByteArray key(crypto_secretbox_KEYBYTES, Qt::Uninitialized);
    randombytes_buf(key.data(), size_t(key.size()));
    const QByteArray hex = key.toHex();
    const gboolean ok =
        secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, "Ondrix remembered password key",
                                   hex.constData(), nullptr, &error, "purpose", kPurpose, nullptr);
    if (!ok) {
        const QString text = takeError(error);
        if (why)
            *why = text;
        return std::nullopt;
    }
    return key;
}

} // namespace

std::optional<QByteArray> UserProtect::protect(const QByteArray &plain, QString *why)
{
    // create is true here: the first seal makes the user's key, so sealing fails only when
    // libsodium or the Secret Service fails.
    const std::optional<QByteArray> key = userKey(true, why);
    if (!key)
        return std::nullopt;
    // Layout: the 4 marker bytes, then the nonce, then the cipher text, whose length is the plain
    // length plus the MAC bytes; unprotect reads in this order.
    QByteArray out = kMarker;
    QByteArray nonce(crypto_secretbox_NONCEBYTES, Qt::Uninitialized);
    // A fresh random nonce per call keeps two seals of the same bytes different.
    randombytes_buf(nonce.data(), size_t(nonce.size()));
    out.append(nonce);
    QByteArray cipher(plain.size() + qsizetype(crypto_secretbox_MACBYTES), Qt::Uninitialized);
    crypto_secretbox_easy(reinterpret_cast<unsigned char *>(cipher.data()),
                          reinterpret_cast<const unsigned char *>(plain.constData()),
                          static_cast<unsigned long long>(plain.size()),
                          reinterpret_cast<const unsigned char *>(nonce.constData()),
                          reinterpret_cast<const unsigned char *>(key->constData()));
    out.append(cipher);
    return out;
}

// Checks only the marker and the minimum length, marker plus nonce plus MAC, which is the size of
// a sealed empty text; the MAC itself is checked only in unprotect.
bool UserProtect::isSealed(const QByteArray &bytes)
{
    return bytes.startsWith(kMarker) &&
           bytes.size() >=
               kMarker.size() + qsizetype(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES);
}

std::optional<QByteArray> UserProtect::unprotect(const QByteArray &sealed)
{
    const qsizetype head = kMarker.size() + qsizetype(crypto_secretbox_NONCEBYTES);
    if (!isSealed(sealed))
        return std::nullopt;
    // create is false: opening never makes a key, since a new key could not open bytes sealed
    // under an earlier one.
    const std::optional<QByteArray> key = userKey(false, nullptr);
    if (!key)
        return std::nullopt;
    const QByteArray cipher = sealed.mid(head);
    // isSealed guarantees the cipher is at least the MAC length, so this size is never negative.
    QByteArray plain(cipher.size() - qsizetype(crypto_secretbox_MACBYTES), Qt::Uninitialized);
    // The nonce is read in place right after the marker; a wrong key or any changed byte fails the
    // MAC check and gives nullopt.
    if (crypto_secretbox_open_easy(
            reinterpret_cast<unsigned char *>(plain.data()),
            reinterpret_cast<const unsigned char *>(cipher.constData()),
            static_cast<unsigned long long>(cipher.size()),
            reinterpret_cast<const unsigned char *>(sealed.constData() + kMarker.size()),
            reinterpret_cast<const unsigned char *>(key->constData())) != 0)
        return std::nullopt;
    return plain;
}
