#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <memory>
#include <vector>

// A lazily enumerated tree of the Windows network: the whole network at the root, then
// providers, workgroups, servers and shares. Each node asks a provider for its children the
// first time they are wanted, disk resources first, then connectable print shares.

// One resource record as the enumeration gives it.
struct NetResourceRecord
{
    int scope = 0;
    int type = 0; // 1 disk, 2 print
    int displayType = 0;
    int usage = 0;
    QString localName;
    QString remoteName;
    QString comment;
    QString provider;
};

// Values of the record fields.
namespace NetRes {
constexpr int ScopeGlobalNet = 2;
constexpr int TypeDisk = 1;
constexpr int TypePrint = 2;
constexpr int UsageAll = 0;
constexpr int UsageConnectable = 1;
constexpr int DisplayGeneric = 0, DisplayDomain = 1, DisplayServer = 2, DisplayShare = 3, DisplayNetwork = 6;
constexpr int PrintShareType = 255;
} // namespace NetRes

// Where the records come from. The program uses the libsmbclient provider; tests install a
// fake one.
class NetResourceProvider
{
public:
    virtual ~NetResourceProvider() = default;
    static NetResourceProvider *current();
    static void install(NetResourceProvider *provider); // not owned; nullptr: the SMB provider

    // The children of parent (an empty record for the top of the network) of the given type
    // and usage. False when the enumeration cannot be opened.
    virtual bool enumerate(const NetResourceRecord &parent, int scope, int type, int usage,
                           QList<NetResourceRecord> *out) = 0;
};

// The SMB network through libsmbclient: one provider "Microsoft Windows 네트워크" below the
// root, its workgroups, their servers ("\\SERVER") and the servers' shares ("\\SERVER\share");
// IPC and administrative ("$") shares are left out, and so is a name holding a control
// character, "/" or "\". A share is no container: it is never opened. No password is asked
// for or stored (guest listing).
class SmbNetResourceProvider : public NetResourceProvider
{
public:
    SmbNetResourceProvider();
    ~SmbNetResourceProvider() override;
    bool enumerate(const NetResourceRecord &parent, int scope, int type, int usage,
                   QList<NetResourceRecord> *out) override;

    static bool acceptableName(const QString &name);
    static const QString kProviderName; // "Microsoft Windows 네트워크"

private:
    struct Context;
    std::unique_ptr<Context> m_context;
};

class NetResources;

class NetResource
{
public:
    NetResource();
    ~NetResource();
    NetResource(const NetResource &) = delete;
    NetResource &operator=(const NetResource &) = delete;

    // Enumerates on first use; a failed enumeration leaves it empty and is tried next time.
    NetResources &Children();
    QString comment() const { return m_record.comment; }
    QString LocalName() const { return m_record.localName; }
    QString Provider() const { return m_record.provider; }
    QString RemoteName() const { return m_record.remoteName; }
    int ResourceType() const; // 255 for a print share, else the display type
    QString ResourceTypeName() const;
    QString ShortName() const; // after the last "\"
    bool isRoot() const { return m_isRoot; }
    bool childrenEnumerated() const { return m_enumerated; }
    const NetResourceRecord &record() const { return m_record; }

    // Used by the enumeration.
    void SetResource(const NetResourceRecord &record);
    void IsPrinter(bool printer) { m_isPrinter = printer; }

    // The name of a display type ("Generic" ... "NDSContainer"; "" for any other).
    static QString typeName(int displayType);

private:
    void EnumChildren();
    void EnumPrintShares();

    NetResourceRecord m_record;
    bool m_isRoot = true;
    bool m_enumerated = false;
    bool m_isPrinter = false;
    std::unique_ptr<NetResources> m_children;
};

// A node's children, each under the key of its remote name, in the order they were added.
class NetResources
{
public:
    // By position from 1, or by remote name; nullptr when there is none.
    NetResource *Item(int index) const;
    NetResource *Item(const QString &key) const;
    int Count() const { return int(m_items.size()); }
    void Remove(int index);
    void Remove(const QString &key);

    // Walking in insertion order (NewEnum).
    class Iterator
    {
    public:
        explicit Iterator(std::vector<std::unique_ptr<NetResource>>::const_iterator it) : m_it(it) {}
        NetResource *operator*() const { return m_it->get(); }
        Iterator &operator++()
        {
            ++m_it;
            return *this;
        }
        bool operator!=(const Iterator &other) const { return m_it != other.m_it; }

    private:
        std::vector<std::unique_ptr<NetResource>>::const_iterator m_it;
    };
    Iterator begin() const { return Iterator(m_items.cbegin()); }
    Iterator end() const { return Iterator(m_items.cend()); }

    // Adds resource under its remote name; nullptr (and resource dropped) when the key is taken.
    NetResource *Add(std::unique_ptr<NetResource> resource);

private:
    void reindex();
    std::vector<std::unique_ptr<NetResource>> m_items;
    QHash<QString, int> m_index;
};
