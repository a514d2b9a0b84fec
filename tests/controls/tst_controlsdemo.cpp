/*
 * Builds a window of four labelled QxText boxes, a bordered QxText and a QxCombo at twip
 * positions, then types into the boxes and checks the format each accept type gives. Each row's
 * box gets its design values through a PropertyBag read by UserControl_ReadProperties before the
 * window is shown, the way a loaded form supplies them. Keys are sent only after the window is
 * active, and the texts are compared once the focus has left the typed boxes. The layout checks
 * and the saved picture come last.
 */
#include "fonts.h"
#include "propertybag.h"
#include "qxcombo.h"
#include "qxtext.h"
#include "shots.h"
#include "testenv.h"
#include "units.h"

#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QtTest>

// A small window of the controls at their design sizes, driven by keys, as a host lays them
// out. Set ONDRIX_SHOT_DIR to keep a picture of it.
class TstControlsDemo : public QObject
{
    Q_OBJECT

private slots:
    void window();
};

void TstControlsDemo::window()
{
    TestEnv env;
    Fonts::installSubstitutions();
    QWidget w;
    w.setWindowTitle(QStringLiteral("입력 컨트롤"));
    w.resize(Units::twipsSize(6600, 3300));
    struct Row
    {
        const char *caption;
        CharacterType kind;
        const char *typed;
    };
    const Row rows[] = {
        {"상 품 명", CharacterType::All, nullptr},
        {"매 입 가", CharacterType::Numbers, "1234567"},
        {"전화번호", CharacterType::Telno, "0212345678"},
        {"시    간", CharacterType::Time, "1425"},
    };
    QList<QxText *> boxes;
    // Rows start 150 twips down and step 450, so each 330-twip-high row leaves a 120-twip gap;
    // after four rows top is 1950, which is where the combo is placed.
    int top = 150;
    for (const Row &row : rows) {
        auto *label = new QLabel(QString::fromUtf8(row.caption), &w);
        label->setGeometry(Units::twipsRect(150, top, 1350, 330));
        auto *box = new QxText(&w);
        box->setObjectName(QStringLiteral("txtData"));
        box->setGeometry(Units::twipsRect(1560, top, 2145, 330));
        // Design values come in through the bag, as a form's load gives them.
        PropertyBag design;
        design.set(QStringLiteral("AcceptType"), static_cast<int>(row.kind));
        // Only the Numbers row gets ShowSeparate, which is why "1234567" reads back as
        // "1,234,567".
        design.set(QStringLiteral("ShowSeparate"), row.kind == CharacterType::Numbers);
        box->UserControl_ReadProperties(design);
        boxes << box;
        top += 450;
    }
    auto *edged = new QxText(&w);
    edged->setObjectName(QStringLiteral("txtEdge"));
    edged->setGeometry(Units::twipsRect(3900, 150, 2145, 330));
    edged->setBorderStyle(0);
    edged->setAppearance(0);
    edged->setEdgeColor(0x00808080u);
    edged->setEdgeFocus(true);
    edged->setEdgeFocusColor(0x00FF8000u);
    edged->setText(QStringLiteral("테두리 선"));
    auto *combo = new QxCombo(&w);
    combo->setObjectName(QStringLiteral("cmbPrinter"));
    combo->setGeometry(Units::twipsRect(1560, top, 2535, 315));
    combo->AddItem(QStringLiteral("라벨 프린터"));
    combo->AddItem(QStringLiteral("사무실 프린터"));
    combo->setListIndex(0);
    w.show();
    w.activateWindow();
    // Keys are only delivered to widgets of an active window, so the test waits for it before any
    // typing.
    QVERIFY(QTest::qWaitForWindowActive(&w));

    // Row 0 accepts All and has no typed text, so its text is set directly instead of typed.
    boxes[0]->setText(QStringLiteral("한글 상품 이름"));
    for (int i = 1; i < boxes.size(); ++i) {
        boxes[i]->txtBox()->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(boxes[i]->txtBox(), QString::fromUtf8(rows[i].typed));
    }
    // Moving the focus to the edged box means no typed box still holds the focus when its text is
    // compared.
    edged->txtBox()->setFocus(Qt::TabFocusReason);
    QCOMPARE(boxes[1]->txtBox()->text(), QStringLiteral("1,234,567"));
    QVERIFY(boxes[1]->txtBox()->alignment() & Qt::AlignRight);
    QCOMPARE(boxes[2]->txtBox()->text(), QStringLiteral("02-1234-5678"));
    QCOMPARE(boxes[3]->txtBox()->text(), QStringLiteral("14:25"));

    // The text fits the box at the design height, and the combo's list is not taller than
    // its own row.
    for (QxText *box : boxes)
        QVERIFY(QFontMetrics(box->txtBox()->font()).height() <= box->txtBox()->height());
    QVERIFY(combo->geometry().bottom() < w.height());
    QVERIFY(!combo->geometry().intersects(boxes.last()->geometry()));

    QVERIFY(saveShot(&w, QStringLiteral("controls.png")));
}

QTEST_MAIN(TstControlsDemo)
#include "tst_controlsdemo.moc"
