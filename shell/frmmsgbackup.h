#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The question when the main frame closes: back up to the server, back up to the hard disk,
// close without a backup, or cancel. Its words are in its pictures.
class frmMsgBackUp : public QDialog
{
    Q_OBJECT
public:
    enum ResultCode
    {
        Server = 0,
        HardDisk = 1,
        CloseOnly = 2,
        Cancel = 3
    };
    static constexpr int DesignWidth = 6510;
    static constexpr int DesignHeight = 3450;

    explicit frmMsgBackUp(QWidget *parent = nullptr);

    // The button pressed; Cancel until one is (also after the close box).
    int Result() const { return m_result; }
    void setPicture(const QPixmap &picture);

    QLabel *picture = nullptr;
    QPushButton *cmdResult[4] = {nullptr, nullptr, nullptr, nullptr};

protected:
    void showEvent(QShowEvent *event) override;

private:
    int m_result = Cancel;
};
