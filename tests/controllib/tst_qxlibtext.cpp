// The library's text box beside the program's one, driven by the same keys: where the two
// generations differ, and that the rules they share stay sound in the older one. Then the
// library's combo with its hidden code list.
#include "controlbeep.h"
#include "fonts.h"
#include "modaldriving.h"
#include "qxcontrols/qxcombo.h"
#include "qxcontrols/qxtext.h"
#include "qxtext.h"
#include "testenv.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QSignalSpy>
#include <limits>
#include <QTest>
#include <QVBoxLayout>

using LibText = QxControls::QxText;
using ProgText = ::QxText;

namespace {

// A window with the library's box and the program's box between two plain boxes, so the focus
// can come and go.
struct Pair
{
    QWidget window;
    QLineEdit *before;
    LibText *lib;
    ProgText *prog;
    QLineEdit *after;

    Pair()
    {
        Fonts::installSubstitutions();
        auto *layout = new QVBoxLayout(&window);
        before = new QLineEdit(&window);
        lib = new LibText(&window);
        prog = new ProgText(&window);
        after = new QLineEdit(&window);
        for (QWidget *w : {static_cast<QWidget *>(before), static_cast<QWidget *>(lib),
                           static_cast<QWidget *>(prog), static_cast<QWidget *>(after)})
            layout->addWidget(w);
        window.resize(300, 200);
        window.show();
        activate();
    }
    bool activate()
    {
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }
    // Both boxes get the same settings.
    void set(const char *property, const QVariant &value)
    {
        QVERIFY(lib->setProperty(property, value));
        QVERIFY(prog->setProperty(property, value));
    }
    void setKind(int kind)
    {
        lib->setAcceptType(static_cast<QxControls::CharacterType>(kind));
        prog->setAcceptType(kind);
    }
};

void enter(QLineEdit *box)
{
    box->setFocus(Qt::TabFocusReason);
}
// The release of Tab goes to where the focus went, as it does with a real keyboard.
void leave(QLineEdit *box)
{
    QTest::keyPress(box, Qt::Key_Tab);
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Tab);
}

void type(QLineEdit *box, const QString &keys)
{
    enter(box);
    box->end(false);
    QTest::keyClicks(box, keys);
}

} // namespace

class TstQxLibText : public QObject
{
    Q_OBJECT

private slots:
    void init() { ControlBeep::resetCount(); }

    void keyFilterAndCase_data();
    void keyFilterAndCase();
    void changeTwicePerRewrite_data();
    void changeTwicePerRewrite();
    void signs_data();
    void signs();
    void leaving_data();
    void leaving();
    void hugeTexts();
    void pasteOneNumberOrNothing_data();
    void pasteOneNumberOrNothing();
    void extremeDecPlaceAndTopMagin();
    void decimalsAsTheProgram();
    void bagWithoutEdgeKeys();
    void noBorderLines_data();
    void noBorderLines();
    void comboCodeList();
    void comboValueFromTextOnly();
    void comboBag();
    void form();
};

void TstQxLibText::keyFilterAndCase_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("convert");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("lib");
    QTest::addColumn<int>("libBeeps");
    QTest::addColumn<QString>("prog");
    QTest::addColumn<int>("progBeeps");
    QTest::newRow("All converts") << 0 << 1 << "ab1"
                                  << "AB1" << 0 << "AB1" << 0;
    QTest::newRow("Numbers: digits and minus, no case") << 1 << 1 << "1a-2"
                                                        << "1-2" << 1 << "1-2" << 1;
    QTest::newRow("Letters converts") << 2 << 2 << "AB1c"
                                      << "abc" << 1 << "abc" << 1;
    QTest::newRow("Telno: digits, no minus") << 3 << 1 << "02a-"
                                             << "02" << 2 << "02" << 2;
    // The library has no kinds 4 and 5: they filter nothing and convert, as All does.
    QTest::newRow("4 is no time kind") << 4 << 1 << "9a:"
                                       << "9A:" << 0 << "9" << 2;
    QTest::newRow("5 is no number kind") << 5 << 2 << "1B"
                                         << "1b" << 0 << "1" << 1;
    QTest::newRow("outside every kind") << 9 << 1 << "x1"
                                        << "X1" << 0 << "X1" << 0;
}

void TstQxLibText::keyFilterAndCase()
{
    QFETCH(int, kind);
    QFETCH(int, convert);
    QFETCH(QString, typed);
    TestEnv env;
    Pair p;
    p.setKind(kind);
    p.lib->setConvertCase(static_cast<QxControls::CaseType>(convert));
    p.prog->setConvertCase(convert);
    type(p.lib->txtBox(), typed);
    QTEST(p.lib->txtBox()->text(), "lib");
    QTEST(ControlBeep::count(), "libBeeps");
    ControlBeep::resetCount();
    type(p.prog->txtBox(), typed);
    QTEST(p.prog->txtBox()->text(), "prog");
    QTEST(ControlBeep::count(), "progBeeps");
}

void TstQxLibText::changeTwicePerRewrite_data()
{
    QTest::addColumn<int>("decPlace");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("libChanges");
    QTest::addColumn<int>("progChanges");
    // Only the fourth digit makes the box rewrite the text (1,234).
    QTest::newRow("grouping") << 0 << "1234"
                              << "1,234" << 5 << 4;
    QTest::newRow("decimals added") << 2 << "1"
                                    << "1.00" << 2 << 1;
    // From the fourth digit on, every digit regroups the number.
    QTest::newRow("20 digits") << 0 << "12345678901234567890"
                               << "12,345,678,901,234,567,890" << 37 << 20;
}

// The older box handles its own rewrite as a change: the host hears Change twice, and never
// sees the text before it was grouped.
void TstQxLibText::changeTwicePerRewrite()
{
    QFETCH(int, decPlace);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    TestEnv env;
    Pair p;
    p.setKind(1);
    p.set("ShowSeparate", true);
    p.set("DecPlace", decPlace);
    QStringList seen;
    connect(p.lib, &LibText::Change, p.lib, [&] { seen << p.lib->txtBox()->text(); });
    QSignalSpy progChanges(p.prog, &ProgText::Change);
    type(p.lib->txtBox(), typed);
    type(p.prog->txtBox(), typed);
    QCOMPARE(p.lib->txtBox()->text(), shown);
    QCOMPARE(p.prog->txtBox()->text(), shown);
    QTEST(int(seen.size()), "libChanges");
    QTEST(int(progChanges.size()), "progChanges");
    QCOMPARE(seen.last(), shown);
    QCOMPARE(seen.at(seen.size() - 2), shown); // the inner Change already has the grouped text
    QVERIFY(p.lib->bChanged());
    // The caret stays where the typing goes on.
    QCOMPARE(p.lib->txtBox()->cursorPosition(), p.prog->txtBox()->cursorPosition());

    // A host write that the box regroups reaches the host twice as well.
    seen.clear();
    p.lib->setText(QStringLiteral("9876543"));
    QCOMPARE(p.lib->Text(), decPlace ? QStringLiteral("9876543.00") : QStringLiteral("9876543"));
    QCOMPARE(seen.size(), 2);
}

void TstQxLibText::signs_data()
{
    QTest::addColumn<int>("decPlace");
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("lib");
    QTest::addColumn<QString>("prog");
    QTest::newRow("lone minus") << 0 << "" << -1 << "-"
                                << "-"
                                << "-";
    QTest::newRow("minus zero") << 0 << "" << -1 << "-0"
                                << "0"
                                << "-0";
    QTest::newRow("minus zero, decimals") << 2 << "" << -1 << "-0"
                                          << "0.00"
                                          << "-0.00";
    QTest::newRow("minus then digits") << 0 << "" << -1 << "-1234"
                                       << "-1,234"
                                       << "-1,234";
    // A sign behind the number still reads as a number, which the format puts in front.
    QTest::newRow("minus behind") << 0 << "1,234" << -1 << "-"
                                  << "-1,234"
                                  << "-1,234";
    // A sign inside it makes no number: the older box leaves it where it was typed.
    QTest::newRow("minus inside") << 0 << "1,234" << 2 << "-"
                                  << "1,-234"
                                  << "-1,234";
}

void TstQxLibText::signs()
{
    QFETCH(int, decPlace);
    QFETCH(QString, start);
    QFETCH(int, caret);
    QFETCH(QString, typed);
    TestEnv env;
    Pair p;
    p.setKind(1);
    p.set("ShowSeparate", true);
    p.set("DecPlace", decPlace);
    for (QLineEdit *box : {p.lib->txtBox(), p.prog->txtBox()}) {
        enter(box);
        box->setText(start);
        box->setCursorPosition(caret < 0 ? int(start.size()) : caret);
        QTest::keyClicks(box, typed);
    }
    QTEST(p.lib->txtBox()->text(), "lib");
    QTEST(p.prog->txtBox()->text(), "prog");
}

void TstQxLibText::leaving_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("grouped");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("lib");
    QTest::addColumn<QString>("libMessage"); // the lengths the message names, "" for none
    QTest::addColumn<QString>("prog");
    QTest::addColumn<QString>("progMessage");
    QTest::newRow("blanks both sides") << 0 << false << 0 << "  ab  "
                                       << "ab"
                                       << ""
                                       << "  ab"
                                       << "";
    QTest::newRow("empty number") << 1 << false << 0 << "   "
                                  << "0"
                                  << ""
                                  << "0"
                                  << "";
    QTest::newRow("lone minus") << 1 << false << 0 << "-"
                                << "-"
                                << ""
                                << "0"
                                << "";
    QTest::newRow("zero with decimals") << 1 << false << 0 << "0.00"
                                        << "0.00"
                                        << ""
                                        << "0"
                                        << "";
    // The limit counts the digits, not the separators the box puts in.
    QTest::newRow("grouped number that fits") << 1 << true << 7 << "1234567"
                                              << "1,234,567"
                                              << ""
                                              << "1,234,567"
                                              << "";
    QTest::newRow("grouped number too long") << 1 << true << 7 << "12345678"
                                             << "1,234,567"
                                             << "8/7"
                                             << "12,345,678"
                                             << "";
    // The program keeps a leading blank, which the limit then counts.
    QTest::newRow("telephone") << 3 << false << 10 << " 0212345678 "
                               << "02-1234-5678"
                               << ""
                               << "02-123-4567"
                               << "11/10";
    QTest::newRow("telephone too long") << 3 << false << 9 << "0212345678"
                                        << "02-123-4567"
                                        << "10/9"
                                        << "02-123-4567"
                                        << "10/9";
    QTest::newRow("4 is no time") << 4 << false << 0 << "9"
                                  << "9"
                                  << ""
                                  << "09:00"
                                  << "";
    QTest::newRow("Hangul bytes") << 0 << false << 10 << "가나다라마바"
                                  << "가나다라마"
                                  << "12/10"
                                  << "가나다라마"
                                  << "12/10";
}

namespace {

QString messageLengths(const TestUiSeam &ui)
{
    if (ui.boxes.isEmpty())
        return QString();
    const MessageRequest &box = ui.boxes.last().request;
    if (box.title != QStringLiteral("입력길이 초과"))
        return QStringLiteral("other box");
    const QRegularExpression lengths(QStringLiteral("길이는 (\\d+) 이며, 최대입력 길이는 (\\d+) 입니다"));
    const QRegularExpressionMatch m = lengths.match(box.text);
    return m.hasMatch() ? m.captured(1) + QLatin1Char('/') + m.captured(2) : QStringLiteral("no lengths");
}

} // namespace

void TstQxLibText::leaving()
{
    QFETCH(int, kind);
    QFETCH(bool, grouped);
    QFETCH(int, maxLength);
    QFETCH(QString, written);
    TestEnv env;
    Pair p;
    p.setKind(kind);
    p.set("ShowSeparate", grouped);
    p.set("MaxLength", maxLength);

    p.lib->setText(written);
    enter(p.lib->txtBox());
    leave(p.lib->txtBox());
    QTEST(p.lib->txtBox()->text(), "lib");
    QTEST(messageLengths(env.ui), "libMessage");
    QVERIFY(p.activate());

    env.ui.clear();
    p.prog->setText(written);
    enter(p.prog->txtBox());
    leave(p.prog->txtBox());
    QTEST(p.prog->txtBox()->text(), "prog");
    QTEST(messageLengths(env.ui), "progMessage");
    QVERIFY(p.activate());

    // Leaving once more changes nothing.
    env.ui.clear();
    const QString once = p.lib->txtBox()->text();
    enter(p.lib->txtBox());
    leave(p.lib->txtBox());
    QCOMPARE(p.lib->txtBox()->text(), once);
    QVERIFY(env.ui.boxes.isEmpty());
}

// A 10 MB paste and a 10 MB host write into a grouped number neither hang nor loop: the box
// refuses what it cannot hold, and the change handling of a rewrite runs once more, not on.
void TstQxLibText::hugeTexts()
{
    TestEnv env;
    Pair p;
    p.setKind(1);
    p.set("ShowSeparate", true);
    QLineEdit *box = p.lib->txtBox();
    const QString digits(10 * 1024 * 1024, QLatin1Char('7'));
    QApplication::clipboard()->setText(digits);
    enter(box);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box->text(), QString());
    QCOMPARE(ControlBeep::count(), 1);

    // With a limit it is refused whole as well.
    p.lib->setMaxLength(20);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box->text(), QString());
    QCOMPARE(ControlBeep::count(), 2);

    QSignalSpy changes(p.lib, &LibText::Change);
    p.lib->setText(digits);
    QVERIFY(box->text().size() <= box->maxLength());
    // What the box can hold, still a well-grouped number.
    static const QRegularExpression grouped(QStringLiteral("^\\d{1,3}(,\\d{3})+$"));
    QVERIFY(grouped.match(box->text()).hasMatch());
    QVERIFY(changes.size() >= 1 && changes.size() <= 4);
}

void TstQxLibText::pasteOneNumberOrNothing_data()
{
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("clip");
    QTest::addColumn<QString>("expected"); // "" when refused
    QTest::newRow("price") << 0 << "1,950"
                           << "1,950";
    QTest::newRow("price with its unit") << 0 << "₩2,100원"
                                         << "2,100";
    QTest::newRow("negative") << 0 << "-300"
                              << "-300";
    QTest::newRow("price range") << 0 << "1,950-2,100"
                                 << "";
    QTest::newRow("range without separators") << 0 << "1950-2100"
                                              << "";
    QTest::newRow("telephone number") << 0 << "010-1234-5678"
                                      << "";
    QTest::newRow("minus inside") << 0 << "12-34"
                                  << "";
    QTest::newRow("minus behind") << 0 << "5-"
                                  << "";
    QTest::newRow("two minus signs") << 0 << "--5"
                                     << "";
    QTest::newRow("comma") << 0 << ","
                           << "";
    QTest::newRow("commas") << 0 << ",,,"
                            << "";
    QTest::newRow("blanks") << 0 << "   "
                            << "";
    QTest::newRow("twenty digits over twelve") << 12 << "12345678901234567890"
                                               << "";
}

// Both boxes take a pasted number whole, or refuse the paste with one beep and keep their text.
void TstQxLibText::pasteOneNumberOrNothing()
{
    QFETCH(int, maxLength);
    QFETCH(QString, clip);
    QFETCH(QString, expected);
    TestEnv env;
    Pair p;
    p.setKind(1);
    p.set("ShowSeparate", true);
    p.set("MaxLength", maxLength);
    p.set("Text", QStringLiteral("0"));
    QApplication::clipboard()->setText(clip);
    for (QLineEdit *box : {p.lib->txtBox(), p.prog->txtBox()}) {
        ControlBeep::resetCount();
        enter(box);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box->text(), expected.isEmpty() ? QStringLiteral("0") : expected);
        QCOMPARE(ControlBeep::count(), expected.isEmpty() ? 1 : 0);
    }
}

// The largest Long for the decimals and the margin: both boxes bound them to what they show, so
// the first key builds no two billion decimals and no layout makes a control of 16 million pixels.
void TstQxLibText::extremeDecPlaceAndTopMagin()
{
    TestEnv env;
    Pair p;
    p.setKind(1);
    p.set("ShowSeparate", true);
    p.set("DecPlace", std::numeric_limits<int>::max());
    p.set("TopMagin", std::numeric_limits<int>::max());
    const int screenHeight = p.window.screen()->availableGeometry().height();
    for (QWidget *control : {static_cast<QWidget *>(p.lib), static_cast<QWidget *>(p.prog)}) {
        QLineEdit *box = control == p.lib ? p.lib->txtBox() : p.prog->txtBox();
        QCOMPARE(control->property("DecPlace").toInt(), ProgText::MaxDecPlace);
        QCOMPARE(control->property("TopMagin").toInt(), std::numeric_limits<int>::max());
        QCOMPARE(control->sizeHint().height(), box->sizeHint().height());
        QVERIFY(control->height() < screenHeight);
        control->setProperty("Text", QStringLiteral("0"));
        enter(box);
        QTest::keyClick(box, Qt::Key_1);
        QCOMPARE(box->text(), QStringLiteral("1.") + QString(ProgText::MaxDecPlace, QLatin1Char('0')));
        leave(box);
    }
    QVERIFY(p.window.grab().height() < screenHeight);
    QCOMPARE(ControlBeep::count(), 0);
}

// The older box counts and pastes a number with decimals as the program's box does; leaving
// it, the older box holds numbers to the limit as well, and cuts them by typed digits.
void TstQxLibText::decimalsAsTheProgram()
{
    TestEnv env;
    Pair p;
    p.setKind(1);
    p.set("ShowSeparate", true);
    p.set("DecPlace", 2);
    p.set("MaxLength", 5);
    QApplication::clipboard()->setText(QStringLiteral(".5"));
    for (QLineEdit *box : {p.lib->txtBox(), p.prog->txtBox()}) {
        ControlBeep::resetCount();
        type(box, QStringLiteral("1234"));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box->text(), QStringLiteral("1,234.50"));
        QTest::keyClick(box, Qt::Key_9); // a sixth typed digit
        QCOMPARE(box->text(), QStringLiteral("1,234.50"));
        QCOMPARE(ControlBeep::count(), 1);
        leave(box);
        QVERIFY(p.activate());
    }
    QVERIFY(env.ui.boxes.isEmpty());

    p.lib->setText(QStringLiteral("123456.78"));
    enter(p.lib->txtBox());
    leave(p.lib->txtBox());
    QCOMPARE(messageLengths(env.ui), QStringLiteral("8/5"));
    QCOMPARE(p.lib->txtBox()->text(), QStringLiteral("12,345.00"));
}

void TstQxLibText::bagWithoutEdgeKeys()
{
    TestEnv env;
    Pair p;
    LibText *t = p.lib;
    t->setEnabled(false);
    QCOMPARE(t->txtBox()->palette().color(QPalette::Base), QColor(0xE0, 0xE0, 0xE0));
    t->setForeColor(QColor(0x12, 0x34, 0x56));
    t->setConvertCase(QxControls::CaseType::UpperCase);
    t->setAcceptType(QxControls::CharacterType::Numbers);
    t->setShowSeparate(true);
    t->setText(QStringLiteral("1234"));
    t->setMaxLength(9);
    t->setLocked(true);
    t->setBackColor(QColor(0xE0, 0xFF, 0xFF));
    t->setIMEMode(3);
    t->setDecPlace(1);
    t->setPasswordChar(QStringLiteral("*"));
    t->setAutoTab(false);
    t->setAppearance(0);
    QFont f(QStringLiteral("NanumGothic"));
    f.setPointSizeF(14);
    t->setFont(f);
    t->setFocusEffect(true);
    t->setFocusEffectParam(0x00C0FFC0u);
    t->setBorderStyle(0);
    t->setTopMagin(45);

    QxControls::PropertyBag bag;
    t->UserControl_WriteProperties(bag);
    // bChanged is saved as well: a host write changed the text.
    const QStringList keys = {"Enabled",      "ForeColor",        "Text",        "ConvertCase",
                              "AcceptType",   "ShowSeparate",     "MaxLength",   "Locked",
                              "BackColor",    "bChanged",         "IMEMode",     "DecPlace",
                              "PasswordChar", "AutoTab",          "Appearance",  "Font",
                              "FocusEffect",  "FocusEffectParam", "BorderStyle", "TopMagin"};
    QCOMPARE(bag.keys(), keys);

    // A bag of the program's box carries the edge keys too; the library reads past them.
    bag.set(QStringLiteral("EdgeWidth"), 3);
    bag.set(QStringLiteral("EdgeFocus"), true);
    LibText back(&p.window);
    back.UserControl_ReadProperties(bag);
    QVERIFY(!back.isEnabled());
    QCOMPARE(back.ForeColor(), t->ForeColor());
    QCOMPARE(back.Text(), QStringLiteral("1234.0"));
    QCOMPARE(back.ConvertCase(), QxControls::CaseType::UpperCase);
    QCOMPARE(back.AcceptType(), QxControls::CharacterType::Numbers);
    QVERIFY(back.ShowSeparate());
    QCOMPARE(back.MaxLength(), 9);
    QVERIFY(back.Locked());
    QCOMPARE(back.BackColor(), t->BackColor());
    QCOMPARE(back.IMEMode(), 3);
    QCOMPARE(back.DecPlace(), 1);
    QCOMPARE(back.PasswordChar(), QStringLiteral("*"));
    QVERIFY(!back.AutoTab());
    QCOMPARE(back.Appearance(), 0);
    QCOMPARE(back.Font().pointSizeF(), 14.0);
    QVERIFY(back.FocusEffect());
    QCOMPARE(back.FocusEffectParam(), 0x00C0FFC0u);
    QCOMPARE(back.BorderStyle(), 0);
    QCOMPARE(back.TopMagin(), 45);
    QxControls::PropertyBag again;
    back.UserControl_WriteProperties(again);
    QCOMPARE(again.keys(), keys);
    QCOMPARE(back.txtBox()->x(), 0); // still no lines after the program's edge keys
}

void TstQxLibText::noBorderLines_data()
{
    QTest::addColumn<int>("borderStyle");
    QTest::addColumn<int>("topMagin"); // twips
    QTest::addColumn<QRect>("lib");
    QTest::addColumn<QRect>("prog");
    // Where the program's box leaves room for its 1-pixel lines, the library's box has none.
    QTest::newRow("flat, no inset") << 0 << 0 << QRect(0, 0, 120, 30) << QRect(1, 1, 118, 28);
    QTest::newRow("flat, inset") << 0 << 60 << QRect(0, 4, 120, 22) << QRect(1, 5, 118, 20);
    QTest::newRow("framed, inset") << 1 << 60 << QRect(0, 4, 120, 22) << QRect(0, 4, 120, 22);
    QTest::newRow("inset too tall") << 0 << 300 << QRect(0, 0, 120, 30) << QRect(1, 0, 118, 30);
    // Any Long a host writes: the box stays inside the control.
    QTest::newRow("most negative inset")
        << 0 << std::numeric_limits<int>::min() << QRect(0, 0, 120, 30) << QRect(1, 0, 118, 30);
    QTest::newRow("largest inset") << 0 << std::numeric_limits<int>::max() << QRect(0, 0, 120, 30)
                                   << QRect(1, 0, 118, 30);
}

void TstQxLibText::noBorderLines()
{
    QFETCH(int, borderStyle);
    QFETCH(int, topMagin);
    TestEnv env;
    QWidget window;
    auto *lib = new LibText(&window);
    auto *prog = new ProgText(&window);
    for (QWidget *w : {static_cast<QWidget *>(lib), static_cast<QWidget *>(prog)}) {
        w->setProperty("Appearance", 0);
        w->setProperty("BorderStyle", borderStyle);
        w->setProperty("TopMagin", topMagin);
        w->resize(120, 30);
    }
    prog->move(0, 40);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QLineEdit *box = lib->txtBox();
    QTEST(QRect(box->mapTo(lib, QPoint(0, 0)), box->size()), "lib");
    QTEST(prog->txtBox()->geometry(), "prog");
    QCOMPARE(prog->lineWidth(), borderStyle == 0 ? 1 : 0);

    // Nothing on the control's own face but white: no line drawn in another colour.
    lib->findChild<ProgText *>()->setProperty("EdgeColor", 0x000000FFu);
    box->hide();
    const QImage face = lib->grab().toImage();
    QCOMPARE(face.pixelColor(0, 0), QColor(Qt::white));
    QCOMPARE(face.pixelColor(face.width() - 1, face.height() / 2), QColor(Qt::white));
}

void TstQxLibText::comboCodeList()
{
    TestEnv env;
    QWidget window;
    auto *combo = new QxControls::QxCombo(&window);
    combo->setAutoShowItem(false);
    combo->setAutoTab(false);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QComboBox *codes = combo->cmbExtItem();
    QVERIFY(codes);
    QCOMPARE(codes->objectName(), QStringLiteral("cmbExtItem"));
    QCOMPARE(combo->findChild<QComboBox *>(QStringLiteral("cmbExtItem")), codes);
    QVERIFY(!codes->isVisible());
    QCOMPARE(combo->Text2(), QStringLiteral("Combo2"));

    const auto pairs = [combo, codes] {
        QStringList out;
        QComboBox *texts = combo->cmbMain();
        if (texts->count() != codes->count())
            return QStringList{QStringLiteral("out of step")};
        for (int i = 0; i < texts->count(); ++i)
            out << texts->itemText(i) + QLatin1Char('=') + codes->itemText(i);
        return out;
    };
    QVERIFY(combo->AddItem(QStringLiteral("사과"), QVariant(), QStringLiteral("A1")));
    QVERIFY(combo->AddItem(QStringLiteral("배"), QVariant(), QStringLiteral("b2")));
    QVERIFY(combo->AddItem(QStringLiteral("감"), 0, QStringLiteral("K0")));
    QVERIFY(combo->AddItem(QStringLiteral("또 배"), QVariant(), QStringLiteral("b2")));
    QVERIFY(!combo->AddItem(QStringLiteral("refused"), 9, QStringLiteral("X")));
    QVERIFY(!combo->AddItem(QStringLiteral("99999999999"), QVariant(), QStringLiteral("X")));
    QCOMPARE(pairs(), (QStringList{"감=K0", "사과=A1", "배=b2", "또 배=b2"}));
    QCOMPARE(combo->Text2(), QStringLiteral("Combo2")); // adding selects nothing

    // The user picks by key: the code list follows.
    combo->cmbMain()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(combo->cmbMain(), Qt::Key_Down);
    QCOMPARE(combo->ListIndex(), 0);
    QCOMPARE(combo->Text2(), QStringLiteral("K0"));
    QCOMPARE(codes->currentIndex(), 0);

    QCOMPARE(combo->FindCODE(QStringLiteral("b2")), 2); // the first of two
    QCOMPARE(combo->FindCODE(QStringLiteral("B2")), -1);
    QSignalSpy clicks(combo, &QxControls::QxCombo::Click);
    QCOMPARE(combo->FindCODE(QStringLiteral("A1"), true), 1);
    QCOMPARE(clicks.size(), 1);
    QCOMPARE(combo->Text(), QStringLiteral("사과"));
    QCOMPARE(combo->Text2(), QStringLiteral("A1"));
    QCOMPARE(combo->FindCODE(QStringLiteral("zz"), true), -1);
    QCOMPARE(clicks.size(), 1);

    // A code rewritten in place, then an insert in front of the selection: both lists move.
    QVERIFY(combo->setList2(1, QStringLiteral("A9")));
    QCOMPARE(combo->List(1).toString(), QStringLiteral("사과"));
    QVERIFY(combo->AddItem(QStringLiteral("귤"), 0, QStringLiteral("G")));
    QCOMPARE(pairs(), (QStringList{"귤=G", "감=K0", "사과=A9", "배=b2", "또 배=b2"}));
    QCOMPARE(combo->ListIndex(), 2);
    QCOMPARE(codes->currentIndex(), 2);
    QCOMPARE(combo->FindCODE(QStringLiteral("A9")), 2);

    combo->setListIndex(-1);
    QCOMPARE(combo->Text2(), QString());
    QCOMPARE(codes->currentIndex(), -1);
    combo->setText2(QStringLiteral("anything"));
    QCOMPARE(codes->currentText(), QStringLiteral("anything"));
    QCOMPARE(codes->count(), 5); // the text adds no item

    combo->Clear();
    QCOMPARE(combo->cmbMain()->count(), 0);
    QCOMPARE(codes->count(), 0);
    QCOMPARE(combo->Text2(), QString());
    QCOMPARE(combo->FindCODE(QStringLiteral("G")), -1);
    QVERIFY(!codes->isVisible());
}

// In the library a numeric text is the item's value; the code is only a code.
void TstQxLibText::comboValueFromTextOnly()
{
    TestEnv env;
    QxControls::QxCombo combo;
    QVERIFY(combo.AddItem(QStringLiteral("사과"), QVariant(), QStringLiteral("10")));
    QVERIFY(combo.AddItem(QStringLiteral("12"), QVariant(), QStringLiteral("A")));
    QCOMPARE(combo.ItemData(0).toInt(), 0);
    QCOMPARE(combo.ItemData(1).toInt(), 12);
    QCOMPARE(combo.FindItemData(12), 1);
    QCOMPARE(combo.FindItemData(10), -1);
}

// The combo saves its own Enabled and Font against the host's, not against its wrapper's.
void TstQxLibText::comboBag()
{
    TestEnv env;
    QWidget host;
    auto *combo = new QxControls::QxCombo(&host);
    combo->setEnabled(false);
    QFont f = host.font();
    f.setPointSizeF(15);
    combo->setFont(f);
    QxControls::PropertyBag bag;
    combo->UserControl_WriteProperties(bag);
    QVERIFY(bag.contains(QStringLiteral("Enabled")));
    QVERIFY(bag.contains(QStringLiteral("Font")));
    auto *back = new QxControls::QxCombo(&host);
    back->UserControl_ReadProperties(bag);
    QVERIFY(!back->isEnabled());
    QCOMPARE(back->Font().pointSizeF(), 15.0);
    QCOMPARE(back->cmbMain()->font().pointSizeF(), 15.0);
}

// A form with a few of the library's boxes and its combo, as a host lays them out.
void TstQxLibText::form()
{
    TestEnv env;
    Fonts::installSubstitutions();
    QWidget w;
    w.setWindowTitle(QStringLiteral("QxControls"));
    // Placed as a form designer places them: each at its spot, in its design size.
    int top = 8;
    const auto row = [&](const QString &label, QWidget *control) {
        auto *l = new QLabel(label, &w);
        l->setGeometry(8, top, 100, control->height());
        control->setGeometry(112, top, 180, control->height());
        top += control->height() + 8;
    };
    // The number box gets its design values as a form's load gives them, which right-aligns it.
    auto *amount = new LibText(&w);
    QxControls::PropertyBag design;
    design.set(QStringLiteral("Text"), QStringLiteral("1234567"));
    design.set(QStringLiteral("AcceptType"), 1);
    design.set(QStringLiteral("ShowSeparate"), true);
    amount->UserControl_ReadProperties(design);
    auto *phone = new LibText(&w);
    phone->setAcceptType(QxControls::CharacterType::Telno);
    auto *name = new LibText(&w);
    name->setTopMagin(45);
    name->setBorderStyle(0);
    name->setText(QStringLiteral("한글 상품명"));
    auto *combo = new QxControls::QxCombo(&w);
    combo->AddItem(QStringLiteral("라벨 프린터"), QVariant(), QStringLiteral("P1"));
    combo->AddItem(QStringLiteral("레이저 프린터"), QVariant(), QStringLiteral("P2"));
    combo->setListIndex(1);
    row(QStringLiteral("금액"), amount);
    row(QStringLiteral("전화번호"), phone);
    row(QStringLiteral("상품명 (여백)"), name);
    row(QStringLiteral("프린터"), combo);
    w.resize(300, top);
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    phone->txtBox()->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(phone->txtBox(), QStringLiteral("0212345678"));
    leave(phone->txtBox());
    QCOMPARE(phone->Text(), QStringLiteral("02-1234-5678"));
    QCOMPARE(amount->txtBox()->text(), QStringLiteral("1,234,567"));
    QVERIFY(amount->txtBox()->alignment() & Qt::AlignRight);

    for (LibText *box : {amount, phone, name}) {
        QVERIFY(QFontMetrics(box->txtBox()->font()).height() <= box->txtBox()->height());
        QVERIFY(!box->geometry().intersects(combo->geometry()));
    }
    QCOMPARE(name->txtBox()->y(), 3);
    DateTesting::shoot(&w, QStringLiteral("issue19b-form.png"));
}

QTEST_MAIN(TstQxLibText)
#include "tst_qxlibtext.moc"
