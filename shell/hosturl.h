#pragma once

#include <QString>
#include <QUrl>

// The web hosts the program links to: one setting each in section "Config" of the program's
// settings, with its default. A value must be a bare host name or address with an optional
// ":port", nothing else.
struct HostSetting
{
    QString key;
    QString defaultHost;
};
inline const HostSetting kWebHost{QStringLiteral("웹서버호스트"), QStringLiteral("www.example.com")};
inline const HostSetting kSupportHost{QStringLiteral("원격지원호스트"),
                                      QStringLiteral("support.example.com")};
inline const HostSetting kShopHost{QStringLiteral("쇼핑몰호스트"), QStringLiteral("shop.example.com")};

// The setting's text as it stands (its default when unset).
QString HostSettingValue(const HostSetting &host);

// What to tell the user when the setting holds no bare host.
QString BadHostText(const HostSetting &host, const QString &value);

// The address of a page on the host. A setting that is not a bare host gives an invalid QUrl,
// and the caller opens or sends nothing and says so. The query goes in as it stands (setPath
// would turn a "?" into "%3F").
QUrl HostUrl(const HostSetting &host, const QString &path, const QString &query = {});

// The same for a host text already read.
QUrl HostUrlFor(const QString &hostAndPort, const QString &path, const QString &query = {});

// HostUrl that says so in a box when the host setting is not a bare host; the caller then opens
// nothing.
QUrl HostUrlOrSay(const HostSetting &host, const QString &path, const QString &query = {});
