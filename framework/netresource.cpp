#include "netresource.h"

#include <QUrl>

#include <libsmbclient.h>

namespace {
// Not owned; while it is null, current() hands out the static SMB provider.
NetResourceProvider *g_provider = nullptr;
} // namespace

// ---- provider -------------------------------------------------------------------------

NetResourceProvider *NetResourceProvider::current()
{
    if (g_provider)
        return g_provider;
    // Made on first use and destroyed at exit, when its destructor frees the library context.
    static SmbNetResourceProvider smb;
    return &smb;
}

void NetResourceProvider::install(NetResourceProvider *provider)
{
    g_provider = provider;
}

const QString SmbNetResourceProvider::kProviderName = QStringLiteral("Microsoft Windows 네트워크");

// Keeps the libsmbclient type out of the header.
struct SmbNetResourceProvider::Context
{
    SMBCCTX *ctx = nullptr;
};

namespace {

// Guest listing: the library gets no user and no password.
void guestAuth(const char *, const char *, char *, int, char *un, int unlen, char *pw, int pwlen)
{
    // Empty user and password make the library connect as guest; the length checks leave a
    // zero-sized buffer untouched.
    if (unlen > 0)
        un[0] = '\0';
    if (pwlen > 0)
        pw[0] = '\0';
}

} // namespace

SmbNetResourceProvider::SmbNetResourceProvider() : m_context(std::make_unique<Context>()) {}

SmbNetResourceProvider::~SmbNetResourceProvider()
{
    // The context exists only after a successful enumerate; 1 asks the library to shut it down
    // even with connections still open.
    if (m_context->ctx)
        smbc_free_context(m_context->ctx, 1);
}

bool SmbNetResourceProvider::acceptableName(const QString &name)
{
    if (name.isEmpty())
        return false;
    for (const QChar c : name) {
        // Names are joined with "\" into remote names, so a name holding a separator or a control
        // character is dropped rather than listed.
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c == QLatin1Char('/') || c == QLatin1Char('\\'))
            return false;
    }
    return true;
}

bool SmbNetResourceProvider::enumerate(const NetResourceRecord &parent, int, int type, int,
                                       QList<NetResourceRecord> *out)
{
    out->clear();
    auto record = [&](int displayType, int resourceType, const QString &remote) {
        NetResourceRecord r;
        r.scope = NetRes::ScopeGlobalNet;
        r.type = resourceType;
        r.displayType = displayType;
        // Shares are marked connectable; every other level gets usage 2.
        r.usage = displayType == NetRes::DisplayShare ? NetRes::UsageConnectable : 2;
        r.remoteName = remote;
        r.provider = kProviderName;
        return r;
    };
    // The top: the one provider.
    if (parent.remoteName.isEmpty()) {
        // The root yields the single provider record in the disk pass only, so the print pass adds
        // nothing there.
        if (type == NetRes::TypeDisk)
            out->append(record(NetRes::DisplayNetwork, 0, kProviderName));
        return true;
    }
    QString url;
    switch (parent.displayType) {
    case NetRes::DisplayNetwork:
        url = QStringLiteral("smb://");
        break;
    case NetRes::DisplayDomain:
        url = QStringLiteral("smb://") + QString::fromUtf8(QUrl::toPercentEncoding(parent.remoteName));
        break;
    case NetRes::DisplayServer: {
        QString server = parent.remoteName;
        while (server.startsWith(QLatin1Char('\\')))
            server.remove(0, 1);
        url = QStringLiteral("smb://") + QString::fromUtf8(QUrl::toPercentEncoding(server));
        break;
    }
    default:
        return false; // shares and everything below are no containers here
    }
    // Above the server level only the disk pass reads, so workgroups and servers are not listed
    // twice.
    if (parent.displayType != NetRes::DisplayServer && type != NetRes::TypeDisk)
        return true; // only servers have print shares

    // Settings of the context: guest authentication, no Kerberos and no credential cache, and a
    // 10000 ms timeout.
    if (!m_context->ctx) {
        SMBCCTX *ctx = smbc_new_context();
        if (!ctx)
            return false;
        smbc_setFunctionAuthData(ctx, guestAuth);
        smbc_setOptionUseKerberos(ctx, 0);
        smbc_setOptionFallbackAfterKerberos(ctx, 1);
        smbc_setOptionUseCCache(ctx, 0);
        smbc_setTimeout(ctx, 10000);
        if (!smbc_init_context(ctx)) {
            // Freed with 0 here, since the context never came up.
            smbc_free_context(ctx, 0);
            return false;
        }
        m_context->ctx = ctx;
    }
    SMBCCTX *ctx = m_context->ctx;
    SMBCFILE *dir = smbc_getFunctionOpendir(ctx)(ctx, url.toUtf8().constData());
    if (!dir)
        return false;
    // Below a server the names become "\\SRV\share"; below a workgroup they become "\\SRV".
    const QString prefix = parent.displayType == NetRes::DisplayServer ? parent.remoteName + QLatin1Char('\\')
                                                                       : QStringLiteral("\\\\");
    while (struct smbc_dirent *entry = smbc_getFunctionReaddir(ctx)(ctx, dir)) {
        // name is a flexible array: read it as a C string, not as a char[1].
        const QString name = QString::fromUtf8(static_cast<const char *>(entry->name));
        if (!acceptableName(name))
            continue;
        // Each entry type is taken only at the level just above it, so for example a server seen
        // while listing a share is ignored.
        switch (entry->smbc_type) {
        case SMBC_WORKGROUP:
            if (parent.displayType == NetRes::DisplayNetwork)
                out->append(record(NetRes::DisplayDomain, 0, name));
            break;
        case SMBC_SERVER:
            if (parent.displayType == NetRes::DisplayDomain)
                out->append(record(NetRes::DisplayServer, 0, prefix + name));
            break;
        case SMBC_FILE_SHARE:
            // A name ending in "$" (an administrative share) is left out.
            if (parent.displayType == NetRes::DisplayServer && type == NetRes::TypeDisk &&
                !name.endsWith('$'))
                out->append(record(NetRes::DisplayShare, NetRes::TypeDisk, prefix + name));
            break;
        case SMBC_PRINTER_SHARE:
            if (parent.displayType == NetRes::DisplayServer && type == NetRes::TypePrint &&
                !name.endsWith('$'))
                out->append(record(NetRes::DisplayShare, NetRes::TypePrint, prefix + name));
            break;
        default:
            break; // IPC, comms, files
        }
    }
    smbc_getFunctionClosedir(ctx)(ctx, dir);
    return true;
}

// ---- NetResource ----------------------------------------------------------------------

NetResource::NetResource() = default;
NetResource::~NetResource() = default;

NetResources &NetResource::Children()
{
    // m_enumerated is set only after a successful read, so a failed enumeration is tried again on
    // the next call.
    if (!m_enumerated)
        EnumChildren();
    // Makes sure there is always a list to return, even before any enumeration has happened.
    if (!m_children)
        m_children = std::make_unique<NetResources>();
    return *m_children;
}

void NetResource::SetResource(const NetResourceRecord &record)
{
    m_record = record;
    m_isRoot = false;
}

int NetResource::ResourceType() const
{
    return m_isPrinter ? NetRes::PrintShareType : m_record.displayType;
}

QString NetResource::typeName(int displayType)
{
    static const char *const names[] = {"Generic",    "Domain",    "Server",  "Share",
                                        "File",       "Group",     "Network", "Root",
                                        "AdminShare", "Directory", "Tree",    "NDSContainer"};
    // Any value outside the table, for example -1 or 12, gives "".
    if (displayType < 0 || displayType >= int(std::size(names)))
        return QString();
    return QLatin1String(names[displayType]);
}

QString NetResource::ResourceTypeName() const
{
    return m_isPrinter ? QStringLiteral("Printer") : typeName(m_record.displayType);
}

QString NetResource::ShortName() const
{
    // "\\SRV\share" gives "share", and a name with no backslash is returned whole.
    const qsizetype at = m_record.remoteName.lastIndexOf(QLatin1Char('\\'));
    return at < 0 ? m_record.remoteName : m_record.remoteName.mid(at + 1);
}

void NetResource::EnumChildren()
{
    // A fresh list on each attempt, so a failed read leaves the node with no children.
    m_children = std::make_unique<NetResources>();
    QList<NetResourceRecord> records;
    if (!NetResourceProvider::current()->enumerate(m_record, NetRes::ScopeGlobalNet, NetRes::TypeDisk,
                                                   NetRes::UsageAll, &records))
        return; // stays not enumerated: the next use tries again
    for (const NetResourceRecord &r : records) {
        auto child = std::make_unique<NetResource>();
        child->SetResource(r);
        m_children->Add(std::move(child));
    }
    // Print shares come after the disk children; a failed print pass still counts as enumerated.
    EnumPrintShares();
    m_enumerated = true;
}

void NetResource::EnumPrintShares()
{
    QList<NetResourceRecord> records;
    if (!NetResourceProvider::current()->enumerate(m_record, NetRes::ScopeGlobalNet, NetRes::TypePrint,
                                                   NetRes::UsageConnectable, &records))
        return;
    for (const NetResourceRecord &r : records) {
        if (r.displayType != NetRes::DisplayShare)
            continue;
        auto child = std::make_unique<NetResource>();
        child->SetResource(r);
        child->IsPrinter(true);
        m_children->Add(std::move(child));
    }
}

// ---- NetResources ---------------------------------------------------------------------

NetResource *NetResources::Item(int index) const
{
    // Positions count from 1, so Item(1) is m_items[0]; 0 or Count()+1 gives nullptr.
    if (index < 1 || index > Count())
        return nullptr;
    return m_items[size_t(index - 1)].get();
}

NetResource *NetResources::Item(const QString &key) const
{
    const auto it = m_index.constFind(key);
    return it == m_index.cend() ? nullptr : m_items[size_t(*it)].get();
}

void NetResources::Remove(int index)
{
    if (index < 1 || index > Count())
        return;
    m_items.erase(m_items.begin() + (index - 1));
    // Positions after the removed item shift down by one, so the whole index is rebuilt.
    reindex();
}

void NetResources::Remove(const QString &key)
{
    const auto it = m_index.constFind(key);
    // The index holds 0-based positions while Remove(int) counts from 1, hence the +1.
    if (it != m_index.cend())
        Remove(*it + 1);
}

NetResource *NetResources::Add(std::unique_ptr<NetResource> resource)
{
    const QString key = resource->RemoteName();
    // A print share named like a disk share that is already present is dropped, so the first one
    // added stays.
    if (m_index.contains(key))
        return nullptr; // the first of a name stays
    m_index.insert(key, int(m_items.size()));
    m_items.push_back(std::move(resource));
    return m_items.back().get();
}

void NetResources::reindex()
{
    m_index.clear();
    for (size_t i = 0; i < m_items.size(); ++i)
        m_index.insert(m_items[i]->RemoteName(), int(i));
}
