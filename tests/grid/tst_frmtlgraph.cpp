/*
 * Drives the chart window FrmTLGraph and its TLGraph chart with QTest clicks and keys, and checks
 * the controls, the chart's series and axes, the stored options and the printouts. Options live in
 * SettingsStore under kApp's Config section; they are checked when the window loads, and the
 * window writes them as the user changes them. The drawn result is judged from pixels: readChart
 * finds the red bar runs, the ink under each bar and the value label nearest the bars' feet in an
 * image, and checkMonths compares them with kMonths. Printing goes to a PDF file through the
 * graph's printer, with the print dialog's answer queued in env.ui beforehand. The PDF is read
 * back with pdftotext, pdftoppm and pdfinfo, run by name from the path.
 */
#include "chameleonbutton.h"
#include "fonts.h"
#include "formhelpers.h"
#include "frmtlgraph.h"
#include "globals.h"
#include "layoutfit.h"
#include "settingsstore.h"
#include "testenv.h"
#include "tlgraph.h"
#include "typetext.h"
#include "unstartableoutput.h"
#include "units.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>

namespace {

// The application name for the chart's own options. The print title is kept under gAppName
// instead.
const QString kApp = QStringLiteral("TalenoGraphOCX");

QString stored(const QString &key)
{
    // "(none)" marks a key that was never stored, so a test can tell an absent key from an empty
    // one.
    return SettingsStore::get(kApp, "Config", key, "(none)");
}

// The window open on the screen at its design size, taking keys.
std::unique_ptr<FrmTLGraph> openWindow()
{
    // The window is shown and then made normal because it starts maximised. It is then set to its
    // design size, and activated so that keys reach it.
    auto w = std::make_unique<FrmTLGraph>();
    w->show();
    w->showNormal();
    w->resize(Units::twipsSize(FrmTLGraph::DesignWidth, FrmTLGraph::DesignHeight));
    // qWarning in place of QVERIFY, since QVERIFY cannot be used in a function that returns a
    // value.
    if (!QTest::qWaitForWindowExposed(w.get()))
        qWarning("chart window not exposed");
    w->activateWindow();
    return w;
}

template <class T> T *control(QWidget *w, const QString &name, int index = -1)
{
    // A negative index finds the first child with that name. Any other index asks FindControl for
    // one member of a control array such as htMax or chkGrpStat.
    return index < 0 ? w->findChild<T *>(name) : FindControl<T>(w, name, index);
}

TLGraph *graphOf(QWidget *w)
{
    return w->findChild<TLGraph *>("TLGraph");
}

QStringList categories(TLGraph *graph)
{
    const auto axes = graph->chart()->axes(Qt::Horizontal);
    // Empty when the chart has no horizontal axis. Otherwise the first horizontal axis must be a
    // category axis.
    return axes.isEmpty() ? QStringList() : qobject_cast<QBarCategoryAxis *>(axes.first())->categories();
}

QList<qreal> barValues(TLGraph *graph)
{
    // Only the first bar set of each bar series is read, and line series add nothing, so a line
    // chart gives an empty list.
    QList<qreal> out;
    for (QAbstractSeries *s : graph->chart()->series())
        if (auto *bars = qobject_cast<QBarSeries *>(s))
            for (int i = 0; i < bars->barSets().first()->count(); ++i)
                out << bars->barSets().first()->at(i);
    return out;
}

// Types into a box as a person does: the old text selected, the new one typed over it.
void typeOver(QLineEdit *box, const QString &text)
{
    // The box gets focus and its text is selected, so the typed text replaces the old text and the
    // box reacts as it would to a person.
    box->setFocus();
    box->selectAll();
    typeText(box, text);
}

QString run(const QString &program, const QStringList &args)
{
    // Waits up to 60 seconds and returns standard output only. A program that cannot start gives
    // an empty string, which the callers' checks then fail on.
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Twelve months of sales, as a caller fills the window.
const double kMonths[] = {1700, 3400, 3000, 4700, 6400, 6000, 7700, 9400, 9000, 10700, 12400, 12000};

// beyondAt puts 1e308 in that month in place of its sale, a value beyond what the axis can show.
// ReDrawGraph runs once, after all twelve values are added.
void fillMonths(FrmTLGraph &w, int beyondAt = -1)
{
    for (int i = 0; i < 12; ++i)
        w.AddData(i == beyondAt ? 1e308 : kMonths[i], QStringLiteral("%1월").arg(i + 1));
    w.ReDrawGraph();
}

// What a picture of a bar chart shows, read from its pixels.
struct Bar
{
    // Columns and rows are inclusive, so height() is foot - top + 1. top and foot come from the
    // run's middle column.
    int left, right, top, foot;
    double centre() const { return (left + right) / 2.0; }
    int height() const { return foot - top + 1; }
};
// Everything here is in pixels of the read image.
struct ChartPicture
{
    QList<Bar> bars;     // runs of red columns, left to right
    QList<double> names; // middles of the texts under the bars' feet, one per bar
    double zeroRow = -1; // middle of the value label nearest the feet, left of the bars
    double spacing() const
    {
        // The mean distance between bar centres, 0 with fewer than two bars. Bars centred from 50
        // to 600 give (600 - 50) / 11 = 50.
        return bars.size() < 2 ? 0 : (bars.last().centre() - bars.first().centre()) / (bars.size() - 1);
    }
};

bool isRed(QRgb p)
{
    // Strong red with little green or blue counts as bar colour.
    return qRed(p) > 150 && qGreen(p) < 90 && qBlue(p) < 90;
}
// Text; the grid and axis lines are much lighter.
bool isInk(QRgb p)
{
    // A pixel is ink only when every channel is below 170.
    return std::max({qRed(p), qGreen(p), qBlue(p)}) < 170;
}

// The runs (first, last) of indexes where has(i) holds, joined over gaps up to maxGap.
template <class F> QList<QPair<int, int>> runs(int from, int to, int maxGap, F has)
{
    // With maxGap 1, indexes 3 and 5 join into one run (5 - 3 <= 2), but 3 and 6 start a new one.
    // With maxGap 0, only neighbouring indexes join.
    QList<QPair<int, int>> out;
    for (int i = from; i <= to; ++i) {
        if (!has(i))
            continue;
        if (!out.isEmpty() && i - out.last().second <= maxGap + 1)
            out.last().second = i;
        else
            out.append({i, i});
    }
    return out;
}

ChartPicture readChart(const QImage &picture, const QRect &area)
{
    // Converted so that pixel() gives RGB values whatever the source format.
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    // Red pixels are left out so a bar's own colour is never taken for text.
    const auto inkAt = [&](int x, int y) { return isInk(image.pixel(x, y)) && !isRed(image.pixel(x, y)); };
    ChartPicture out;
    // Each run of adjacent columns holding any red pixel in the area becomes one bar.
    for (const auto &[left, right] : runs(area.left(), area.right(), 0, [&](int x) {
             for (int y = area.top(); y <= area.bottom(); ++y)
                 if (isRed(image.pixel(x, y)))
                     return true;
             return false;
         })) {
        // The top and foot are measured down the middle column, away from the bar's blended edges.
        const int x = (left + right) / 2;
        Bar bar{left, right, -1, -1};
        for (int y = area.top(); y <= area.bottom(); ++y)
            if (isRed(image.pixel(x, y))) {
                bar.top = bar.top < 0 ? y : bar.top;
                bar.foot = y;
            }
        out.bars << bar;
    }
    if (out.bars.isEmpty())
        return out;
    // The lowest foot is where the names and the zero label are looked for.
    int foot = 0;
    for (const Bar &bar : out.bars)
        foot = std::max(foot, bar.foot);
    // Each bar's name: the ink under its feet within the bar's own slot.
    const double slot = out.bars.size() > 1 ? out.spacing() : area.width();
    // Names are looked for from 2 to 24 pixels below the lowest foot. A single bar's slot is the
    // whole area's width.
    const int nameTop = foot + 2, nameBottom = std::min(area.bottom(), foot + 24);
    for (const Bar &bar : out.bars) {
        const int from = std::max(area.left(), int(std::ceil(bar.centre() - slot / 2)));
        const int to = std::min(area.right(), int(std::floor(bar.centre() + slot / 2)));
        int left = -1, right = -1;
        // Each column in the bar's slot counts when it has any ink in the band. The name's middle
        // lies halfway between the leftmost and rightmost such columns.
        for (int x = from; x <= to; ++x)
            for (int y = nameTop; y <= nameBottom; ++y)
                if (inkAt(x, y)) {
                    left = left < 0 ? x : left;
                    right = x;
                    break;
                }
        // -1e9 marks a bar with no name, so the check in checkMonths fails with a far-off value.
        out.names << (left < 0 ? -1e9 : (left + right) / 2.0);
    }
    // Value labels stand left of the first bar. The 3-pixel gap keeps the bar's edge out of the
    // search.
    const int labelRight = out.bars.first().left - 3;
    double best = 1e9;
    // Rows within 20 pixels of the foot that hold ink left of the bars are grouped over 1-row gaps
    // into label lines. The line whose middle lies nearest the foot gives zeroRow.
    for (const auto &[top, bottom] :
         runs(std::max(area.top(), foot - 20), std::min(area.bottom(), foot + 20), 1, [&](int y) {
             for (int x = area.left(); x <= labelRight; ++x)
                 if (inkAt(x, y))
                     return true;
             return false;
         })) {
        const double middle = (top + bottom) / 2.0;
        if (std::abs(middle - foot) < std::abs(best - foot))
            best = middle;
    }
    // Stays 1e9 when no label is found, so the foot comparison fails.
    out.zeroRow = best;
    return out;
}

// The bars of kMonths as a reader sees them: each foot on the zero line, each bar over its
// name, heights in proportion to the values (skipping the one at beyond).
void checkMonths(const ChartPicture &chart, int beyondAt = -1)
{
    QCOMPARE(chart.bars.size(), 12);
    QCOMPARE(chart.names.size(), 12);
    // The tolerance grows with the spacing but is never under 2 pixels. A spacing of 50 gives 2,
    // and 100 gives 4.
    const double tolerance = std::max(2.0, chart.spacing() / 25);
    int tallest = 0;
    for (int i = 0; i < 12; ++i) {
        const Bar &bar = chart.bars[i];
        QVERIFY2(
            std::abs(bar.foot - chart.zeroRow) <= tolerance,
            qPrintable(
                QStringLiteral("bar %1: foot %2, zero line %3").arg(i).arg(bar.foot).arg(chart.zeroRow)));
        QVERIFY2(
            std::abs(bar.centre() - chart.names[i]) <= tolerance,
            qPrintable(
                QStringLiteral("bar %1 at %2, its name at %3").arg(i).arg(bar.centre()).arg(chart.names[i])));
        // The tallest bar skips beyondAt, whose height is not in proportion to its value.
        if (i != beyondAt && bar.height() > chart.bars[tallest].height())
            tallest = i;
    }
    // Pixels per unit of value from the tallest bar. If 12400 were 248 pixels tall, that gives
    // 0.02, so 1700 should be about 34 pixels.
    const double perValue = chart.bars[tallest].height() / kMonths[tallest];
    for (int i = 0; i < 12; ++i) {
        if (i == beyondAt) {
            // The beyond bar must reach past every other bar, up to the axis' end.
            QVERIFY(chart.bars[i].height() > chart.bars[tallest].height());
            continue;
        }
        QVERIFY2(
            std::abs(chart.bars[i].height() - kMonths[i] * perValue) <= tolerance,
            qPrintable(
                QStringLiteral("bar %1: %2 px for %3").arg(i).arg(chart.bars[i].height()).arg(kMonths[i])));
    }
}

// F7 to a PDF file, the page read back as pixels.
QImage printToPdf(QWidget *w, TestEnv &env, const QString &name, QString *text = nullptr)
{
    // The printer is set to PDF output and one yes is queued for the print dialog before F7 is
    // pressed.
    TLGraph *graph = w->findChild<TLGraph *>("TLGraph");
    const QString pdf = env.path(name + ".pdf");
    graph->printer()->setOutputFormat(QPrinter::PdfFormat);
    graph->printer()->setOutputFileName(pdf);
    env.ui.printerAnswers.enqueue(true);
    QTest::keyClick(w, Qt::Key_F7);
    if (text)
        *text = run("pdftotext", {pdf, "-"});
    // At 72 dpi a PDF point is one pixel. -singlefile makes the picture name.png instead of a
    // numbered file.
    run("pdftoppm", {"-r", "72", "-png", "-singlefile", pdf, env.path(name)});
    return QImage(env.path(name + ".png"));
}

} // namespace

// The chart window driven by clicks and keys, and the chart under it.
class TstFrmTLGraph : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // gAppName is used for the print title setting and for the job name of an untitled
        // printout.
        Fonts::installSubstitutions();
        gAppName = QStringLiteral("Ondrix");
    }

    void firstUseShowsTheDefaultsAndStoresNothing()
    {
        // Checks every control's built-in default, that the graph took the same values, and that
        // opening alone writes no settings file.
        TestEnv env;
        FrmTLGraph w;
        QCOMPARE(w.windowTitle(), "그래프");
        // The window starts maximised, with a minimum height of 333.
        QVERIFY(w.windowState() & Qt::WindowMaximized);
        QCOMPARE(w.minimumHeight(), 333);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));

        QCOMPARE(control<QLineEdit>(&w, "htMax", 0)->text(), "50");
        QCOMPARE(control<QLineEdit>(&w, "htMax", 2)->text(), "500");
        QVERIFY(control<QLineEdit>(&w, "htMax", 0)->alignment() & Qt::AlignRight);
        // The first and last check boxes start cleared and the middle two ticked, and the graph
        // follows: values hidden, horizontal lines on, bars filled, labels not rotated.
        const bool ticks[] = {false, true, true, false};
        const char *captions[] = {"값보기", "가로선", "막대채움", "세로글자 회전"};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(control<QCheckBox>(&w, "chkGrpStat", i)->isChecked(), ticks[i]);
            QCOMPARE(control<QCheckBox>(&w, "chkGrpStat", i)->text(), QString(captions[i]));
        }
        auto *type = control<QComboBox>(&w, "cboGraphType");
        auto *unit = control<QComboBox>(&w, "cboUnit");
        QCOMPARE(type->currentIndex(), 0);
        QCOMPARE(type->count(), 2);
        QCOMPARE(type->itemText(1), "꺾은선");
        QCOMPARE(unit->currentIndex(), 0);
        QCOMPARE(unit->itemText(3), "백만");
        QCOMPARE(control<ChameleonButton>(&w, "btnColor", 0)->property("Tag").toUInt(), 255u);
        QCOMPARE(control<ChameleonButton>(&w, "btnColor", 1)->property("Tag").toUInt(), 16711680u);
        QCOMPARE(control<QLineEdit>(&w, "txtTitle")->text(), "");
        QCOMPARE(control<QLabel>(&w, "lblPage")->text(), "01/01");
        QCOMPARE(control<QLabel>(&w, "lblDataCnt")->text(), "총0건");
        QVERIFY(!control<QPushButton>(&w, "cmdMovePage", 0)->isEnabled());
        QVERIFY(!control<QPushButton>(&w, "cmdMovePage", 1)->isEnabled());
        QCOMPARE(control<ChameleonButton>(&w, "btnPrint")->text(), "인쇄 F7");
        QCOMPARE(control<ChameleonButton>(&w, "btnClose")->text(), "닫기 &C");

        TLGraph *graph = graphOf(&w);
        QCOMPARE(graph->MaxCols(), 50);
        QCOMPARE(graph->BottomMargin(), 500);
        QVERIFY(!graph->ShowValues() && graph->HorizontalLines() && graph->BarFill() &&
                !graph->LabelRotate());
        QCOMPARE(graph->BarColor(), 255u);
        QCOMPARE(graph->LineColor(), 16711680u);
        QVERIFY(!QFile::exists(SettingsStore::fileOf(kApp)));
    }

    void storedValuesAreCheckedOnLoad_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("shown"); // what the control shows
        // Stored values are brought into range at load: MaxCols 0 shows 1 and 99999 shows 32767.
        QTest::newRow("MaxCols 0") << "MaxCols"
                                   << "0"
                                   << "1";
        QTest::newRow("MaxCols 99999") << "MaxCols"
                                       << "99999"
                                       << "32767";
        // MGBottom above 32767 is cut to 32767, but 0 or below falls back to 500.
        QTest::newRow("MGBottom 99999") << "MGBottom"
                                        << "99999"
                                        << "32767";
        QTest::newRow("MGBottom -2147483648") << "MGBottom"
                                              << "-2147483648"
                                              << "500";
        QTest::newRow("MGBottom 0") << "MGBottom"
                                    << "0"
                                    << "500";
        // GraphType outside 0 and 1, and DataUnit 4, fall back to 0. DataUnit 3 is kept.
        QTest::newRow("GraphType -1") << "GraphType"
                                      << "-1"
                                      << "0";
        QTest::newRow("GraphType 2") << "GraphType"
                                     << "2"
                                     << "0";
        QTest::newRow("GraphType 1") << "GraphType"
                                     << "1"
                                     << "1";
        QTest::newRow("DataUnit 4") << "DataUnit"
                                    << "4"
                                    << "0";
        QTest::newRow("DataUnit 3") << "DataUnit"
                                    << "3"
                                    << "3";
        // Bar colours of -5 and 16777216 fall back to 255, while 65280 is kept.
        QTest::newRow("colour -5") << "막대색"
                                   << "-5"
                                   << "255";
        QTest::newRow("colour 16777216") << "막대색"
                                         << "16777216"
                                         << "255";
        QTest::newRow("colour 65280") << "막대색"
                                      << "65280"
                                      << "65280";
    }
    void storedValuesAreCheckedOnLoad()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, shown);
        TestEnv env;
        QVERIFY(SettingsStore::set(kApp, "Config", key, value));
        auto w = openWindow();
        TLGraph *graph = graphOf(w.get());
        // Each key is checked both in its control and in the graph, so the load must pass the
        // checked value on to both.
        if (key == "MaxCols") {
            QCOMPARE(control<QLineEdit>(w.get(), "htMax", 0)->text(), shown);
            QCOMPARE(graph->MaxCols(), shown.toInt());
        } else if (key == "MGBottom") {
            QCOMPARE(control<QLineEdit>(w.get(), "htMax", 2)->text(), shown);
            QCOMPARE(graph->BottomMargin(), shown.toInt());
        } else if (key == "GraphType") {
            QCOMPARE(control<QComboBox>(w.get(), "cboGraphType")->currentIndex(), shown.toInt());
            QCOMPARE(graph->GraphType(), shown.toInt());
        } else if (key == "DataUnit") {
            QCOMPARE(control<QComboBox>(w.get(), "cboUnit")->currentIndex(), shown.toInt());
            QCOMPARE(graph->DataUnit(), shown.toInt());
        } else {
            QCOMPARE(graph->BarColor(), shown.toUInt());
        }
        QCOMPARE(stored(key), value); // loading writes nothing back
    }

    void optionsComeBackOnReopening()
    {
        TestEnv env;
        // A colour whose red and blue differ, so a swapped byte order would show.
        const QColor chosen(10, 20, 200);
        // Blue is stored in the high byte and red in the low byte. 10, 20, 200 gives 200 * 65536 +
        // 20 * 256 + 10 = 13112330.
        const quint32 bgr = 200u * 65536 + 20 * 256 + 10;
        {
            auto w = openWindow();
            // Both clicks invert the defaults: values become shown and bar fill is turned off.
            QTest::mouseClick(control<QCheckBox>(w.get(), "chkGrpStat", 0), Qt::LeftButton);
            QTest::mouseClick(control<QCheckBox>(w.get(), "chkGrpStat", 2), Qt::LeftButton);
            auto *type = control<QComboBox>(w.get(), "cboGraphType");
            type->setFocus();
            // Down moves the type list to index 1, and two Downs move the unit list to index 2.
            QTest::keyClick(type, Qt::Key_Down);
            auto *unit = control<QComboBox>(w.get(), "cboUnit");
            unit->setFocus();
            QTest::keyClick(unit, Qt::Key_Down);
            QTest::keyClick(unit, Qt::Key_Down);
            // The colour is queued before the click, so the dialog hands it back. The dialog must
            // open on the current bar colour, red.
            env.ui.colorAnswers.enqueue(chosen);
            QTest::mouseClick(control<ChameleonButton>(w.get(), "btnColor", 0), Qt::LeftButton);
            QCOMPARE(env.ui.colorDialogs.size(), 1);
            QCOMPARE(env.ui.colorDialogs[0].title, "막대색 선택");
            QCOMPARE(env.ui.colorDialogs[0].start, QColor(255, 0, 0));
            typeOver(control<QLineEdit>(w.get(), "txtTitle"), "월별 매출");
            typeOver(control<QLineEdit>(w.get(), "htMax", 0), "30");
            typeOver(control<QLineEdit>(w.get(), "htMax", 2), "900");
            // Escape closes the window. Everything typed or chosen must already be stored by then.
            QTest::keyClick(w.get(), Qt::Key_Escape);
            QVERIFY(!w->isVisible());
        }
        QCOMPARE(stored("막대색"), QString::number(bgr));
        // The print title is stored under gAppName's Config_Form section, not under kApp.
        QCOMPARE(SettingsStore::get(gAppName, "Config_Form", "GraphA_인쇄제목"), "월별 매출");
        QVERIFY(env.ui.boxes.isEmpty());

        auto w = openWindow();
        QVERIFY(control<QCheckBox>(w.get(), "chkGrpStat", 0)->isChecked());
        QVERIFY(!control<QCheckBox>(w.get(), "chkGrpStat", 2)->isChecked());
        QCOMPARE(control<QComboBox>(w.get(), "cboGraphType")->currentIndex(), 1);
        QCOMPARE(control<QComboBox>(w.get(), "cboUnit")->currentIndex(), 2);
        // The button shows the chosen colour in the same byte order as the stored value.
        QCOMPARE(control<ChameleonButton>(w.get(), "btnColor", 0)->BackColor(), bgr);
        QCOMPARE(control<QLineEdit>(w.get(), "txtTitle")->text(), "월별 매출");
        QCOMPARE(control<QLineEdit>(w.get(), "htMax", 0)->text(), "30");
        QCOMPARE(control<QLineEdit>(w.get(), "htMax", 2)->text(), "900");
        TLGraph *graph = graphOf(w.get());
        QVERIFY(graph->ShowValues() && !graph->BarFill());
        QCOMPARE(graph->GraphType(), 1);
        QCOMPARE(graph->DataUnit(), 2);
        QCOMPARE(graph->BarColor(), bgr);
        QCOMPARE(graph->MaxCols(), 30);
    }

    void colourCancelChangesNothing()
    {
        TestEnv env;
        auto w = openWindow();
        auto *button = control<ChameleonButton>(w.get(), "btnColor", 1);
        // No colour is queued, so the dialog gives nothing back. Neither button, graph nor store
        // may change.
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(env.ui.colorDialogs.size(), 1);
        QCOMPARE(env.ui.colorDialogs[0].title, "꺾은선색 선택");
        QCOMPARE(button->BackColor(), 16711680u);
        QCOMPARE(button->property("Tag").toUInt(), 16711680u);
        QCOMPARE(graphOf(w.get())->LineColor(), 16711680u);
        QCOMPARE(stored("꺾은선색"), "(none)");
    }

    void numberBoxTakesWholeNumbersFromOne_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<int>("boxes");
        // 0 shows and saves 1 with one box.
        QTest::newRow("0") << "0"
                           << "1"
                           << "1" << 1;
        // Typing a over the selection gives 1 and one box, then b and c follow, so the box shows
        // 1bc while 1 is stored.
        QTest::newRow("letters") << "abc"
                                 << "1bc"
                                 << "1" << 1;
        // 99999 is cut to 32767 without a box.
        QTest::newRow("99999") << "99999"
                               << "32767"
                               << "32767" << 0;
        // 12.5 stays as typed, but only its whole part 12 is stored.
        QTest::newRow("12.5") << "12.5"
                              << "12.5"
                              << "12" << 0;
        QTest::newRow("30") << "30"
                            << "30"
                            << "30" << 0;
    }
    void numberBoxTakesWholeNumbersFromOne()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, saved);
        QFETCH(int, boxes);
        TestEnv env;
        auto w = openWindow();
        TLGraph *graph = graphOf(w.get());
        // Sixty values make a changed MaxCols visible: 30 shows 30 categories, and 32767 shows all
        // 60.
        for (int i = 0; i < 60; ++i)
            w->AddData(i, QString::number(i));
        w->ReDrawGraph();
        auto *box = control<QLineEdit>(w.get(), "htMax", 0);
        typeOver(box, typed);
        QCOMPARE(box->text(), shown);
        QCOMPARE(stored("MaxCols"), saved);
        QCOMPARE(env.ui.boxes.size(), boxes);
        if (boxes) {
            QCOMPARE(env.ui.boxes[0].request.text, "1이상의 수치만 입력가능합니다.");
            QCOMPARE(env.ui.boxes[0].request.icon, MsgIcon::Information);
        }
        // The chart takes it at Enter only.
        QCOMPARE(graph->MaxCols(), 50);
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(graph->MaxCols(), saved.toInt());
        // Only at Enter does the graph take the value and redraw with that many categories.
        QCOMPARE(categories(graph).size(), std::min(60, saved.toInt()));
    }

    void pagesStayInRange()
    {
        TestEnv env;
        auto w = openWindow();
        auto *label = control<QLabel>(w.get(), "lblPage");
        auto *prev = control<QPushButton>(w.get(), "cmdMovePage", 0);
        auto *next = control<QPushButton>(w.get(), "cmdMovePage", 1);
        auto *count = control<QLabel>(w.get(), "lblDataCnt");
        TLGraph *graph = graphOf(w.get());
        // Gives the page label and the two buttons' enabled states as 0 or 1. "1/3 01" is page 1
        // of 3 with only Next enabled.
        const auto state = [&] {
            return QStringLiteral("%1 %2%3").arg(label->text()).arg(prev->isEnabled()).arg(next->isEnabled());
        };

        for (int i = 1; i <= 10; ++i)
            w->AddData(i, QStringLiteral("값%1").arg(i));
        w->ReDrawGraph();
        QCOMPARE(state(), "1/1 00");
        QCOMPARE(count->text(), "총 10건");

        // ClearGraph blanks the count until the next ReDrawGraph shows a zero count.
        w->ClearGraph();
        QCOMPARE(count->text(), "");
        // 120 values at 50 per page make three pages, and the third holds values 101 to 120.
        for (int i = 1; i <= 120; ++i)
            w->AddData(i, QStringLiteral("값%1").arg(i));
        w->ReDrawGraph();
        QCOMPARE(state(), "1/3 01");
        QTest::mouseClick(next, Qt::LeftButton);
        QCOMPARE(state(), "2/3 11");
        QCOMPARE(categories(graph).first(), "값51");
        QTest::mouseClick(next, Qt::LeftButton);
        QCOMPARE(state(), "3/3 10");
        QCOMPARE(categories(graph),
                 QStringList({"값101", "값102", "값103", "값104", "값105", "값106", "값107",
                              "값108", "값109", "값110", "값111", "값112", "값113", "값114",
                              "값115", "값116", "값117", "값118", "값119", "값120"}));
        QTest::mouseClick(prev, Qt::LeftButton);
        QTest::mouseClick(prev, Qt::LeftButton);
        QCOMPARE(state(), "1/3 01");

        // Fewer pages than the page shown: the last page.
        QTest::mouseClick(next, Qt::LeftButton);
        QTest::mouseClick(next, Qt::LeftButton);
        // MaxCols 100 makes two pages while page 3 is shown, so the refresh moves to the last
        // page, 2/2.
        typeOver(control<QLineEdit>(w.get(), "htMax", 0), "100");
        QTest::mouseClick(control<QPushButton>(w.get(), "cmdRefresh"), Qt::LeftButton);
        QCOMPARE(state(), "2/2 10");

        w->ClearGraph();
        w->ReDrawGraph();
        QCOMPARE(state(), "1/1 00");
        QCOMPARE(count->text(), "총 0건");
        QVERIFY(categories(graph).isEmpty());
    }

    void valuesThatAreNotFiniteKeepTheirPlace()
    {
        TestEnv env;
        auto w = openWindow();
        TLGraph *graph = graphOf(w.get());
        w->AddData(1, "가");
        // NaN and infinity become 0-high bars that keep their places, and a repeated name gets its
        // own category.
        w->AddData(std::numeric_limits<double>::quiet_NaN(), "나");
        w->AddData(3, "다");
        w->AddData(std::numeric_limits<double>::infinity(), "가"); // a repeated name too
        w->AddData(5, "마");
        w->ReDrawGraph();
        QCOMPARE(categories(graph).size(), 5);
        QCOMPARE(categories(graph)[2], "다");
        QCOMPARE(barValues(graph), QList<qreal>({1, 0, 3, 0, 5}));

        auto *type = control<QComboBox>(w.get(), "cboGraphType");
        type->setFocus();
        // In the line chart the line is broken at each non-finite value. The three finite points
        // fall in three series and keep their indexes 0, 2 and 4 as x.
        QTest::keyClick(type, Qt::Key_Down);
        QCOMPARE(graph->GraphType(), int(TLGraph::GraphLine));
        QList<QPointF> points;
        for (QAbstractSeries *s : graph->chart()->series())
            points += qobject_cast<QLineSeries *>(s)->points();
        QCOMPARE(points, QList<QPointF>({{0, 1}, {2, 3}, {4, 5}}));
        QCOMPARE(graph->chart()->series().size(), 3);
    }

    void unitsAndMarginsShapeThePlot()
    {
        TLGraph graph;
        graph.resize(600, 400);
        graph.show();
        QVERIFY(QTest::qWaitForWindowExposed(&graph));
        graph.AddData(1500, "가");
        // DataUnit 1 divides by 1000, so 1500 is drawn as 1.5.
        graph.setDataUnit(1);
        graph.DrawGraph();
        QCOMPARE(barValues(&graph), QList<qreal>({1.5}));
        // A bottom margin of 99999 leaves no plot height, while -300 lets the plot reach the
        // chart's bottom.
        graph.setBottomMargin(99999);
        graph.DrawGraph();
        QCOMPARE(graph.chart()->plotArea().height(), 0.0);
        graph.setBottomMargin(-300);
        graph.DrawGraph();
        QCOMPARE(graph.chart()->plotArea().bottom(), graph.chart()->size().height());
        int page = 7;
        // Page 7 is past the single page, so DrawGraph writes back 1.
        graph.DrawGraph(&page);
        QCOMPARE(page, 1);
    }

    void resizingKeepsTheLayout()
    {
        TestEnv env;
        auto w = openWindow();
        // The window cannot shrink below 333 in either direction.
        w->resize(100, 100);
        QTRY_VERIFY(w->width() >= 333 && w->height() >= 333);
        w->resize(1100, 500);
        QTRY_COMPARE(w->size(), QSize(1100, 500));
        auto *top = control<QWidget>(w.get(), "pnlTop");
        auto *list = control<QWidget>(w.get(), "pnlList");
        auto *board = control<QFrame>(w.get(), "picBoard");
        // At 1100x500 the top panel spans the width and 닫기 ends 2 pixels from the right, with 인쇄
        // at the same x. The list fills the rest below the top panel, the board sits 3 pixels
        // inside it, and the graph fills the board.
        QCOMPARE(top->width(), 1100);
        QCOMPARE(control<QWidget>(w.get(), "btnClose")->geometry().right() + 1, 1100 - 2);
        QCOMPARE(control<QWidget>(w.get(), "btnPrint")->x(), control<QWidget>(w.get(), "btnClose")->x());
        QCOMPARE(list->geometry(), QRect(0, top->height(), 1100, 500 - top->height()));
        QCOMPARE(board->geometry(), QRect(3, 3, 1100 - 6, list->height() - 6));
        QCOMPARE(graphOf(w.get())->size(), board->size());
    }

    // However narrow the window is made, no option hides under 닫기 or 인쇄, and every part
    // shows whole.
    void everyControlShowsAtAnySize_data()
    {
        // Sizes from 1x1 to the design size. Any size smaller than the minimum is raised to it.
        QTest::addColumn<QSize>("asked");
        QTest::newRow("the smallest") << QSize(1, 1);
        QTest::newRow("700 px wide") << QSize(700, 500);
        QTest::newRow("design size") << Units::twipsSize(FrmTLGraph::DesignWidth, FrmTLGraph::DesignHeight);
    }
    void everyControlShowsAtAnySize()
    {
        QFETCH(QSize, asked);
        TestEnv env;
        auto w = openWindow();
        fillMonths(*w);
        w->resize(asked);
        QTRY_COMPARE(w->size(), asked.expandedTo(w->minimumSize()));
        auto *top = control<QWidget>(w.get(), "pnlTop");
        QCOMPARE(top->width(), w->width());
        // Any overlap in the top panel or any fault in the whole window fails the row, with each
        // fault listed.
        const QStringList faults = LayoutFit::overlaps(top) + LayoutFit::faults(w.get());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
        // A picture of the window is saved for each size, and saving must succeed.
        QVERIFY(saveShot(w.get(), QStringLiteral("chart-%1x%2.png").arg(w->width()).arg(w->height())));
    }

    void firstPictureIsLaidOutForTheWindow_data()
    {
        QTest::addColumn<QSize>("size"); // empty: opened maximised
        QTest::addColumn<QString>("storedBottom");
        QTest::newRow("maximised") << QSize() << "";
        QTest::newRow("design size") << Units::twipsSize(FrmTLGraph::DesignWidth, FrmTLGraph::DesignHeight)
                                     << "";
        QTest::newRow("small") << QSize(640, 420) << "";
        QTest::newRow("wide") << QSize(1500, 700) << "";
        // A stored margin below any box value falls back to 500, as when the options are loaded.
        QTest::newRow("stored margin below any box value") << QSize() << "-2147483648";
        QTest::newRow("stored margin 1500") << QSize(900, 600) << "1500";
    }
    void firstPictureIsLaidOutForTheWindow()
    {
        QFETCH(QSize, size);
        QFETCH(QString, storedBottom);
        TestEnv env;
        if (!storedBottom.isEmpty())
            QVERIFY(SettingsStore::set(kApp, "Config", "MGBottom", storedBottom));
        FrmTLGraph w;
        fillMonths(w);
        // An invalid size leaves the window maximised as built. Otherwise it is made normal and
        // resized before it is first shown.
        if (size.isValid()) {
            w.setWindowState(Qt::WindowNoState);
            w.resize(size);
        }
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));

        TLGraph *graph = graphOf(&w);
        // The chart's rectangle in window coordinates, matching the window's grabbed picture.
        const QRect area(graph->mapTo(&w, QPoint(0, 0)), graph->size());
        QVERIFY(area.bottom() < w.height() && area.right() < w.width());
        const QImage screen = w.grab().toImage();
        const ChartPicture shown = readChart(screen, area);
        checkMonths(shown);
        // Later checks index the bars, so a failure here stops the test.
        if (QTest::currentTestFailed())
            return;
        // Laid out for the chart's own size: the zero line stands the bottom margin above the
        // chart's foot, and the last bar's slot ends at the plot's right, 16 px in.
        const int bottom = storedBottom == "1500" ? 1500 : 500;
        QVERIFY2(std::abs(shown.zeroRow - (area.bottom() - bottom / 15.0)) <= 3,
                 qPrintable(QStringLiteral("zero line at %1 in %2").arg(shown.zeroRow).arg(area.bottom())));
        // A fifth of the spacing past the last bar's right edge is where its slot ends.
        QVERIFY(std::abs(shown.bars.last().right + 0.2 * shown.spacing() - (area.right() - 16)) <= 3);

        // The printout must show the same bars, names and zero line as the screen.
        const QImage page = printToPdf(&w, env, "chart");
        QVERIFY(!page.isNull());
        checkMonths(readChart(page, page.rect()));
    }

    void aValueBeyondTheAxisIsDrawnToItsEnd()
    {
        TestEnv env;
        auto w = openWindow();
        fillMonths(*w, 6);
        TLGraph *graph = graphOf(w.get());
        auto *axis = qobject_cast<QValueAxis *>(graph->chart()->axes(Qt::Vertical).first());
        QVERIFY(std::isfinite(axis->min()) && std::isfinite(axis->max()));
        // The axis is set from the finite values only: from 0 to at least 12400 and below 20000.
        // The beyond bar is then drawn at the axis' top.
        QCOMPARE(axis->min(), 0.0);
        QVERIFY(axis->max() >= 12400 && axis->max() < 20000);
        QList<qreal> expected(std::begin(kMonths), std::end(kMonths));
        expected[6] = axis->max();
        QCOMPARE(barValues(graph), expected);

        // Its value is named even with the values hidden; the others only when shown.
        QString text;
        // The beyond value is printed as 1e+308, never as inf, while 12400 is absent because
        // values are hidden.
        const QImage page = printToPdf(w.get(), env, "beyond", &text);
        QVERIFY2(text.contains("1e+308") && !text.contains("inf") && !text.contains("12400"),
                 qPrintable(text));
        checkMonths(readChart(page, page.rect()), 6);
        if (QTest::currentTestFailed())
            return;
        // Ticking the first box shows every value, so 1700 and 12400 appear beside 1e+308.
        QTest::mouseClick(control<QCheckBox>(w.get(), "chkGrpStat", 0), Qt::LeftButton);
        printToPdf(w.get(), env, "values", &text);
        QVERIFY2(text.contains("1e+308") && text.contains("1700") && text.contains("12400"),
                 qPrintable(text));
    }

    // +inf and -inf in the expected values stand for the axis' ends.
    void valuesBeyondTheAxis_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("unit");
        QTest::addColumn<QList<qreal>>("values");
        QTest::addColumn<QList<qreal>>("drawn");
        QTest::addColumn<double>("axisWithin"); // the axis' ends lie within +-this
        // qInf is only a marker: valuesBeyondTheAxis replaces it with the axis' end before
        // comparing.
        const qreal top = qInf();
        QTest::newRow("1e308 among others")
            << 0 << 0 << QList<qreal>{5, 1e308, 7} << QList<qreal>{5, top, 7} << 10.0;
        QTest::newRow("-1e308 among others")
            << 0 << 0 << QList<qreal>{5, -1e308, -7} << QList<qreal>{5, -top, -7} << 10.0;
        QTest::newRow("1e308 alone") << 0 << 0 << QList<qreal>{1e308} << QList<qreal>{top} << 10.0;
        // 1e15 is still drawn as itself, while 2e15 is already beyond and goes to the axis' end.
        QTest::newRow("largest shown") << 0 << 0 << QList<qreal>{1e15, 1} << QList<qreal>{1e15, 1} << 2e15;
        QTest::newRow("just beyond") << 0 << 0 << QList<qreal>{2e15, 1} << QList<qreal>{top, 1} << 10.0;
        // Unit 3 divides by a million: 1e18 becomes 1e12, which is within reach, and 5e6 becomes
        // 5.
        QTest::newRow("the unit brings it within")
            << 0 << 3 << QList<qreal>{1e18, 5e6} << QList<qreal>{1e12, 5} << 2e12;
        QTest::newRow("line") << 1 << 0 << QList<qreal>{5, 1e308, 7} << QList<qreal>{5, top, 7} << 10.0;
    }
    void valuesBeyondTheAxis()
    {
        QFETCH(int, type);
        QFETCH(int, unit);
        QFETCH(QList<qreal>, values);
        QFETCH(QList<qreal>, drawn);
        QFETCH(double, axisWithin);
        TLGraph graph;
        graph.resize(600, 400);
        graph.setGraphType(type);
        graph.setDataUnit(unit);
        for (const qreal v : values)
            graph.AddData(v, "가");
        graph.DrawGraph();
        auto *axis = qobject_cast<QValueAxis *>(graph.chart()->axes(Qt::Vertical).first());
        // Both ends must lie within axisWithin of zero, so a huge value cannot stretch the axis.
        QVERIFY(std::abs(axis->min()) <= axisWithin && std::abs(axis->max()) <= axisWithin);
        for (qreal &v : drawn)
            v = v == qInf() ? axis->max() : v == -qInf() ? axis->min() : v;
        QList<qreal> shown = barValues(&graph);
        // Line points' y values follow the bar values, so one comparison covers both types.
        for (QAbstractSeries *s : graph.chart()->series())
            if (auto *line = qobject_cast<QLineSeries *>(s))
                for (const QPointF &point : line->points())
                    shown << point.y();
        QCOMPARE(shown, drawn);
    }

    void printoutThatCannotStartSaysWhy_data() { UnstartableOutput::addRows(); }
    void printoutThatCannotStartSaysWhy()
    {
        QFETCH(QString, kind);
        TestEnv env;
        const UnstartableOutput out(env, kind);
        QVERIFY(out.made());
        auto w = openWindow();
        w->AddData(100, QStringLiteral("상품1"));
        w->ReDrawGraph();
        TLGraph *graph = graphOf(w.get());
        graph->printer()->setOutputFormat(QPrinter::PdfFormat);
        graph->printer()->setOutputFileName(out.path());
        env.ui.printerAnswers.enqueue(true);
        out.run([&] {
            // F7 pressed in the title box must still print, so the key works while an edit box has
            // focus.
            QTest::keyClick(control<QLineEdit>(w.get(), "txtTitle"), Qt::Key_F7);
            return true;
        });
        QCOMPARE(env.ui.boxes.size(), 1);
        // One box with the path and the reason on their own lines.
        QCOMPARE(env.ui.lastBoxText(),
                 "인쇄를 시작하지 못했습니다.\r\n" + out.path() + "\r\n" + out.reason() + ".");
    }

    void printing_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("writable");
        QTest::newRow("printed") << true << true;
        QTest::newRow("cancelled") << false << true;
        QTest::newRow("printer fails") << true << false;
    }
    void printing()
    {
        QFETCH(bool, answer);
        QFETCH(bool, writable);
        TestEnv env;
        auto w = openWindow();
        for (int i = 1; i <= 8; ++i)
            w->AddData(i * 100, QStringLiteral("상품%1").arg(i));
        w->ReDrawGraph();
        typeOver(control<QLineEdit>(w.get(), "txtTitle"), "월별 매출 현황");
        TLGraph *graph = graphOf(w.get());
        // A file in a folder that does not exist makes the printer fail to start.
        const QString pdf = writable ? env.path("chart.pdf") : env.path("missing/chart.pdf");
        graph->printer()->setOutputFormat(QPrinter::PdfFormat);
        graph->printer()->setOutputFileName(pdf);
        env.ui.printerAnswers.enqueue(answer);

        QTest::keyClick(control<QLineEdit>(w.get(), "txtTitle"), Qt::Key_F7);
        QCOMPARE(env.ui.printerDialogs, 1);
        // A cancelled dialog prints nothing and shows no box. A failed start shows one box with
        // the path.
        if (!answer || !writable) {
            QVERIFY(!QFile::exists(pdf));
            QCOMPARE(env.ui.boxes.size(), answer ? 1 : 0);
            if (answer)
                QCOMPARE(env.ui.lastBoxText(),
                         "인쇄를 시작하지 못했습니다.\r\n" + pdf + "\r\n경로를 찾을 수 없습니다.");
            return;
        }
        QVERIFY(env.ui.boxes.isEmpty());
        // Qt's PDFs lose the blanks between Hangul words (pdftotext gives nothing or a control character).
        QString text = run("pdftotext", {pdf, "-"});
        // Blanks and control characters are removed, so the title is searched for without its
        // blanks.
        text.remove(QRegularExpression("[\\s\\x{1}-\\x{1f}]"));
        QVERIFY2(text.contains("월별매출현황"), qPrintable(text));
        QVERIFY(text.contains("상품8"));
        run("pdftoppm", {"-r", "40", "-png", "-singlefile", pdf, env.path("page")});
        const QImage page(env.path("page.png"));
        QVERIFY(!page.isNull());
        QVERIFY(page.width() > page.height()); // landscape
        int red = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) {
                const QColor c = page.pixelColor(x, y);
                // Strongly red pixels show that the bars were printed in colour. More than 200 at
                // 40 dpi rules out stray specks.
                red += c.red() > 200 && c.green() < 60 && c.blue() < 60;
            }
        QVERIFY2(red > 200, qPrintable(QString::number(red)));
    }

    // The job carries the chart's title; a device that takes no byte is never printed.
    void printedJobs_data()
    {
        // A name starting with / is used as it stands, any other lies in the test's folder.
        QTest::addColumn<QString>("file"); // in the test's folder, or a device
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("named"); // the job's name; "" when nothing prints
        QTest::newRow("titled") << "chart.pdf"
                                << "월별 매출 현황"
                                << "월별 매출 현황";
        QTest::newRow("no title") << "chart.pdf"
                                  << ""
                                  << "Ondrix 그래프";
        // /dev/full takes the file open but refuses every byte, so PrintGraph returns false with
        // one box about the incomplete document.
        QTest::newRow("a device that takes no byte") << "/dev/full"
                                                     << "월별 매출 현황"
                                                     << "";
    }
    void printedJobs()
    {
        QFETCH(QString, file);
        QFETCH(QString, title);
        QFETCH(QString, named);
        TestEnv env;
        auto w = openWindow();
        w->AddData(100, QStringLiteral("상품1"));
        w->ReDrawGraph();
        typeOver(control<QLineEdit>(w.get(), "txtTitle"), title);
        TLGraph *graph = graphOf(w.get());
        const QString pdf = file.startsWith('/') ? file : env.path(file);
        graph->printer()->setOutputFormat(QPrinter::PdfFormat);
        graph->printer()->setOutputFileName(pdf);
        env.ui.printerAnswers.enqueue(true);
        // PrintGraph must succeed exactly when a job name is expected. On failure, the last box's
        // text is shown.
        QVERIFY2(graph->PrintGraph(title) == !named.isEmpty(), qPrintable(env.ui.lastBoxText()));
        if (named.isEmpty()) {
            QCOMPARE(env.ui.boxes.size(), 1);
            QCOMPARE(env.ui.lastBoxText(),
                     "인쇄하지 못했습니다.\r\n'" + pdf +
                         "'에 문서를 끝까지 쓰지 못했습니다.\r\n디스크 공간이 부족합니다.");
            return;
        }
        QVERIFY(env.ui.boxes.isEmpty());
        const QString info = run("pdfinfo", {pdf});
        // The PDF's Title line must equal the job's name exactly. An empty title gives the default
        // name built from gAppName.
        QVERIFY2(info.contains(QRegularExpression("^Title:\\s+" + QRegularExpression::escape(named) + "$",
                                                  QRegularExpression::MultilineOption)),
                 qPrintable(info));
    }
};

QTEST_MAIN(TstFrmTLGraph)
#include "tst_frmtlgraph.moc"
