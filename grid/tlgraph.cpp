#include "tlgraph.h"

#include "msgbox.h"
#include "printoutput.h"
#include "uiseam.h"
#include "units.h"

#include <QComboBox>
#include <QFontMetricsF>
#include <QGraphicsItem>
#include <QGraphicsLayout>
#include <QPainter>
#include <QResizeEvent>
#include <QSet>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

const QStringList kGraphTypes = {QStringLiteral("막대"), QStringLiteral("꺾은선")};
const QStringList kDataUnits = {QStringLiteral("1"), QStringLiteral("천"), QStringLiteral("만"),
                                QStringLiteral("백만")};
constexpr double kUnitDivisors[] = {1.0, 1000.0, 10000.0, 1000000.0};

constexpr qreal kPlotTop = 20;   // room for the values above the highest bar
constexpr qreal kPlotRight = 16; // room for the last name's half
constexpr qreal kLabelGap = 2;   // between a bar's end and its value
constexpr qreal kPointLabelGap = 6;

// The largest magnitude the value axis spans: its whole-number labels stay exact and readable,
// and its nice numbers stay finite. A value beyond it is drawn to the axis' end.
constexpr double kAxisLimit = 1e15;

QString valueText(double value)
{
    return QString::number(value, 'g', 6);
}

// The chart's texts in pixels, so they keep their size when the chart is drawn on a printer
// at another resolution.
QFont pixelFont(const QFont &font)
{
    QFont f = font;
    if (f.pointSizeF() > 0)
        f.setPixelSize(std::max(1, int(std::lround(Units::pointsToPx(f.pointSizeF())))));
    return f;
}

// The category axis keeps only the first of equal names; a zero-width space per repeat keeps
// every name its own place and looks the same.
QStringList distinctNames(const std::vector<QString> &names, size_t first, size_t last)
{
    QStringList out;
    QSet<QString> seen;
    for (size_t i = first; i < last; ++i) {
        QString name = names[i];
        while (seen.contains(name))
            name += QChar(0x200B);
        seen.insert(name);
        out << name;
    }
    return out;
}

} // namespace

// The values over the bars or points. Drawn here rather than by the series, since a value
// beyond the axis is drawn at the axis' end and must still be named as it is. Positions are
// taken from the chart at paint time, so they follow every layout of the plot.
class TLGraph::ValueLabels : public QGraphicsItem
{
public:
    struct Label
    {
        qreal x;      // the category
        qreal drawn;  // where the bar or point ends on the axis
        double value; // what the label says
    };

    explicit ValueLabels(QChart *chart) : QGraphicsItem(chart), m_chart(chart) { setZValue(100); }

    void set(std::vector<Label> labels, const QFont &font, bool bars)
    {
        m_labels = std::move(labels);
        m_font = font;
        m_bars = bars;
        update();
    }
    // The chart's size: the labels may stand anywhere on it.
    void setSize(const QSizeF &size)
    {
        if (size != m_size) {
            prepareGeometryChange();
            m_size = size;
        }
        update();
    }

    QRectF boundingRect() const override { return QRectF(QPointF(0, 0), m_size); }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override
    {
        const QList<QAbstractSeries *> series = m_chart->series();
        if (m_labels.empty() || series.isEmpty())
            return;
        painter->setFont(m_font);
        painter->setPen(Qt::black);
        const QFontMetricsF fm(m_font);
        const qreal height = fm.height();
        for (const Label &label : m_labels) {
            const QPointF end = m_chart->mapToPosition(QPointF(label.x, label.drawn), series.first());
            const QString text = valueText(label.value);
            const qreal width = fm.horizontalAdvance(text) + 2;
            qreal top;
            if (!m_bars)
                top = end.y() - kPointLabelGap - height;
            else if (label.drawn < 0)
                top = end.y() + kLabelGap;
            else
                top = end.y() - kLabelGap - height;
            painter->drawText(QRectF(end.x() - width / 2, top, width, height), Qt::AlignCenter, text);
        }
    }

private:
    QChart *m_chart;
    QSizeF m_size;
    std::vector<Label> m_labels;
    QFont m_font;
    bool m_bars = true;
};

TLGraph::TLGraph(QWidget *parent) : QChartView(parent), m_printer(QPrinter::HighResolution)
{
    setObjectName(QStringLiteral("TLGraph"));
    setFont(QFont(QStringLiteral("굴림"), 9));
    setRenderHint(QPainter::Antialiasing);
    QChart *c = chart();
    c->legend()->hide();
    c->setAnimationOptions(QChart::NoAnimation);
    c->setBackgroundRoundness(0);
    c->setMargins(QMargins(0, 0, 0, 0));
    c->layout()->setContentsMargins(0, 0, 0, 0);
    m_printer.setPageOrientation(QPageLayout::Landscape);
    m_labels = new ValueLabels(c);
}

TLGraph::~TLGraph() = default;

double TLGraph::unitDivisor(int unit)
{
    return unit >= 0 && unit < int(std::size(kUnitDivisors)) ? kUnitDivisors[unit] : 1.0;
}

void TLGraph::setDataUnit(int unit)
{
    if (unit >= 0 && unit < kDataUnits.size())
        m_dataUnit = unit;
}

void TLGraph::setGraphType(int type)
{
    if (type >= 0 && type < kGraphTypes.size())
        m_graphType = type;
}

void TLGraph::setMaxCols(int perPage)
{
    m_maxCols = std::clamp(perPage, 1, MaxValuesPerPage);
}

void TLGraph::AddData(double value, const QString &name)
{
    m_values.push_back(value);
    m_names.push_back(name.isNull() ? QLatin1String("") : name);
}

void TLGraph::ClearData()
{
    m_values.clear();
    m_names.clear();
}

int TLGraph::PageCount() const
{
    const size_t n = m_values.size();
    return std::max<int>(1, int((n + size_t(m_maxCols) - 1) / size_t(m_maxCols)));
}

void TLGraph::FillGraphTypeList(QComboBox *combo) const
{
    combo->clear();
    combo->addItems(kGraphTypes);
}

void TLGraph::FillDataUnitList(QComboBox *combo) const
{
    combo->clear();
    combo->addItems(kDataUnits);
}

void TLGraph::DrawGraph(int *page)
{
    int p = std::clamp(page ? *page : m_page, 1, PageCount());
    if (page)
        *page = p;
    m_page = p;

    QChart *c = chart();
    c->removeAllSeries();
    for (QAbstractAxis *axis : c->axes()) {
        c->removeAxis(axis);
        delete axis;
    }

    const size_t first = size_t(p - 1) * size_t(m_maxCols);
    const size_t last = std::min(m_values.size(), first + size_t(m_maxCols));
    const double divisor = unitDivisor(m_dataUnit);
    std::vector<double> shown;
    shown.reserve(last - first);
    double lo = 0, hi = 0;
    for (size_t i = first; i < last; ++i) {
        const double v = m_values[i] / divisor;
        shown.push_back(v);
        if (std::abs(v) <= kAxisLimit) {
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    }
    if (lo == hi)
        hi = lo + 1;

    const QFont labelFont = pixelFont(font());
    auto *names = new QBarCategoryAxis;
    names->append(distinctNames(m_names, first, last));
    names->setLabelsFont(labelFont);
    names->setLabelsAngle(m_labelRotate ? -90 : 0);
    names->setGridLineVisible(false);
    auto *values = new QValueAxis;
    values->setRange(lo, hi);
    values->applyNiceNumbers();
    values->setLabelsFont(labelFont);
    values->setGridLineVisible(m_horizontalLines);
    const double step = (values->max() - values->min()) / std::max(1, values->tickCount() - 1);
    const bool whole = step >= 1 && std::floor(values->min()) == values->min();
    values->setLabelFormat(whole ? QStringLiteral("%.0f") : QStringLiteral("%.2f"));
    c->addAxis(names, Qt::AlignBottom);
    c->addAxis(values, Qt::AlignLeft);
    const QFontMetricsF fm(labelFont);
    m_valueLabelWidth =
        std::max(fm.horizontalAdvance(QString::asprintf(whole ? "%.0f" : "%.2f", values->min())),
                 fm.horizontalAdvance(QString::asprintf(whole ? "%.0f" : "%.2f", values->max()))) +
        12;

    // Where each value ends on the axis, and the labels that name them.
    std::vector<ValueLabels::Label> labels;
    for (size_t i = 0; i < shown.size(); ++i) {
        const double v = shown[i];
        if (!std::isfinite(v))
            continue;
        const bool beyond = std::abs(v) > kAxisLimit;
        if (beyond)
            shown[i] = v > 0 ? values->max() : values->min();
        if (beyond || m_showValues)
            labels.push_back({qreal(i), shown[i], v});
    }

    if (m_graphType == GraphBar) {
        const QColor color = Units::bgrColor(m_barColor);
        auto *set = new QBarSet(QString());
        for (const double v : shown)
            set->append(std::isfinite(v) ? v : 0.0); // the bar set would drop it and shift the rest
        if (m_barFill) {
            set->setBrush(color);
            set->setPen(QPen(color.darker(130), 1));
        } else {
            set->setBrush(Qt::NoBrush);
            set->setPen(QPen(color, 2));
        }
        auto *series = new QBarSeries;
        series->append(set);
        series->setBarWidth(0.6);
        c->addSeries(series);
        series->attachAxis(names);
        series->attachAxis(values);
    } else {
        // One line per run of finite values, so a value that is not finite leaves a gap.
        const QPen pen(Units::bgrColor(m_lineColor), 2);
        QLineSeries *line = nullptr;
        for (size_t i = 0; i < shown.size(); ++i) {
            if (!std::isfinite(shown[i])) {
                line = nullptr;
                continue;
            }
            if (!line) {
                line = new QLineSeries;
                line->setPen(pen);
                line->setPointsVisible(true);
                c->addSeries(line);
                line->attachAxis(names);
                line->attachAxis(values);
            }
            line->append(qreal(i), shown[i]);
        }
    }
    m_labels->set(std::move(labels), labelFont, m_graphType == GraphBar);
    layoutPlot(c->size());
}

void TLGraph::layoutPlot(const QSizeF &size)
{
    const qreal bottom = std::max(0, m_bottomMargin) / qreal(Units::TwipsPerPixel);
    const qreal left = m_valueLabelWidth;
    const qreal width = std::max<qreal>(0, size.width() - left - kPlotRight);
    const qreal height = std::max<qreal>(0, size.height() - kPlotTop - bottom);
    QChart *c = chart();
    c->setPlotArea(QRectF(left, kPlotTop, width, height));
    // The series follow a new plot area at once, the axes only at the next layout; until then
    // a picture (the first one on the screen, or a printout) would show them apart.
    c->layout()->invalidate();
    c->layout()->activate();
    m_labels->setSize(size);
}

void TLGraph::resizeEvent(QResizeEvent *event)
{
    QChartView::resizeEvent(event);
    layoutPlot(chart()->size());
}

bool TLGraph::PrintGraph(const QString &title)
{
    if (!UiSeam::current()->printerDialog(window(), &m_printer))
        return false;
    m_printer.setDocName(PrintOutput::jobName(title, QStringLiteral("Ondrix 그래프")));
    PrintOutput output(&m_printer);
    bool begun = false;
    const bool printed = output.run([&] {
        QPainter painter;
        if (!painter.begin(&m_printer))
            return false;
        begun = true;
        const QRectF page(0, 0, m_printer.width(), m_printer.height());
        QFont titleFont = font();
        titleFont.setPointSizeF(16);
        titleFont.setBold(true);
        painter.setFont(titleFont);
        const qreal titleHeight = QFontMetricsF(titleFont, &m_printer).height() * 2;
        painter.drawText(QRectF(page.left(), page.top(), page.width(), titleHeight), Qt::AlignCenter, title);

        // The chart as it stands on the screen, scaled to the rest of the page.
        const QRectF target(page.left(), page.top() + titleHeight, page.width(), page.height() - titleHeight);
        QChart *c = chart();
        c->layout()->activate(); // a draw just before printing is laid out on the next event otherwise
        scene()->render(&painter, target, QRectF(c->pos(), c->size()), Qt::KeepAspectRatio);
        return painter.end();
    });
    if (printed)
        return true;
    if (!output.error().isEmpty())
        MsgBoxWarn(QStringLiteral("인쇄하지 못했습니다.\r\n") + output.error());
    else if (!begun)
        MsgBoxWarn(output.explained(QStringLiteral("인쇄를 시작하지 못했습니다.\r\n") + output.target()));
    else
        MsgBoxWarn(QStringLiteral("인쇄하지 못했습니다.\r\n") + output.target());
    return false;
}
