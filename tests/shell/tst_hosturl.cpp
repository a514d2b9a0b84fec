/*
 * Checks how HostUrlFor builds an http URL from a host text, a path and a query, and how HostUrl
 * reads the host text from a stored setting and falls back on a default. Each data row pairs
 * inputs with the fully encoded URL expected, or with an empty text when the host must be refused;
 * for those rows only invalidity is checked. The setting test sets gAppName, which the
 * SettingsStore::set calls also take as their first argument, writes the Config value twice and
 * clears gAppName at the end.
 */
#include "globals.h"
#include "hosturl.h"
#include "settingsstore.h"
#include "testenv.h"

#include <QtTest>

class TstHostUrl : public QObject
{
    Q_OBJECT
private slots:
    void hostText_data();
    void hostText();
    void fromSetting();
};

void TstHostUrl::hostText_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("expected"); // "" for refused

    // These rows show that blanks around the host are trimmed, a path without a leading slash gets
    // one, and the query is passed through with its existing percent escapes.
    QTest::newRow("bare host") << "shop.test"
                               << "/html/paper.php"
                               << "category_code=10"
                               << "http://shop.test/html/paper.php?category_code=10";
    QTest::newRow("host and port") << "shop.test:8080"
                                   << "/html/shop.php"
                                   << "category_code=12"
                                   << "http://shop.test:8080/html/shop.php?category_code=12";
    QTest::newRow("address") << "127.0.0.1"
                             << "/taleno"
                             << ""
                             << "http://127.0.0.1/taleno";
    QTest::newRow("blanks around") << "  shop.test "
                                   << "/a"
                                   << ""
                                   << "http://shop.test/a";
    QTest::newRow("path without slash") << "shop.test"
                                        << "a/b"
                                        << ""
                                        << "http://shop.test/a/b";
    QTest::newRow("query kept") << "shop.test"
                                << "/p"
                                << "a=1&b=x%20y"
                                << "http://shop.test/p?a=1&b=x%20y";
    // Each row from here expects refusal: a path, user part, inner blank, scheme or query inside
    // the host text, an empty host, port 0 or 65536, and a name that starts with a dash.
    QTest::newRow("a path in the host") << "shop.test/evil"
                                        << "/p"
                                        << ""
                                        << "";
    QTest::newRow("a user in the host") << "me@shop.test"
                                        << "/p"
                                        << ""
                                        << "";
    QTest::newRow("a blank in the host") << "shop test"
                                         << "/p"
                                         << ""
                                         << "";
    QTest::newRow("empty") << ""
                           << "/p"
                           << ""
                           << "";
    QTest::newRow("scheme in the host") << "http://shop.test"
                                        << "/p"
                                        << ""
                                        << "";
    QTest::newRow("query in the host") << "shop.test?x=1"
                                       << "/p"
                                       << ""
                                       << "";
    QTest::newRow("port 0") << "shop.test:0"
                            << "/p"
                            << ""
                            << "";
    QTest::newRow("port too big") << "shop.test:65536"
                                  << "/p"
                                  << ""
                                  << "";
    QTest::newRow("leading dash") << "-shop.test"
                                  << "/p"
                                  << ""
                                  << "";
}

void TstHostUrl::hostText()
{
    QFETCH(QString, host);
    QFETCH(QString, path);
    QFETCH(QString, query);
    QFETCH(QString, expected);
    const QUrl url = HostUrlFor(host, path, query);
    // An empty expected text marks a refused host, and the built URL goes into the failure message
    // so that a wrongly accepted host shows what it became.
    if (expected.isEmpty()) {
        QVERIFY2(!url.isValid(), qPrintable(url.toString()));
        return;
    }
    QVERIFY(url.isValid());
    // The "?" separates the query: it is never escaped into the path.
    QCOMPARE(url.toString(QUrl::FullyEncoded), expected);
}

void TstHostUrl::fromSetting()
{
    TestEnv env;
    gAppName = QStringLiteral("Ondrix");
    // The first field is the setting key read back below, and the second is the host used while
    // nothing is stored under that key.
    const HostSetting host{QStringLiteral("쇼핑몰호스트"), QStringLiteral("default.test")};
    const QString key = host.key;
    // Nothing is stored yet, so the default host is used.
    QCOMPARE(HostUrl(host, QStringLiteral("/p")).toString(), QStringLiteral("http://default.test/p"));
    // A stored host with a port replaces the default, and the query follows the "?".
    QVERIFY(SettingsStore::set(gAppName, QStringLiteral("Config"), key, QStringLiteral("labels.test:81")));
    QCOMPARE(HostUrl(host, QStringLiteral("/p"), QStringLiteral("c=1")).toString(),
             QStringLiteral("http://labels.test:81/p?c=1"));
    // A stored value holding a path is refused as HostUrlFor refuses it, so the result is invalid
    // and does not fall back to the default.
    QVERIFY(SettingsStore::set(gAppName, QStringLiteral("Config"), key, QStringLiteral("labels.test/x")));
    QVERIFY(!HostUrl(host, QStringLiteral("/p")).isValid());
    // gAppName is a global, so it is reset to keep its value from carrying over.
    gAppName.clear();
}

QTEST_MAIN(TstHostUrl)
#include "tst_hosturl.moc"
