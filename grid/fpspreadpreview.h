#pragma once

#include <QAbstractScrollArea>

class FpSpread;

// The page view of a grid's printout: one page at a zoom, the page's width or height, the
// whole page, or several pages across and down. It paints only the pages on screen, each
// through the grid's print engine, so it shows what PrintSheet prints; a layout that cannot
// print shows why instead.
class FpSpreadPreview : public QAbstractScrollArea
{
    Q_OBJECT

public:
    // PageViewType.
    enum ViewType
    {
        ViewWholePage = 0,
        ViewPercentage = 2,
        ViewPageWidth = 3,
        ViewPageHeight = 4,
        ViewMultiplePages = 5,
    };
    static constexpr int ZoomSwitch = 3; // ZoomState: between the zoomed and the whole view

    explicit FpSpreadPreview(QWidget *parent = nullptr);

    quintptr hWndSpread() const { return m_hWnd; }
    void setHWndSpread(quintptr handle); // binds to that grid and renders its pages again
    FpSpread *spread() const;
    int pageCount() const;
    // Why the bound grid cannot be printed ("" when it can): the view then shows this text.
    QString refusal() const;

    int pageCurrent() const { return m_page; }
    void setPageCurrent(int page); // kept within the pages there are
    int pagesPerScreen() const;
    int pageViewType() const { return m_viewType; }
    void setPageViewType(int type);
    int pageViewPercentage() const { return m_percent; }
    void setPageViewPercentage(int percent);
    int pageMultiCntH() const { return m_multiH; }
    void setPageMultiCntH(int n);
    int pageMultiCntV() const { return m_multiV; }
    void setPageMultiCntV(int n);
    int zoomState() const { return m_zoomed ? ZoomSwitch : 0; }
    void setZoomState(int state);

    // Where page n is drawn in the viewport now (empty when it is not on screen).
    QRect pageRect(int page) const;

signals:
    void PageChange(int page);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    int effectiveType() const;
    QSize singlePageSize() const;
    QSize pageSize(int type, int percent) const; // of one page in a view of that type
    void relayout();

    quintptr m_hWnd = 0;
    int m_page = 1;
    int m_viewType = ViewPageHeight;
    int m_percent = 100;
    int m_multiH = 2, m_multiV = 1;
    bool m_zoomed = false;
};
