#pragma once

#include <QDialog>
#include <QPointer>

class FpSpread;
class QCheckBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

// Lets the user tick which visible columns of a grid belong in reports; the choice is kept in
// the window's layout file, section <grid>_RPTCOL, one key per column ("1" ticked, "0" not).
class FrmSprRPTCol : public QDialog
{
    Q_OBJECT
public:
    explicit FrmSprRPTCol(QWidget *parent = nullptr);

    // Lists the visible columns of sp, ticked as the layout file of Frm says.
    void SetParam(QWidget *Frm, FpSpread *sp);

    bool isChanged() const { return m_changed; }

public slots:
    void done(int result) override;

private slots:
    void chkAll_Click();
    void List1_ItemCheck(QListWidgetItem *item);
    void cmdSave_Click();

private:
    QCheckBox *chkAll;
    QPushButton *cmdSave;
    QPushButton *cmdClose;
    QListWidget *List1;
    QLabel *Label1;

    QPointer<QWidget> m_form;
    QPointer<FpSpread> m_grid;
    bool m_changed = false;
};
