#include "loginpassword.h"

#include "cp949.h"
#include "moddb.h"
#include "modradix64.h"
#include "userprotect.h"

#include <QStringDecoder>

#include <sodium.h>

namespace {

const QString kHashPrefix = QStringLiteral("$argon2id$");

// Leads the sealed bytes of a password in UTF-8. 0xFF starts no UTF-8 text and no CP949 text,
// so no value sealed before the mark existed can begin with it.
const QByteArray kUtf8Mark = QByteArrayLiteral("\xFFU8");

std::optional<QString> strictUtf8(QByteArrayView bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes);
    if (utf8.hasError())
        return std::nullopt;
    return text;
}

// CP949 only when the bytes are its text throughout: they come back from the text unchanged.
std::optional<QString> strictCp949(const QByteArray &bytes)
{
    const QString text = Cp949::decode(bytes);
    if (Cp949::encode(text) != bytes)
        return std::nullopt;
    return text;
}

// The text of opened sealed bytes. Unmarked bytes come from earlier builds, which sealed CP949
// or UTF-8 without saying which: they count only where one reading alone fits (or both give
// the same text), since a password filled in changed fails the login and costs an attempt.
std::optional<QString> sealedText(const QByteArray &plain)
{
    if (plain.startsWith(kUtf8Mark))
        return strictUtf8(QByteArrayView(plain).sliced(kUtf8Mark.size()));
    const std::optional<QString> utf8 = strictUtf8(plain);
    const std::optional<QString> cp949 = strictCp949(plain);
    if (utf8 && cp949 && *utf8 != *cp949)
        return std::nullopt;
    return utf8 ? utf8 : cp949;
}

bool sodiumReady()
{
    static const bool ready = sodium_init() >= 0;
    return ready;
}

} // namespace

QString LoginPassword::hash(const QString &password)
{
    if (!sodiumReady())
        return QString();
    const QByteArray bytes = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, bytes.constData(), static_cast<unsigned long long>(bytes.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return QString();
    return QString::fromLatin1(out);
}

bool LoginPassword::isHash(const QString &stored)
{
    if (!stored.startsWith(kHashPrefix) || stored.size() >= qsizetype(crypto_pwhash_STRBYTES))
        return false;
    for (const QChar c : stored) {
        // libsodium reads up to the first NUL; a hash string is printable ASCII throughout.
        if (c.unicode() < 0x21 || c.unicode() > 0x7E)
            return false;
    }
    // -1 when the string does not parse; 0 or 1 (other cost settings) for a hash string.
    const QByteArray text = stored.toLatin1();
    return crypto_pwhash_argon2id_str_needs_rehash(text.constData(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                                   crypto_pwhash_MEMLIMIT_INTERACTIVE) >= 0;
}

bool LoginPassword::matches(const QVariant &stored, const QString &password)
{
    if (stored.isNull() || !stored.isValid())
        return false;
    const QString text = stored.toString();
    if (!isHash(text))
        return text == password;
    if (!sodiumReady())
        return false;
    const QByteArray hashText = text.toLatin1();
    const QByteArray bytes = password.toUtf8();
    return crypto_pwhash_str_verify(hashText.constData(), bytes.constData(),
                                    static_cast<unsigned long long>(bytes.size())) == 0;
}

bool LoginPassword::hashClearPasswords()
{
    if (gDBReadOnly)
        return false;
    Recordset rs;
    // Which values are hashes is decided here, not by their first characters.
    if (OpenRecordset(rs, QStringLiteral("SELECT rowid, loginpwd FROM local_user WHERE loginpwd IS NOT NULL "
                                         "AND loginpwd <> ''")) <= 0) {
        CloseRecordset(rs);
        return rs.error().number == 0;
    }
    struct Row
    {
        QVariant rowid;
        QString clear, hashed;
    };
    QList<Row> rows;
    for (; !rs.isEof(); rs.moveNext()) {
        const QString clear = rs.field(1).toString();
        if (isHash(clear))
            continue;
        const QString hashed = hash(clear);
        if (hashed.isEmpty()) {
            CloseRecordset(rs);
            return false;
        }
        rows.append({rs.field(0), clear, hashed});
    }
    CloseRecordset(rs);
    if (rows.isEmpty())
        return true; // no write lock for nothing to write

    if (!ExecuteSQL(QStringLiteral("BEGIN IMMEDIATE"), {}, true).ok)
        return false;
    for (const Row &row : rows) {
        // Only the value that was read: a password changed meanwhile stays as it is.
        const SqlResult r =
            ExecuteSQL(QStringLiteral("UPDATE local_user SET loginpwd = ? WHERE rowid = ? AND loginpwd = ?"),
                       {row.hashed, row.rowid, row.clear}, true);
        if (!r.ok) {
            ExecuteSQL(QStringLiteral("ROLLBACK"), {}, true);
            return false;
        }
    }
    if (!ExecuteSQL(QStringLiteral("COMMIT"), {}, true).ok) {
        ExecuteSQL(QStringLiteral("ROLLBACK"), {}, true);
        return false;
    }
    return true;
}

QString LoginPassword::storedForm(const QString &password, QString *why)
{
    const std::optional<QByteArray> sealed = UserProtect::protect(kUtf8Mark + password.toUtf8(), why);
    if (!sealed)
        return QString();
    return Base64Encode(*sealed);
}

QString LoginPassword::rememberedPassword(const QString &stored, bool *unreadable)
{
    if (unreadable)
        *unreadable = false;
    if (stored.isEmpty())
        return QString();
    const std::optional<QByteArray> bytes = Base64DecodeBytes(stored);
    if (!bytes)
        return QString();
    if (!UserProtect::isSealed(*bytes))
        return Cp949::decode(*bytes);
    const std::optional<QByteArray> plain = UserProtect::unprotect(*bytes);
    if (!plain)
        return QString();
    const std::optional<QString> text = sealedText(*plain);
    if (!text && unreadable)
        *unreadable = true;
    return text.value_or(QString());
}

bool LoginPassword::isPlainForm(const QString &stored)
{
    const std::optional<QByteArray> bytes = Base64DecodeBytes(stored);
    return bytes && !bytes->isEmpty() && !UserProtect::isSealed(*bytes);
}
