#pragma once

#include "netresource.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The search's work tree (the hidden tree view of the window): nodes with a unique key, a
// text, a picture and a selected picture (keys of the picture list) and a tag, in the order
// they were added. It is never shown. A node's placeholder child, which makes it expandable
// (key + "_FAKE", text "FAKE", picture "server"), is kept as a flag on the node.
class NetTree
{
public:
    struct Node
    {
        QString key, text, image, selectedImage, tag;
        int parent = -1; // position of the parent node, -1 for a top node
        bool placeholder = false;
    };
    void clear();
    // False when the key is taken (the first node of a key stays).
    bool add(const QString &parentKey, const QString &key, const QString &text, const QString &image,
             const QString &tag = QString());
    int count() const { return int(m_nodes.size()); }
    const Node *at(int position) const; // nullptr outside the tree
    const Node *node(const QString &key) const;
    void setTag(const QString &key, const QString &tag);
    void setPlaceholder(const QString &key, bool on);

private:
    Node *find(const QString &key);
    std::vector<Node> m_nodes;
    QHash<QString, int> m_index;
};

// The network setup: this computer as the server (the database in the program folder) or
// as a client that reaches the server's program folder through a share mapped to a drive.
class FrmTool_NTSetup : public QDialog
{
    Q_OBJECT

public:
    explicit FrmTool_NTSetup(QWidget *parent = nullptr);
    ~FrmTool_NTSetup() override;

    QList<QRadioButton *> optCSType;
    QList<QLineEdit *> txtInput;
    QList<QLabel *> Label1;
    QPushButton *btnSave, *btnClose, *chkAdven, *btnPath, *btnAutoNTDrv;
    QCheckBox *chkAutoFindSvr;
    QFrame *FraSvrSetup, *Frame1;
    QLabel *Label3, *Label4, *lblStatus;
    NetTree tvwNetwork;

    // The full height of the window in pixels (its height at load).
    int fullHeight() const { return m_fullHeight; }
    // The server share found for shareName ("\\SERVER\share"), "" after the box that says why.
    QString FindServerShare(const QString &shareName);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    void EnableServerInputs(bool enabled);
    void ShowAdvanced(int value);
    void ExpandNetNode(QString key);
    void optCSType_Click(int index);
    void txtInput0_Change();
    void btnPath_Click();
    void btnAutoNTDrv_Click();
    void btnSave_Click();

    int m_fullHeight = 0;
    std::unique_ptr<NetResource> m_root;
};
