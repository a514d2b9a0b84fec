#include "datetesting.h"
#include "fonts.h"
#include "layoutfit.h"
#include "qxcombo.h"
#include "qxdate.h"
#include "qxdateadv.h"
#include "qxterm.h"
#include "qxtext.h"
#include "units.h"

#include <QtTest>

using LayoutFit::Layout;
using LayoutFit::Size;

// The controls as a host lays them out: in a form layout and in a column, at the window's size
// hint and at its smallest, in the design font and a larger one, and when the font grows on
// a shown window. The boxes and buttons must show whole.
class TstControlLayouts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Fonts::installSubstitutions(); }
    void showsWhole_data();
    void showsWhole();
    void edgeFocusKeepsTheBoxWhole();
    void designSizeWithoutLayout_data();
    void designSizeWithoutLayout();
};

namespace {

QWidget *edgedText()
{
    // Lines in use, a margin, and lines that thicken on focus.
    auto *text = new QxText;
    text->setBorderStyle(0);
    text->setAppearance(0);
    text->setEdgeWidth(2);
    text->setEdgeFocus(true);
    text->setTopMagin(60);
    text->setText(QStringLiteral("테두리 선"));
    return text;
}

const LayoutFit::Controls Controls = {
    {"QxDate", [] { return new QxDate; }},
    {"QxDateAdv", [] { return new QxDateAdv; }},
    {"QxTerm", [] { return new QxTerm; }},
    {"QxText",
     [] {
         auto *text = new QxText;
         text->setText(QStringLiteral("상품명"));
         return text;
     }},
    {"QxText with lines", edgedText},
    {"QxCombo",
     [] {
         auto *combo = new QxCombo;
         combo->setAutoShowItem(false);
         combo->AddItem(QStringLiteral("라벨 프린터"));
         combo->setListIndex(0);
         return combo;
     }},
};

} // namespace

void TstControlLayouts::showsWhole_data()
{
    LayoutFit::addRows(Controls);
}

void TstControlLayouts::showsWhole()
{
    DateTesting::PinnedToday today(QDate(2024, 12, 28));
    LayoutFit::runRow(Controls, QStringLiteral("layout-"));
}

// Focus thickens the lines, and the box between them keeps its line of text.
void TstControlLayouts::edgeFocusKeepsTheBoxWhole()
{
    QWidget *c = edgedText();
    LayoutFit::Host host(Layout::Form, c);
    QVERIFY(host.show(Size::Minimum));
    host.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(host.window.get()));
    auto *text = static_cast<QxText *>(c);
    host.after->setFocus(Qt::TabFocusReason);
    const int unfocused = text->lineWidth();
    text->txtBox()->setFocus(Qt::TabFocusReason);
    QCOMPARE(text->lineWidth(), unfocused + 1);
    const QStringList faults = LayoutFit::faults(c);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

void TstControlLayouts::designSizeWithoutLayout_data()
{
    QTest::addColumn<int>("control");
    QTest::addColumn<QSize>("design"); // twips
    QTest::newRow("QxDate") << 0 << QSize(QxDate::DesignWidth, QxDate::DesignHeight);
    QTest::newRow("QxDateAdv") << 1 << QSize(QxDateAdv::DesignWidth, QxDateAdv::DesignHeight);
    QTest::newRow("QxTerm") << 2 << QSize(QxTerm::DesignWidth, QxTerm::DesignHeight);
    QTest::newRow("QxText") << 3 << QSize(QxText::DesignWidth, QxText::DesignHeight);
}

// Where no layout manages it, a control keeps its design size, whatever its hint says.
void TstControlLayouts::designSizeWithoutLayout()
{
    QFETCH(int, control);
    QFETCH(QSize, design);
    QWidget window;
    QWidget *c = Controls[control].second();
    c->setParent(&window);
    window.resize(400, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(c->size(), Units::twipsSize(design.width(), design.height()));
}

QTEST_MAIN(TstControlLayouts)
#include "tst_controllayouts.moc"
