#pragma once

#include <QPrinter>
#include <QString>
#include <QtCharts/QChartView>

#include <vector>

class QComboBox;
class QBarCategoryAxis;
class QValueAxis;

// A bar or line chart of named values, shown a page at a time, on Qt Charts.
//
// The values live in a plain vector; a draw builds the series of the page it shows only, so
// drawing costs the same for a hundred values as for a hundred thousand. Property writes take
// effect at the next DrawGraph. A value that is not finite keeps its place on the page (no bar
// or point is drawn for it) and every other value keeps its own name. The value axis spans at
// most +-1e15 (in the data unit), so its labels stay finite: a value beyond that is drawn to
// the axis' end, and its value label, shown whatever ShowValues says, names it.
class TLGraph : public QChartView
{
    Q_OBJECT

public:
    enum GraphTypeValue
    {
        GraphBar = 0,
        GraphLine = 1,
    };
    static constexpr int MaxValuesPerPage = 32767;

    explicit TLGraph(QWidget *parent = nullptr);
    ~TLGraph() override;

    // Vertical names under the bars.
    bool LabelRotate() const { return m_labelRotate; }
    void setLabelRotate(bool on) { m_labelRotate = on; }
    // List index of the unit the values are shown in: 1, thousands, ten thousands, millions.
    int DataUnit() const { return m_dataUnit; }
    void setDataUnit(int unit);
    bool BarFill() const { return m_barFill; } // off: outlined bars
    void setBarFill(bool on) { m_barFill = on; }
    quint32 LineColor() const { return m_lineColor; } // &HBBGGRR
    void setLineColor(quint32 bgr) { m_lineColor = bgr & 0xFFFFFF; }
    quint32 BarColor() const { return m_barColor; }
    void setBarColor(quint32 bgr) { m_barColor = bgr & 0xFFFFFF; }
    bool HorizontalLines() const { return m_horizontalLines; } // the value axis's grid
    void setHorizontalLines(bool on) { m_horizontalLines = on; }
    bool ShowValues() const { return m_showValues; }
    void setShowValues(bool on) { m_showValues = on; }
    // Room under the plot for the names, in twips; below 0 counts as 0, and a margin taller
    // than the chart leaves an empty plot.
    int BottomMargin() const { return m_bottomMargin; }
    void setBottomMargin(int twips) { m_bottomMargin = twips; }
    int GraphType() const { return m_graphType; }
    void setGraphType(int type);
    int MaxCols() const { return m_maxCols; } // values per page, 1..32767
    void setMaxCols(int perPage);

    // Draws a page (the one drawn last when none is given); a page outside 1..PageCount() is
    // clamped, and *page receives the page drawn.
    void DrawGraph(int *page = nullptr);
    void AddData(double value, const QString &name);
    void ClearData();
    int DataCount() const { return int(m_values.size()); }
    int PageCount() const; // at least 1
    int currentPage() const { return m_page; }
    // Asks for the printer (UiSeam::printerDialog), then prints the page shown under the title,
    // as a job named after the title. False when cancelled, or when the printer could not
    // start or the page did not reach it whole (a warning says so).
    bool PrintGraph(const QString &title);
    QPrinter *printer() { return &m_printer; }

    void FillGraphTypeList(QComboBox *combo) const;
    void FillDataUnitList(QComboBox *combo) const;

    // The divisor of a unit's list index (1 for an index outside the list).
    static double unitDivisor(int unit);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    class ValueLabels;

    void layoutPlot(const QSizeF &size);

    std::vector<double> m_values;
    std::vector<QString> m_names;
    bool m_labelRotate = false;
    int m_dataUnit = 0;
    bool m_barFill = true;
    quint32 m_lineColor = 0xFF0000;
    quint32 m_barColor = 0x0000FF;
    bool m_horizontalLines = true;
    bool m_showValues = false;
    int m_bottomMargin = 500;
    int m_graphType = GraphBar;
    int m_maxCols = 50;
    int m_page = 1;
    qreal m_valueLabelWidth = 40;
    ValueLabels *m_labels = nullptr; // owned by the chart
    QPrinter m_printer;
};
