#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

// The start-up notice after a login: a picture with the notice, "닫기(&C)" and a box to turn
// the notice off for good (Config / NoMsg).
class frmIntroMsg : public QDialog
{
    Q_OBJECT
public:
    static constexpr int DesignWidth = 7710;
    static constexpr int DesignHeight = 6390;

    explicit frmIntroMsg(QWidget *parent = nullptr);

    QLabel *picture = nullptr;
    QPushButton *btnClose = nullptr;
    QCheckBox *Check1 = nullptr;
};
