#pragma once

#include <QString>
#include <QUrl>

// The address of a page on one of the web hosts the program links to. The host is the setting
// `key` of section "Config" of the program (default `defaultHost`); it must be a bare host name
// or address with an optional ":port", nothing else. Anything else gives an invalid QUrl, and the
// caller opens or sends nothing and says so. The query goes in as it stands (setPath would turn
// a "?" into "%3F").
QUrl HostUrl(const QString &key, const QString &defaultHost, const QString &path, const QString &query = {});

// The same for a host text already read.
QUrl HostUrlFor(const QString &hostAndPort, const QString &path, const QString &query = {});

// HostUrl that says so in a box when the host setting is not a bare host; the caller then opens
// nothing.
QUrl HostUrlOrSay(const QString &key, const QString &defaultHost, const QString &path,
                  const QString &query = {});
