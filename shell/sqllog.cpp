/*
 * Writes the SQL log. AppendSqlLog builds one timestamped line and codes it with HexEncodeLog into
 * ASCII hexadecimal. It then appends the line, ended by CR LF, to the day's file named by
 * SqlLogFile.
 */
#include "sqllog.h"

#include "cp949.h"
#include "programfolder.h"

#include <QFile>

QString HexEncodeLog(const QString &text)
{
    QString out;
    out.reserve(text.size() * 4);
    for (const char32_t ch : text.toUcs4()) {
        // The code page gives one or two bytes, which are joined big-endian into code.
        const QByteArray bytes = Cp949::encode(QString::fromUcs4(&ch, 1));
        unsigned code = 0;
        for (const char b : bytes)
            code = (code << 8) | static_cast<unsigned char>(b);
        QString hex = QString::number(code & 0xFFFF, 16).toUpper();
        // One-digit codes are padded on the left, "9" to "0009", and two-digit codes on the right,
        // "41" to "4100". The swap below turns these into "0900" and "0041".
        if (hex.size() == 1)
            hex.prepend(QStringLiteral("000"));
        else if (hex.size() == 2)
            hex.append(QStringLiteral("00"));
        else if (hex.size() == 3) // cannot come from the code page; kept four wide
            hex.prepend(QLatin1Char('0'));
        out += hex.mid(2, 2) + hex.left(2);
    }
    return out;
}

QString SqlLogFile(const QDate &day)
{
    return ProgramFolder::join(QStringLiteral("SQLLog_") + day.toString(QStringLiteral("yyMMdd")) +
                               QStringLiteral(".dat"));
}

bool AppendSqlLog(const QString &command, const QDateTime &at, QString *why)
{
    const QString path = SqlLogFile(at.date());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        if (why) {
            // When the folder cannot be written, the folder check's own reason is reported;
            // otherwise the file's error is given.
            if (!ProgramFolder::ensureWritableFolder(ProgramFolder::path(), why))
                return false;
            *why = QStringLiteral("SQL 기록 파일을 쓸 수 없습니다: %1 (%2)").arg(path, file.errorString());
        }
        return false;
    }
    const QString line =
        at.toString(QStringLiteral("yyMMddHHmmss")) + QLatin1Char('\t') + command + QLatin1Char(';');
    const QByteArray bytes = HexEncodeLog(line).toLatin1() + "\r\n";
    // write() only fills Qt's buffer: a full disk shows at the flush, and the file system may
    // still refuse at close.
    bool written = file.write(bytes) == bytes.size() && file.flush();
    // The error is read before close. If close then sets an error, that error replaces it.
    QString error = file.errorString();
    file.close();
    if (written && file.error() != QFileDevice::NoError) {
        written = false;
        error = file.errorString();
    }
    if (!written) {
        if (why)
            *why = QStringLiteral("SQL 기록 파일을 쓸 수 없습니다: %1 (%2)").arg(path, error);
        return false;
    }
    return true;
}
