#pragma once

#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class ChameleonButton;
class FpSpread;
class MemoEdit;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPrinter;
class QxCombo;
class QxText;
class SSOption;
class SSPanel;

// The main window: the product list with its search, the edit area where products are added,
// changed and deleted, and the label print run for the products ticked in the list, on the
// thermal printer or on label sheets.
class FrmMain : public QWidget
{
    Q_OBJECT

public:
    // Design client area, twips.
    static constexpr int DesignWidth = 15180;
    static constexpr int DesignHeight = 10560;

    // Columns of the product list.
    enum ListColumn
    {
        ColChoice = 1,
        ColCode = 2,
        ColAdminCode = 3,
        ColBarcode = 4,
        ColName = 5,
        ColStand = 6,
        ColInPrice = 7,
        ColOutPrice = 8,
        ColCopies = 9,
        ColBigo = 10,
    };

    // Where the window finds the installed printers and how it points its printer at one.
    // A member left empty means the system's (QPrinterInfo); tests print to PDF files here.
    struct PrinterSource
    {
        std::function<QStringList()> names;   // in the system's order
        std::function<QString()> defaultName; // the default printer, "" when none
        // Points the printer at name; "" when it is ready, else why not (shown to the user).
        std::function<QString(QPrinter *, const QString &)> select;
    };
    static void setPrinterSource(const PrinterSource &source);

    explicit FrmMain(QWidget *parent = nullptr);
    ~FrmMain() override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // Outcome of RecSave.
    enum class SaveResult
    {
        CheckFailed,
        WriteFailed,
        Saved
    };

    void buildControls();
    void buildEditArea();
    void buildSearchArea();
    void buildListArea();
    void buildPrinterArea();
    void bindKeys();
    void Form_Load();
    void Form_Resize();
    void keepLayoutValues();

    // Product list and editing.
    void RecQuery();
    void ShowRecord(int row);
    void RecNew();
    SaveResult RecSave();
    int CountAdminCode(const QString &code, qlonglong excludedProdCode);
    bool RecDelete();
    int rowOfProduct(const QString &prodCode) const;
    void lockListColumns();
    void showProcError(const QString &procedure, int number, const QString &description);

    void btnRecAdd_Click();
    void btnSave_Click();
    void btnRecDel_Click();
    void btnClose_Click();
    void btnPrint_Click();
    void btnExcel_Click();
    void openShopPage(const QString &path, const QString &query);

    // Printing side.
    void loadPrintOptions();
    void loadPrinterChoice();
    void loadPaperSetting();
    void optPrinter_Click(int index);
    void cmbPrinter_Click();
    void btnSelect_Click();
    void btnSetCount_Click();
    void watchCopyCounts();
    void copyCountChanged(int col, int row);
    void btnSetPrint_Click();
    void btnBarcodePrint_Click();
    void thermalRun();
    void sheetRun(int count);
    QString listText(int col, int row) const;
    QString chosenPrice(int row) const;

    // Edit area.
    QGroupBox *m_frameEdit = nullptr;
    QList<QxText *> txtData; // by index 0..5
    QList<QCheckBox *> chkAuto;
    MemoEdit *txtBigo = nullptr;
    ChameleonButton *btnRecAdd = nullptr;
    ChameleonButton *btnSave = nullptr;
    ChameleonButton *btnPrint = nullptr;
    ChameleonButton *btnExcel = nullptr;

    // Search area.
    QGroupBox *m_frameSearch = nullptr;
    QList<QxText *> txtSearch; // by index 0..2

    // List area.
    QGroupBox *m_frameList = nullptr;
    FpSpread *spList = nullptr;
    FpSpread *spListSub = nullptr;
    ChameleonButton *btnQuery = nullptr;
    ChameleonButton *btnRecDel = nullptr;
    ChameleonButton *btnSelect = nullptr;
    QList<SSOption *> optPrice;
    QxText *txtCount = nullptr;
    ChameleonButton *btnSetCount = nullptr;

    // Printer area and the buttons beside it.
    QGroupBox *m_framePrinter = nullptr;
    QList<SSOption *> optPrinter;
    QxCombo *cmbPrinter = nullptr;
    ChameleonButton *btnSetPrint = nullptr;
    ChameleonButton *btnBarcodePrint = nullptr;
    ChameleonButton *btnHelp = nullptr;
    ChameleonButton *btnHelp2 = nullptr;
    ChameleonButton *btnClose = nullptr;

    std::unique_ptr<QPrinter> m_printer;        // the printer that sheet runs draw on
    bool m_noPrinter = false;                   // the printer list holds no installed printer
    QString m_copiesBefore;                     // the copy count cell's text when its edit began
    QString m_batchCount = QStringLiteral("0"); // the batch box's last good count

    // Layout test: the window as it stood right after it first showed.
    bool m_layoutKept = false;
    QPoint m_keptPos;
    int m_keptWidth = 0, m_keptHeight = 0;
    Qt::WindowStates m_keptState;
    bool m_printing = false;
};
