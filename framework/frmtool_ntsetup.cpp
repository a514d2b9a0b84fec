/*
 * Configures whether this computer holds the database itself or reaches it on a server, and stores
 * the server path, the mapped drive and the type. It then points the database path at either the
 * program folder or the mount folder of the drive. The constructor builds and wires the controls
 * and ends with Form_Load, which reads the stored settings. When a client has no path, or auto
 * search is on, saving searches the network. FindServerShare fills NetTree, a flat list of nodes
 * found by key or by position, by walking NetResource children breadth-first, and takes the one
 * share named like the program folder. Saved settings apply only after a restart.
 */
#include "frmtool_ntsetup.h"

#include "keycodes.h"

#include "formhelpers.h"
#include "frmfloatmsg.h"
#include "globals.h"
#include "keycodes.h"
#include "modmain.h"
#include "msgbox.h"
#include "netconnect.h"
#include "netdrives.h"
#include "programfolder.h"
#include "settingsstore.h"
#include "uiseam.h"
#include "units.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Key of the search's top node; it is never part of a resource path, so ExpandNetNode stops
// climbing there.
const QString kRootKey = QStringLiteral("_ROOT");
// Settings section that every value of this window is read from and written to.
const QString kEnvironment = QStringLiteral("환경설정");

// The picture key of a resource: its type name in lower case (made once per type, since the
// search adds a node for every resource of the network).
QString pictureOf(const NetResource *resource)
{
    static const QString printer = QStringLiteral("printer");
    // Built on first use and shared by all later calls: entry t holds the lower-case type name of
    // display type t, for t from 0 to 12.
    static const QList<QString> byType = [] {
        QList<QString> names;
        for (int t = 0; t <= 12; ++t)
            names << NetResource::typeName(t).toLower();
        return names;
    }();
    // Print shares take the printer picture whatever their display type, and the search never
    // opens a node with that picture.
    if (resource->ResourceType() == NetRes::PrintShareType)
        return printer;
    const int t = resource->record().displayType;
    // A display type outside 0..12 gives an empty picture, which matches none of the pictures
    // FindServerShare tests, so such a node counts as one to open.
    return t >= 0 && t < byType.size() ? byType[t] : QString();
}

} // namespace

// ---- NetTree --------------------------------------------------------------------------

void NetTree::clear()
{
    // The node list and the key index are cleared together, so the positions kept in Node::parent
    // stay consistent with the index.
    m_nodes.clear();
    m_index.clear();
}

bool NetTree::add(const QString &parentKey, const QString &key, const QString &text, const QString &image,
                  const QString &tag)
{
    // A key already present leaves the tree untouched, so the first node added under a remote name
    // keeps its parent and position.
    if (m_index.contains(key))
        return false;
    Node n;
    n.key = key;
    n.text = text;
    n.image = image;
    n.selectedImage = image;
    n.tag = tag;
    // An empty parent key, or one not yet in the tree, makes a top node with parent -1.
    n.parent = parentKey.isEmpty() ? -1 : m_index.value(parentKey, -1);
    // The index gets the size before the push, which is the new node's position. After the push,
    // pointers from at, node or find may dangle, since the vector can reallocate.
    m_index.insert(key, int(m_nodes.size()));
    m_nodes.push_back(std::move(n));
    return true;
}

const NetTree::Node *NetTree::at(int position) const
{
    // Also gives nullptr for a parent of -1, which ends the upward walk in ExpandNetNode and
    // leaves the server part empty in FindServerShare.
    if (position < 0 || position >= count())
        return nullptr;
    return &m_nodes[size_t(position)];
}

const NetTree::Node *NetTree::node(const QString &key) const
{
    const auto it = m_index.constFind(key);
    return it == m_index.cend() ? nullptr : &m_nodes[size_t(*it)];
}

NetTree::Node *NetTree::find(const QString &key)
{
    const auto it = m_index.constFind(key);
    return it == m_index.cend() ? nullptr : &m_nodes[size_t(*it)];
}

void NetTree::setTag(const QString &key, const QString &tag)
{
    // An unknown key is ignored here, as in setPlaceholder.
    if (Node *n = find(key))
        n->tag = tag;
}

void NetTree::setPlaceholder(const QString &key, bool on)
{
    if (Node *n = find(key))
        n->placeholder = on;
}

// ---- the window -----------------------------------------------------------------------

FrmTool_NTSetup::FrmTool_NTSetup(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmTool_NTSetup"));
    setWindowTitle(QStringLiteral("네트워크 설정"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // Sizes and positions are in twips and are turned into pixels by Units; Form_Load takes the
    // full height from this size.
    setFixedSize(Units::twipsSize(7380, 4515));

    Label3 = new QLabel(QStringLiteral("내 컴퓨터 종류:"), this);
    Label3->setGeometry(Units::twipsRect(240, 180, 1800, 255));
    optCSType << new QRadioButton(QStringLiteral("&1. 서 버 - 자료가 저장되는 메인 컴퓨터"), this)
              << new QRadioButton(QStringLiteral("&2.클라이언트 - 서버에 접속하는 컴퓨터"), this);
    optCSType[0]->setGeometry(Units::twipsRect(480, 480, 4800, 300));
    optCSType[1]->setGeometry(Units::twipsRect(480, 810, 4800, 300));
    // Server is checked until Form_Load reads the stored type.
    optCSType[0]->setChecked(true);
    Label4 = new QLabel(QStringLiteral("여러대의 PC를 연결하여 자료를 공유합니다."), this);
    Label4->setGeometry(Units::twipsRect(480, 1170, 4800, 255));

    btnSave = new QPushButton(QStringLiteral("저장(&S)"), this);
    btnSave->setGeometry(Units::twipsRect(5640, 240, 1500, 420));
    btnClose = new QPushButton(QStringLiteral("닫기(&C)"), this);
    btnClose->setGeometry(Units::twipsRect(5640, 720, 1500, 420));
    chkAdven = new QPushButton(QStringLiteral("고급설정(▼)"), this);
    chkAdven->setCheckable(true);
    chkAdven->setGeometry(Units::twipsRect(5640, 1200, 1500, 420));
    // With auto-default off, Enter in a line edit presses no button; the event filter hands it to
    // EnterToTab instead.
    for (QPushButton *b : {btnSave, btnClose, chkAdven})
        b->setAutoDefault(false);

    FraSvrSetup = new QFrame(this);
    FraSvrSetup->setFrameShape(QFrame::StyledPanel);
    FraSvrSetup->setGeometry(Units::twipsRect(120, 1740, 7140, 2655));
    chkAutoFindSvr = new QCheckBox(QStringLiteral("네트워크에서 서버 자동검색"), FraSvrSetup);
    chkAutoFindSvr->setGeometry(Units::twipsRect(240, 150, 4200, 300));
    chkAutoFindSvr->setChecked(true);
    // Stays disabled until the client option is chosen, through optCSType_Click.
    chkAutoFindSvr->setEnabled(false);
    Label1 << new QLabel(QStringLiteral("서버 경로:"), FraSvrSetup)
           << new QLabel(QStringLiteral("네트웍 Drive:"), FraSvrSetup)
           << new QLabel(QStringLiteral("입력예)  \\\\서버컴퓨터\\CorvaneII"), FraSvrSetup)
           << new QLabel(QStringLiteral("입력예)  H:"), FraSvrSetup);
    Label1[0]->setGeometry(Units::twipsRect(240, 630, 1320, 255));
    Label1[1]->setGeometry(Units::twipsRect(240, 1470, 1320, 255));
    Label1[2]->setGeometry(Units::twipsRect(1620, 990, 4500, 255));
    Label1[3]->setGeometry(Units::twipsRect(3600, 1470, 1800, 255));
    txtInput << new QLineEdit(FraSvrSetup) << new QLineEdit(FraSvrSetup);
    txtInput[0]->setGeometry(Units::twipsRect(1620, 570, 3900, 360));
    txtInput[1]->setGeometry(Units::twipsRect(1620, 1410, 780, 360));
    btnPath = new QPushButton(QStringLiteral("경로설정"), FraSvrSetup);
    btnPath->setGeometry(Units::twipsRect(5640, 555, 1260, 390));
    btnAutoNTDrv = new QPushButton(QStringLiteral("자동연결"), FraSvrSetup);
    btnAutoNTDrv->setGeometry(Units::twipsRect(2460, 1395, 1020, 390));
    for (QPushButton *b : {btnPath, btnAutoNTDrv})
        b->setAutoDefault(false);
    lblStatus = new QLabel(QStringLiteral("네트워크에서 서버 자동 검색중..."), FraSvrSetup);
    lblStatus->setGeometry(Units::twipsRect(240, 2040, 4800, 300));
    lblStatus->setStyleSheet(QStringLiteral("color: #0000c0;"));
    // Shown only while btnSave_Click searches the network.
    lblStatus->setVisible(false);
    Frame1 = new QFrame(this);
    Frame1->setVisible(false);

    for (QLineEdit *box : txtInput)
        box->installEventFilter(this);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(chkAdven, &QPushButton::toggled, this, [this](bool on) { ShowAdvanced(on ? 1 : 0); });
    for (int i = 0; i < optCSType.size(); ++i)
        connect(optCSType[i], &QRadioButton::clicked, this, [this, i] { optCSType_Click(i); });
    // Turning auto search on discards a typed path, because the search fills it in.
    connect(chkAutoFindSvr, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            txtInput[0]->clear();
    });
    connect(txtInput[0], &QLineEdit::textChanged, this, &FrmTool_NTSetup::txtInput0_Change);
    connect(btnPath, &QPushButton::clicked, this, &FrmTool_NTSetup::btnPath_Click);
    connect(btnAutoNTDrv, &QPushButton::clicked, this, &FrmTool_NTSetup::btnAutoNTDrv_Click);
    connect(btnSave, &QPushButton::clicked, this, &FrmTool_NTSetup::btnSave_Click);

    // Runs last, once every control exists and is connected, so a stored client type reaches
    // optCSType_Click with the checkbox in place.
    Form_Load();
}

FrmTool_NTSetup::~FrmTool_NTSetup() = default;

void FrmTool_NTSetup::Form_Load()
{
    // Taken before ShowAdvanced(0) shrinks the window. ShowAdvanced always sizes from this value,
    // so reading height() later would subtract the frame twice.
    m_fullHeight = height();
    ShowAdvanced(0);
    txtInput[0]->setText(SettingsStore::get(gAppName, kEnvironment, QStringLiteral("네트웍경로")));
    txtInput[1]->setText(SettingsStore::get(gAppName, kEnvironment, QStringLiteral("네트웍드라이브")));
    // Any stored type other than 0 counts as client.
    if (gCSType != 0) {
        optCSType[1]->setChecked(true);
        optCSType_Click(1);
    } else {
        EnableServerInputs(false);
    }
    // A drive already stored means the share is mapped, so mapping is offered again only after
    // btnPath_Click picks a new path.
    if (!txtInput[1]->text().isEmpty())
        btnAutoNTDrv->setEnabled(false);
}

void FrmTool_NTSetup::ShowAdvanced(int value)
{
    if (value == 1) {
        FraSvrSetup->setVisible(true);
        setFixedHeight(m_fullHeight);
    } else {
        FraSvrSetup->setVisible(false);
        // Collapsed, the window loses the frame's height plus 100 twips: from the design height of
        // 4515 twips and a frame of 2655, 1760 twips remain.
        setFixedHeight(m_fullHeight - FraSvrSetup->height() - Units::twipsToPx(100));
    }
}

void FrmTool_NTSetup::EnableServerInputs(bool enabled)
{
    for (QLineEdit *box : txtInput) {
        box->setEnabled(enabled);
        QPalette p = box->palette();
        // A disabled box takes the application's button colour as its background, so it reads as
        // greyed out.
        p.setColor(QPalette::Base,
                   QApplication::palette().color(enabled ? QPalette::Base : QPalette::Button));
        box->setPalette(p);
    }
    FraSvrSetup->setEnabled(enabled);
}

void FrmTool_NTSetup::optCSType_Click(int index)
{
    EnableServerInputs(index == 1 && chkAutoFindSvr->isChecked());
    // The auto-search checkbox is usable only for a client.
    chkAutoFindSvr->setEnabled(index == 1);
}

void FrmTool_NTSetup::txtInput0_Change()
{
    // Only while shown, so the text that Form_Load sets before showing leaves the checkbox as it
    // is. Emptying the path turns auto search on; typing one turns it off.
    if (isVisible())
        chkAutoFindSvr->setChecked(txtInput[0]->text().isEmpty());
}

bool FrmTool_NTSetup::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        // Focus entering either box runs SelectAllText.
        SelectAllText();
    } else if (event->type() == QEvent::KeyPress) {
        const int code = KeyCodes::keyCode(static_cast<QKeyEvent *>(event));
        // These three codes go to EnterToTab and are swallowed, so the line edit never sees them.
        if (code == 13 || code == 38 || code == 40) {
            EnterToTab(code);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FrmTool_NTSetup::btnPath_Click()
{
    const QString title =
        QStringLiteral("서버 경로 설정(서버내『") + gAppName + QStringLiteral("』폴더를 선택하세요.)");
    // An empty answer, such as from a cancelled dialog, clears the path.
    const QString chosen = UiSeam::current()->folderDialog(this, title, QString());
    QString path;
    if (!chosen.isEmpty()) {
        // A folder on a mounted share reads as the share's path, as a client names it.
        const QString share = NetDrives::current()->sharePathOf(chosen);
        path = share.isEmpty() ? chosen : share;
    }
    txtInput[0]->setText(path);
    // Any new path makes the mapped drive stale, so the drive is cleared and mapping is offered
    // again.
    txtInput[1]->clear();
    btnAutoNTDrv->setEnabled(true);
}

void FrmTool_NTSetup::btnAutoNTDrv_Click()
{
    if (txtInput[0]->text().isEmpty()) {
        MsgBoxInfo(QStringLiteral("서버경로를 먼저 입력하세요."));
        return;
    }
    // The path is trimmed before mapping. An empty drive from ConnectNetDrive leaves the drive box
    // and the button as they were.
    const QString drive = ConnectNetDrive(txtInput[0]->text().trimmed(), QString(), QString(), true);
    if (drive.isEmpty())
        return;
    ShowFloatMsg(drive + QStringLiteral("\\ 드라이브로 네트워크 드라이브 연결이 되었습니다."), 500, 1,
                 0xFFFF00);
    txtInput[1]->setText(drive);
    // Once the share is mapped, the button stays disabled until btnPath_Click picks another path.
    btnAutoNTDrv->setEnabled(false);
}

void FrmTool_NTSetup::btnSave_Click()
{
    const QString programFolder = ProgramFolder::path();
    // The share searched for is named after the program folder's last folder: a program folder
    // ending in CorvaneII looks for shares named CorvaneII.
    const QString shareName = QFileInfo(QDir::cleanPath(programFolder)).fileName();
    QString base;
    QList<SettingsStore::Entry> writes;
    if (optCSType[1]->isChecked()) {
        if (txtInput[0]->text().isEmpty() || chkAutoFindSvr->isChecked()) {
            txtInput[0]->clear();
            txtInput[1]->clear();
            lblStatus->setVisible(true);
            // The search blocks the event loop, so the label must be painted now or it would never
            // show.
            lblStatus->repaint();
            QApplication::setOverrideCursor(Qt::WaitCursor);
            const QString found = FindServerShare(shareName);
            QApplication::restoreOverrideCursor();
            lblStatus->setVisible(false);
            txtInput[0]->setText(found);
            // A single hit is mapped at once through btnAutoNTDrv_Click, which fills the drive
            // box.
            if (!found.isEmpty())
                btnAutoNTDrv_Click();
            // No drive means no share was found or mapping failed; each step has shown its own
            // box, so the save stops with nothing written.
            if (txtInput[1]->text().isEmpty())
                return;
        }
        // A true answer from CheckRequiredInput for either box stops the save.
        if (CheckRequiredInput(txtInput[0], QStringLiteral("서버경로")) ||
            CheckRequiredInput(txtInput[1], QStringLiteral("네트웍 Drive")))
            return;
        // The drive is stored in its normalized form, and the box is updated to show that form.
        const QString drive = NormalizedDrive(txtInput[1]->text().trimmed());
        if (drive.isEmpty()) {
            MsgBoxInfo(QStringLiteral("네트웍 Drive는 드라이브 문자와 콜론으로 입력하세요. (예: H:)"));
            txtInput[1]->setFocus();
            return;
        }
        txtInput[1]->setText(drive);
        writes << SettingsStore::Entry{kEnvironment, QStringLiteral("네트웍경로"), txtInput[0]->text()}
               << SettingsStore::Entry{kEnvironment, QStringLiteral("네트웍드라이브"), drive};
        // A client's database lives under the mount folder of its drive, a server's under the
        // program folder.
        base = NetDrives::current()->mountFolder(drive);
    } else {
        base = programFolder;
    }
    const int csType = GetSelOptionIdx(optCSType);
    writes << SettingsStore::Entry{kEnvironment, QStringLiteral("CSType"), QString::number(csType)};
    // The settings are written in one batch. SetDBPath comes first in the next expression, so it
    // runs even when this write failed.
    bool written = SettingsStore::setMany(gAppName, writes);
    written = SetDBPath(base + QStringLiteral("/DBS")) && written;
    gCSType = csType;
    // Either failure reports that the settings were not saved and keeps the dialog open.
    if (!written) {
        MsgBoxSettingsNotSaved();
        return;
    }
    ShowFloatMsg(QStringLiteral("설정이 저장되었습니다."), 500, 1, 0xFFFF00);
    MsgBoxInfo(
        QStringLiteral("설정이 저장되었습니다.\r\n프로그램을 다시 시작해야 정상적으로 적용됩니다.\r\n\r\n"
                       "프로그램을 종료후 다시 시작하세요."));
    accept();
}

QString FrmTool_NTSetup::FindServerShare(const QString &shareName)
{
    tvwNetwork.clear();
    // A fresh resource root for each search, so children listed by an earlier search are not
    // reused.
    m_root = std::make_unique<NetResource>();
    // The root is tagged "Y" (done), so the walk below never opens it; its children come from the
    // loop that follows.
    tvwNetwork.add(QString(), kRootKey, QStringLiteral("Entire Network"), QStringLiteral("root"),
                   QStringLiteral("Y"));
    for (NetResource *provider : m_root->Children()) {
        const QString key = provider->RemoteName();
        // Providers get placeholders like every node still to open. A provider whose remote name
        // is already in the tree is dropped.
        if (tvwNetwork.add(kRootKey, key, provider->ShortName(), pictureOf(provider), QStringLiteral("N")))
            tvwNetwork.setPlaceholder(key, true);
    }
    // count() is read on each pass, so nodes that ExpandNetNode appends are visited later in this
    // same loop. The walk goes breadth-first through the whole network until no new node appears.
    for (int i = 0; i < tvwNetwork.count(); ++i) {
        const NetTree::Node *node = tvwNetwork.at(i);
        if (!node)
            continue;
        const QString pic = node->selectedImage;
        // Shares, folders and printers are leaves for the search.
        if (pic == QLatin1String("share") || pic == QLatin1String("folder") ||
            pic == QLatin1String("printer"))
            continue;
        // Of the nodes pictured as network, only the SMB provider is opened. A node with any other
        // picture, including an empty one, is opened while its tag is still "N".
        if (node->text == SmbNetResourceProvider::kProviderName || pic != QLatin1String("network")) {
            if (node->tag == QLatin1String("N"))
                ExpandNetNode(node->key); // takes a copy: expanding adds nodes and moves them
        }
    }
    QStringList hits;
    for (int i = 0; i < tvwNetwork.count(); ++i) {
        const NetTree::Node *node = tvwNetwork.at(i);
        // The share's text must equal shareName exactly, case included.
        if (!node || node->selectedImage != QLatin1String("share") || node->text != shareName)
            continue;
        // The share's parent is its server: share CorvaneII under server SVR gives
        // "\\SVR\CorvaneII". A share with no parent gives an empty server part.
        const NetTree::Node *server = tvwNetwork.at(node->parent);
        hits << QStringLiteral("\\\\") + (server ? server->text : QString()) + QLatin1Char('\\') + node->text;
    }
    // Exactly one hit is accepted. Two or more list the servers found; none names the share the
    // server must offer.
    if (hits.size() == 1)
        return hits.first();
    if (hits.size() > 1) {
        MsgBoxInfo(
            QStringLiteral("네트워크상에 서버가 2개이상 존재합니다.\r\n사용하지 않는 서버는 공유를 제거해 "
                           "주세요.\r\n\r\n서버목록\r\n") +
            QString(37, QLatin1Char('=')) + QStringLiteral("\r\n") + hits.join(QStringLiteral("\r\n")));
        return QString();
    }
    MsgBoxInfo(
        QStringLiteral("네트워크상에서 서버를 찾을 수 없습니다.\r\n먼저, 서버 컴퓨터의 해당 프로그램 폴더를 "
                       "읽기/쓰기권한으로 공유하세요.\r\n\r\n찾을 공유명:") +
        shareName);
    return QString();
}

void FrmTool_NTSetup::ExpandNetNode(QString key)
{
    // Cleared first; the node is tagged "Y" at the end, even when its resource can't be found.
    tvwNetwork.setPlaceholder(key, false);
    // The keys from the top down name the path through the resource tree.
    QStringList path;
    // Climbs by parent position up to the root or a top node. A share under a server, under a
    // domain, under a provider gives the path provider, domain, server, share.
    for (const NetTree::Node *n = tvwNetwork.node(key); n && n->key != kRootKey; n = tvwNetwork.at(n->parent))
        path.prepend(n->key);
    NetResource *resource = m_root.get();
    for (const QString &k : path) {
        // Each key selects the child with that remote name. A missing link leaves resource null,
        // and nothing is added.
        resource = resource ? resource->Children().Item(k) : nullptr;
    }
    if (resource) {
        for (NetResource *child : resource->Children()) {
            const QString childKey = child->RemoteName();
            // A remote name seen before anywhere in the tree keeps its first node.
            if (!tvwNetwork.add(key, childKey, child->ShortName(), pictureOf(child), QStringLiteral("N")))
                continue;
            // Every child except a print share gets a placeholder, which marks it as still to be
            // opened.
            if (child->ResourceType() != NetRes::PrintShareType)
                tvwNetwork.setPlaceholder(childKey, true);
        }
    }
    tvwNetwork.setTag(key, QStringLiteral("Y"));
}
