/*
 * Tests the SSPanel, SSOption and ChameleonButton widgets by showing them in real windows and
 * checking their state and grabbed pixels. Colours are given as numbers in blue-green-red order,
 * so 0x963703 reads back as red 3, green 55, blue 150, and geometry is given in twips through
 * Units. initTestCase installs the font substitutions before any test builds a widget, and several
 * tests save screenshots with saveShot.
 */
#include "chameleonbutton.h"
#include "fonts.h"
#include "shots.h"
#include "ssoption.h"
#include "sspanel.h"
#include "units.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// Scans the pixels row by row and stops at the first match, for checks where the exact position of
// the drawn text is not known.
template <class Test> bool hasPixel(const QImage &image, Test test)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (test(image.pixelColor(x, y)))
                return true;
    return false;
}

} // namespace

class TstWidgets : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void panelPaintsItsColours_data();
    void panelPaintsItsColours();
    void optionsExcludeEachOther();
    void optionColoursAreNumbers();
    void buttonClicks();
    void buttonPointer_data();
    void buttonPointer();
    void buttonTextColour();
};

void TstWidgets::initTestCase()
{
    Fonts::installSubstitutions();
}

void TstWidgets::panelPaintsItsColours_data()
{
    QTest::addColumn<int>("bevel");
    QTest::addColumn<bool>("lightTopLeft");
    QTest::newRow("raised") << int(SSPanel::BevelRaised) << true;
    QTest::newRow("inset") << int(SSPanel::BevelInset) << false;
}

void TstWidgets::panelPaintsItsColours()
{
    QFETCH(int, bevel);
    QFETCH(bool, lightTopLeft);
    QWidget form;
    form.resize(300, 60);
    SSPanel panel(QStringLiteral("*관리코드"), &form);
    panel.setObjectName(QStringLiteral("pnlAdminCode"));
    panel.setGeometry(Units::twipsRect(210, 390, 1485, 315));
    // 0xB9DCB9 in blue-green-red order is red 185, green 220, blue 185, the colour expected at (3,
    // 3), which lies inside the face past the bevel edge.
    panel.setBackColor(0xB9DCB9);
    panel.setForeColor(0x963703);
    panel.setBevelOuter(bevel);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    if (bevel == SSPanel::BevelRaised)
        saveShot(&panel, QStringLiteral("sspanel.png"));
    const QImage image = panel.grab().toImage();
    QCOMPARE(image.pixelColor(3, 3), QColor(185, 220, 185));
    // The caption in its text colour (blue over the green face; a swapped colour would be red).
    QVERIFY(hasPixel(image,
                     [](const QColor &c) { return c.blue() > c.green() + 20 && c.blue() > c.red() + 40; }));
    // Lightness is compared at opposite corners: a raised bevel is lighter at the top left, and an
    // inset one is darker there.
    const int topLeft = image.pixelColor(0, 0).lightness();
    const int bottomRight = image.pixelColor(image.width() - 1, image.height() - 1).lightness();
    QCOMPARE(topLeft > bottomRight, lightTopLeft);
}

void TstWidgets::optionsExcludeEachOther()
{
    QWidget frame;
    SSOption sheet(QStringLiteral("일반 프린터(잉크젯, 레이저)"), &frame);
    SSOption thermal(QStringLiteral("전용 프린터(TTP-243 / 244 / 245)"), &frame);
    sheet.setGeometry(Units::twipsRect(210, 330, 2565, 285));
    thermal.setGeometry(Units::twipsRect(210, 1200, 3075, 285));
    frame.resize(Units::twipsSize(3345, 1600));
    QSignalSpy toggled(&thermal, &QAbstractButton::toggled);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));

    // Only thermal's toggled signal is counted, so the single signal expected comes from thermal
    // turning on.
    sheet.setValue(true);
    QVERIFY(sheet.Value() && !thermal.Value());
    thermal.setValue(true); // as a click would: the other option goes off, toggled is raised
    QVERIFY(!sheet.Value() && thermal.Value());
    QCOMPARE(toggled.size(), 1);
    // The click lands 6 pixels in from the left edge, at half the height.
    QTest::mouseClick(&sheet, Qt::LeftButton, {}, QPoint(6, sheet.height() / 2));
    QVERIFY(sheet.Value() && !thermal.Value());
    QCOMPARE(sheet.Caption(), QStringLiteral("일반 프린터(잉크젯, 레이저)"));
    saveShot(&frame, QStringLiteral("ssoption.png"));
}

void TstWidgets::optionColoursAreNumbers()
{
    SSOption option(QStringLiteral("판매가"));
    option.setBackColor(0xB9DCB9);
    option.setForeColor(0x963703);
    QCOMPARE(option.BackColor(), quint32(0xB9DCB9));
    QCOMPARE(option.ForeColor(), quint32(0x963703));
    // ForeColor reads back the number as it was set, while the palette holds the converted colour.
    QCOMPARE(option.palette().color(QPalette::WindowText), QColor(3, 55, 150));
}

void TstWidgets::buttonClicks()
{
    QWidget form;
    // The caption keeps its trailing blanks, and "&C" marks C as the access key.
    ChameleonButton close(QStringLiteral("닫기 &C  "), &form);
    close.setObjectName(QStringLiteral("btnClose"));
    close.setGeometry(Units::twipsRect(13920, 120, 1095, 375));
    form.resize(Units::twipsSize(15180, 700));
    QSignalSpy clicked(&close, &QAbstractButton::clicked);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));

    QTest::mouseClick(&close, Qt::LeftButton);
    QCOMPARE(clicked.size(), 1);
    QTest::keyClick(&form, Qt::Key_C, Qt::AltModifier); // the access key of "&C"
    // QTRY_COMPARE waits, since the click from the shortcut can arrive after keyClick returns.
    QTRY_COMPARE(clicked.size(), 2);
    // A disabled button must not raise clicked, so the count stays at 2.
    close.setEnabled(false);
    QTest::mouseClick(&close, Qt::LeftButton);
    QCOMPARE(clicked.size(), 2);
}

void TstWidgets::buttonPointer_data()
{
    QTest::addColumn<int>("pointer");
    QTest::addColumn<int>("shape"); // -1: no cursor of its own
    // Pointer 0 sets no cursor of its own, 11 gives the wait cursor and 99 the pointing hand.
    QTest::newRow("default") << 0 << -1;
    QTest::newRow("hourglass") << 11 << int(Qt::WaitCursor);
    QTest::newRow("own hand") << 99 << int(Qt::PointingHandCursor);
}

void TstWidgets::buttonPointer()
{
    QFETCH(int, pointer);
    QFETCH(int, shape);
    QWidget form;
    ChameleonButton button(QStringLiteral("조회 F5  "), &form);
    button.setMousePointer(pointer);
    QCOMPARE(button.MousePointer(), pointer);
    QCOMPARE(button.testAttribute(Qt::WA_SetCursor), shape >= 0);
    if (shape >= 0)
        QCOMPARE(int(button.cursor().shape()), shape);
}

void TstWidgets::buttonTextColour()
{
    QWidget form;
    ChameleonButton del(QStringLiteral("삭제 F4  "), &form);
    del.setGeometry(Units::twipsRect(300, 300, 1095, 375));
    del.setForeColor(0x0000FF); // red text
    QFont bold = del.font();
    // The bold caption gives more red pixels for the scan below to find.
    bold.setBold(true);
    del.setFont(bold);
    form.resize(del.size() + QSize(40, 40));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QImage image = del.grab().toImage();
    QVERIFY(
        hasPixel(image, [](const QColor &c) { return c.red() > 200 && c.green() < 80 && c.blue() < 80; }));
    // The corner pixel must equal the back colour after conversion from its blue-green-red number.
    QCOMPARE(image.pixelColor(2, 2), Units::bgrColor(del.BackColor()));
    saveShot(&del, QStringLiteral("chameleonbutton.png"));
}

QTEST_MAIN(TstWidgets)
#include "tst_widgets.moc"
