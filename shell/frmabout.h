#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

// The About box: title, version, a short description, and the system information tool.
class frmAbout : public QDialog
{
    Q_OBJECT
public:
    static constexpr int DesignWidth = 5730;
    static constexpr int DesignHeight = 3555;
    // Root of a registry read; Linux has no registry, so every read answers nothing.
    static constexpr qint32 HKEY_LOCAL_MACHINE = qint32(0x80000002);

    explicit frmAbout(QWidget *parent = nullptr);

    // Starts the system information tool (hardinfo) or says that it is unavailable.
    void StartSysInfo();
    // Reads one registry value: there is no registry, so always False with result "".
    static bool GetKeyValue(qint32 root, const QString &keyName, const QString &valueName, QString &result);

    QLabel *picIcon = nullptr;
    QLabel *lblTitle = nullptr;
    QLabel *lblVersion = nullptr;
    QLabel *lblDescription = nullptr;
    QFrame *Line1[2] = {nullptr, nullptr};
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdSysInfo = nullptr;
};
