#pragma once

#include <QDialog>
#include <QIcon>

class FpSpread;
class FpSpreadPreview;

// The print preview of gPrintSpread: a one-row button bar (a grid of button cells) over the
// page view. While it is open, a grid whose first column merges gets a hidden page column in
// front, so that the merged blocks end at every page end; closing takes it out again.
class FrmSPPrint_Preview : public QDialog
{
    Q_OBJECT

public:
    explicit FrmSPPrint_Preview(QWidget *parent = nullptr);
    ~FrmSPPrint_Preview() override;

    // The preview that is loaded, or nullptr.
    static FrmSPPrint_Preview *instance();
    // The bar's pictures by their index (1 zoom, 3/4 previous, 6 print, 7/8 next, 9 setup,
    // 10 close; 4 and 8 are the greyed ones). 11 and 12 are a portrait and a landscape page.
    static QIcon ImageList1(int index);

    // Set when the print dialog printed; readable after the window is gone.
    static inline bool m_bPrintedOK = false;

    void SetupToolbar();
    void DisableButton(int col, int idx);
    void EnableButton(int col, int idx);
    void UpdatePageCount();
    // Binds the page view, counts the page column again, and refreshes the label and the
    // paging buttons. Runs after the first show and after each dialog opened from here.
    void Activate();

    FpSpread *fpSpread1 = nullptr;
    FpSpreadPreview *fpSpreadPreview1 = nullptr;

    static constexpr int ColNext = 2, ColPrevious = 4, ColZoom = 6, ColPrint = 8, ColSetup = 10, ColPage = 14,
                         ColClose = 16;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void done(int result) override;

private:
    void onButtonClicked(int col, int row);
    // The print dialog (ColPrint) or the page setup (ColSetup) over the preview.
    void runDialog(int col);
    void onTextTip(int col, int row, QString *tip, bool *show);
    void updatePaging();
    int pageTotal() const;
    void removePageColumn();

    bool m_shown = false;
    int m_savedMerge = 0;
};
