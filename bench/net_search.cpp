// The network window's server search over a large fake network, against a bare walk that
// enumerates the same tree, in the same run.
//
//   bin/bench_net_search            10,000 and 100,000 nodes
#include "gridbench.h"

#include "fakenetprovider.h"
#include "frmtool_ntsetup.h"
#include "globals.h"
#include "testuiseam.h"

#include <QTemporaryDir>

#include <memory>

namespace {

// Created in setUp and never freed.
TestUiSeam *g_ui = nullptr;
std::unique_ptr<FakeNetProvider> g_net;
// This is the node count the current network was built for; 0 means none has been built yet.
int g_nodes = 0;

// groups x servers x 9 shares; one share bears the name searched for.
void buildNetwork(int nodes)
{
    // The network is rebuilt only when the size changes, so the repeated arguments of one size
    // share it.
    if (g_nodes == nodes)
        return;
    g_net.reset(); // the old one uninstalls itself: before the new one installs
    g_net = std::make_unique<FakeNetProvider>();
    g_net->addProviders();
    const int groups = 10;
    // Integer division: 10,000 nodes give 100 servers per group, 1,000 servers in all, each with 9
    // shares. Below 100 nodes there are no servers and so no hit.
    const int servers = nodes / groups / 10;
    for (int g = 0; g < groups; ++g) {
        const QString group = QStringLiteral("GROUP%1").arg(g);
        g_net->addGroup(group);
        for (int s = 0; s < servers; ++s) {
            const QString server = QStringLiteral("PC%1-%2").arg(g).arg(s);
            g_net->addServer(group, server);
            for (int k = 0; k < 8; ++k)
                g_net->addShare(server, QStringLiteral("share%1").arg(k));
            // Exactly one share, on the middle server of group 3, bears the searched name; every
            // other ninth share is "docs". That is why each search expects one hit.
            g_net->addShare(server,
                            g == 3 && s == servers / 2 ? QStringLiteral("Ondrix") : QStringLiteral("docs"));
        }
    }
    g_nodes = nodes;
}

// This recurses through every non-share node. Display and print shares are leaves, each adding one
// when its short name matches exactly.
int walk(NetResource &node)
{
    int hits = 0;
    for (NetResource *child : node.Children()) {
        if (child->ResourceType() == NetRes::DisplayShare || child->ResourceType() == NetRes::PrintShareType)
            hits += child->ShortName() == QLatin1String("Ondrix");
        else
            hits += walk(*child);
    }
    return hits;
}

void BM_BareWalk(benchmark::State &state)
{
    buildNetwork(int(state.range(0)));
    for (auto _ : state) {
        // The walk starts from a default-constructed resource on every iteration.
        NetResource root;
        // Any count other than one marks the run as an error.
        if (walk(root) != 1)
            state.SkipWithError("wrong hit count");
    }
}

void BM_FindServerShare(benchmark::State &state)
{
    buildNetwork(int(state.range(0)));
    // The window is built once, outside the timed loop.
    FrmTool_NTSetup window;
    for (auto _ : state) {
        if (window.FindServerShare(QStringLiteral("Ondrix")).isEmpty())
            state.SkipWithError("no hit");
    }
}

BENCHMARK(BM_BareWalk)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindServerShare)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

QTemporaryDir *g_dir = nullptr;

void setUp()
{
    // The directory is never deleted, so it outlives the run. Home and settings are both pointed
    // into it before any window is created.
    g_dir = new QTemporaryDir;
    qputenv("ONDRIX_HOME", g_dir->path().toUtf8());
    qputenv("ONDRIX_SETTINGS_ROOT", g_dir->filePath("settings").toUtf8());
    g_ui = new TestUiSeam;
    gAppName = QStringLiteral("Ondrix");
}

} // namespace

int main(int argc, char **argv)
{
    // Each search is paired with the bare walk at its size, and the large search with the small
    // one.
    return GridBench::run(argc, argv,
                          {{"BM_FindServerShare/10000", "BM_BareWalk/10000"},
                           {"BM_FindServerShare/100000", "BM_BareWalk/100000"},
                           {"BM_FindServerShare/100000", "BM_FindServerShare/10000"}},
                          setUp);
}
