/*
 * Builds http addresses for the configured web hosts. HostUrl and HostUrlOrSay read the setting
 * through HostSettingValue and pass it to HostUrlFor, which checks it against a bare host[:port]
 * pattern and returns an empty, invalid QUrl on any failure. HostUrlOrSay also shows BadHostText
 * in a warning box when that happens.
 */
#include "hosturl.h"

#include "globals.h"
#include "msgbox.h"
#include "settingsstore.h"

#include <QRegularExpression>

QUrl HostUrlFor(const QString &hostAndPort, const QString &path, const QString &query)
{
    // A DNS name or an IPv4 address, then an optional port: no user, path, query or blank.
    static const QRegularExpression re(
        QStringLiteral("^([A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?(?:\\.[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}"
                       "[A-Za-z0-9])?)*)(?::([0-9]{1,5}))?$"));
    // Surrounding blanks are dropped first. Capture 1 is the host and capture 2 the optional port
    // digits.
    const QRegularExpressionMatch m = re.match(hostAndPort.trimmed());
    if (!m.hasMatch())
        return {};
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(m.captured(1), QUrl::StrictMode);
    if (!m.captured(2).isEmpty()) {
        // The pattern allows up to five digits, so "0" and "99999" still get through and are
        // rejected by this range check.
        const int port = m.captured(2).toInt();
        if (port < 1 || port > 65535)
            return {};
        url.setPort(port);
    }
    // A path without a leading slash gets one, so "help" becomes "/help". An empty path stays
    // empty.
    url.setPath(path.isEmpty() || path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path,
                QUrl::DecodedMode);
    if (!query.isEmpty())
        url.setQuery(query);
    // The last guard: anything QUrl itself refuses also ends as an empty QUrl rather than a
    // partial address.
    if (!url.isValid() || url.host().isEmpty())
        return {};
    return url;
}

QString HostSettingValue(const HostSetting &host)
{
    return SettingsStore::get(gAppName, QStringLiteral("Config"), host.key, host.defaultHost);
}

QString BadHostText(const HostSetting &host, const QString &value)
{
    return QStringLiteral("설정 파일 %1.ini 의 [Config] %2 에 호스트 이름(필요하면 :포트)만 적으세요.\r\n"
                          "지금 설정된 값: %3")
        .arg(gAppName, host.key, value);
}

QUrl HostUrl(const HostSetting &host, const QString &path, const QString &query)
{
    return HostUrlFor(HostSettingValue(host), path, query);
}

QUrl HostUrlOrSay(const HostSetting &host, const QString &path, const QString &query)
{
    const QString value = HostSettingValue(host);
    const QUrl url = HostUrlFor(value, path, query);
    if (!url.isValid())
        MsgBoxWarn(QStringLiteral("웹 주소를 열 수 없습니다.\r\n") + BadHostText(host, value));
    return url;
}
