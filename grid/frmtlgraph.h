#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class ChameleonButton;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class SSPanel;
class TLGraph;

// The chart window: named values as a bar or line chart, page by page, with the chart's
// options in a bar above it. The options are remembered in the settings store
// ("TalenoGraphOCX"/"Config"; the print title under the program's "Config_Form"). A caller
// fills it with ClearGraph, AddData and ReDrawGraph and shows it; it opens maximised.
class FrmTLGraph : public QWidget
{
    Q_OBJECT

public:
    // Design client size, twips. The window is never made smaller than MinSize either way, nor
    // narrower than its options and the two buttons beside them need.
    static constexpr int DesignWidth = 15180;
    static constexpr int DesignHeight = 8760;
    static constexpr int MinSize = 5000;
    // The number boxes take whole numbers from 1 to this.
    static constexpr int MaxBoxValue = 32767;

    explicit FrmTLGraph(QWidget *parent = nullptr);
    ~FrmTLGraph() override;

    void AddData(double fData, const QString &sName);
    void ClearGraph();
    void ReDrawGraph();

    int currentPage() const { return m_page; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildControls();
    void Form_Load();
    void Form_Resize();
    void cmdRefresh_Click();
    void cmdMovePage_Click(int index);
    void htMax_Change(int index);
    void chkGrpStat_Click(int index);
    void cboGraphType_Click();
    void cboUnit_Click();
    // A list's choice: stored under key, given to the chart, the page redrawn.
    void listClick(QComboBox *list, const QString &key, void (TLGraph::*apply)(int));
    void btnColor_Click(int index);
    void txtTitle_Change();
    void btnPrint_Click();

    QLineEdit *htMax(int index) const;
    void setBoxText(QLineEdit *box, const QString &text);
    void store(const QString &key, const QString &value); // under the chart's own section
    void storeSetting(const QString &application, const QString &section, const QString &key,
                      const QString &value);

    SSPanel *pnlTop = nullptr;
    SSPanel *pnlList = nullptr;
    QFrame *picBoard = nullptr;
    TLGraph *m_graph = nullptr;
    QLabel *Label2 = nullptr;
    QList<QPushButton *> cmdMovePage;
    QLabel *lblPage = nullptr;
    QLabel *lblDataCnt = nullptr;
    QList<QLabel *> Label1;
    QLineEdit *m_htMax0 = nullptr;
    QLineEdit *m_htMax2 = nullptr;
    QPushButton *cmdRefresh = nullptr;
    QList<ChameleonButton *> btnColor;
    QComboBox *cboGraphType = nullptr;
    QComboBox *cboUnit = nullptr;
    QLineEdit *txtTitle = nullptr;
    QList<QCheckBox *> chkGrpStat;
    ChameleonButton *btnPrint = nullptr;
    ChameleonButton *btnClose = nullptr;

    int m_page = 1;
    bool m_storeFailed = false; // one warning per window, not one per keystroke
};
