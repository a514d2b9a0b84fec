#pragma once

#include "dbconnection.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantList>

class FpSpread;
class QLabel;
class QLineEdit;
class QPushButton;
class SSPanel;

// The postal-code lookup: finds a postal code and address in the postal database
// DBS/dbPost.mdb (a file of its own, without a password, read only here) and hands the
// chosen one back through Post() and Addr(). A caller either passes a word to InitForm and
// shows the window only when it answers 2, or shows it at once. isUnloaded() is true when
// the window closed itself at creation (no postal database): it then never shows, and exec()
// answers Rejected at once.
class frmZipcode : public QDialog
{
    Q_OBJECT

public:
    explicit frmZipcode(QWidget *parent = nullptr);
    ~frmZipcode() override;

    // 1: exactly one row found and taken (Post and Addr set); 0: none, or the row could not
    // be taken; 2: show the window (several rows, or an empty word).
    int InitForm(const QString &word);
    // Fetches address (http) into localFile; true only for a complete reply with status 200,
    // else false with the reason in *why (in Korean, naming the server and any HTTP status).
    // Only a whole download takes the name localFile; what was there stays until then. The
    // user cannot work in the program while it waits: a window shows the bytes received and
    // stops the download on 취소 or Esc; a server that sends nothing for 30 seconds fails it,
    // and so does a body larger than a postal archive can be (64 MiB).
    bool DownloadFile(const QString &address, const QString &localFile, QString *why = nullptr);
    QString Post() const { return m_post; }
    QString Addr() const { return m_addr; }
    // Searches for the text of the search box and fills the list.
    void RefreshSheet();

    bool isUnloaded() const { return m_unloaded; }
    void setVisible(bool visible) override;
    int exec() override;
    bool isConnected() const { return m_conn.isOpen(); }
    // The postal database's path (found without regard to the case of "dbs").
    static QString postDbPath();
    // Replaces the postal database with the entry "dbPost.mdb" of archive, once it has been
    // checked; false with the reason in *why, the old file untouched. An entry larger than
    // unpackLimit() (stated or as it unpacks) is refused.
    static bool InstallPostArchive(const QString &archive, const QString &target, QString *why);
    static constexpr qint64 kMaxUnpackedBytes = 1LL << 30;
    static qint64 unpackLimit();
    // For tests, which need not write a gigabyte to meet the bound.
    static void setUnpackLimit(qint64 bytes);

    QLineEdit *txtInput;
    FpSpread *spList;
    QPushButton *btnSel, *btnClose, *btnDBUpdate;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void Form_Initialize();
    void SearchZip();
    void InitListSpread();
    bool SelectZipRow(int row);
    QString GetCellText(int col, int row) const;
    bool OpenPostDB(DbConnection &connection, const QString &path, const QString &password);
    // Writes what url answers into the file temp; shownName is the name a failure names.
    bool fetch(const QUrl &url, const QString &temp, const QString &shownName, QString *why);
    bool OpenZipRecordset(DbConnection &connection, const QString &query, const QVariantList &params,
                          QStringList *names, QList<QStringList> *records);
    void ReleaseAdoObject(DbConnection &object);
    void btnSel_Click();
    void btnDBUpdate_Click();

    DbConnection m_conn;
    QString m_post, m_addr;
    bool m_unloaded = false;
    SSPanel *pnlLabel;
    QLabel *Label1;
};
