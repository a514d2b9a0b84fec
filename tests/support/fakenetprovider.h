#pragma once

#include "netresource.h"

#include <QHash>
#include <QSet>

// A network in memory for the resource tree and the network window: records by parent remote
// name ("" is the top), enumerations counted per parent, and parents whose enumeration fails.
// A share is no container: enumerating one fails, as it does on a real network.
class FakeNetProvider : public NetResourceProvider
{
public:
    QHash<QString, QList<NetResourceRecord>> children;
    QSet<QString> failing;
    QHash<QString, int> diskCalls; // disk enumerations per parent

    FakeNetProvider() { NetResourceProvider::install(this); }
    ~FakeNetProvider() override { NetResourceProvider::install(nullptr); }

    bool enumerate(const NetResourceRecord &parent, int, int type, int,
                   QList<NetResourceRecord> *out) override
    {
        out->clear();
        if (type == NetRes::TypeDisk)
            ++diskCalls[parent.remoteName];
        if (failing.contains(parent.remoteName) || parent.displayType == NetRes::DisplayShare)
            return false;
        for (const NetResourceRecord &r : children.value(parent.remoteName)) {
            if (r.type == type || (type == NetRes::TypeDisk && r.type == 0))
                out->append(r);
        }
        return true;
    }

    static NetResourceRecord record(int displayType, int type, const QString &remote)
    {
        NetResourceRecord r;
        r.scope = NetRes::ScopeGlobalNet;
        r.type = type;
        r.displayType = displayType;
        r.remoteName = remote;
        return r;
    }
    // The top with the SMB provider and one more that the search must not walk.
    void addProviders()
    {
        children[""] << record(NetRes::DisplayNetwork, 0, SmbNetResourceProvider::kProviderName)
                     << record(NetRes::DisplayNetwork, 0, "Web Client Network");
    }
    void addGroup(const QString &group, const QString &provider = SmbNetResourceProvider::kProviderName)
    {
        children[provider] << record(NetRes::DisplayDomain, 0, group);
    }
    void addServer(const QString &group, const QString &server)
    {
        children[group] << record(NetRes::DisplayServer, 0, "\\\\" + server);
    }
    void addShare(const QString &server, const QString &share, bool printer = false)
    {
        children["\\\\" + server] << record(NetRes::DisplayShare,
                                            printer ? NetRes::TypePrint : NetRes::TypeDisk,
                                            "\\\\" + server + "\\" + share);
    }
};
