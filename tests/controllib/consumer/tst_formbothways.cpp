// Forms built both ways a host builds them: compiled by uic against the installed headers, and
// loaded at run time by QUiLoader through the installed plugin (QT_PLUGIN_PATH). Every control
// must show the same in both: in a form written by hand, and in one as Designer saves it (its
// properties in declaration order, data strings not to be translated).
#include "modaldriving.h"
#include "shownstate.h"
#include "ui_designerform.h"
#include "ui_hostform.h"

#include <QComboBox>
#include <QFile>
#include <QFontInfo>
#include <QLineEdit>
#include <QTest>
#include <QUiLoader>

// Four forms are built once in initTestCase and shared by every test: the hand-written host form
// compiled and loaded, and the Designer-saved form compiled and loaded. Tests look up one control
// by name in each form of a pair and compare the two. Only retranslateKeepsWhatWasTyped types into
// a form, and it is the last slot declared, so QtTest runs it after every other test.
class TstFormBothWays : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void controlsShowTheSame_data();
    void controlsShowTheSame();
    void fontIsTheBoxs_data();
    void fontIsTheBoxs();
    void rangeKeepsItsEnabled_data();
    void rangeKeepsItsEnabled();
    void extremeMarginKeepsTheBoxInside();
    void bChangedIsNeverWritten();
    void designedShowTheSame_data();
    void designedShowTheSame();
    void designedTexts_data();
    void designedTexts();
    void qtEnabled_data();
    void qtEnabled();
    void designedFonts_data();
    void designedFonts();
    void retranslateKeepsWhatWasTyped();

private:
    // Both lookups return null if the form was never built or has no child of that name, so
    // callers QVERIFY the result before using it.
    QWidget *control(bool loaded, const char *name) const;
    QWidget *designed(bool loaded, const QString &name) const;

    std::unique_ptr<QWidget> m_compiled;
    std::unique_ptr<QWidget> m_loaded;
    // Kept as a member, unlike the host form's Ui, because retranslateKeepsWhatWasTyped reaches
    // controls through it and calls its retranslateUi.
    Ui::DesignerForm m_designedUi;
    std::unique_ptr<QWidget> m_designedCompiled;
    std::unique_ptr<QWidget> m_designedLoaded;
};

namespace {

// Object names of the host form's controls; each one becomes a row of controlsShowTheSame.
const char *const Controls[] = {"txtMono", "txtPlain", "txtMargin", "txtFlag", "cmbMono",
                                "datOff",  "dateSans", "advPlain",  "termOff", "termPlain"};
// The controls of designerform.ui.
const char *const Designed[] = {"txtAmount", "txtName", "txtTel",  "cmbKind", "datFrom",
                                "dateTo",    "advDay",  "termOff", "termKept"};

// Returns null when the file cannot be opened or QUiLoader fails; initTestCase turns that into a
// failed QVERIFY.
std::unique_ptr<QWidget> load(const char *path)
{
    QUiLoader loader;
    QFile file(QLatin1String{path});
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    return std::unique_ptr<QWidget>(loader.load(&file));
}

} // namespace

void TstFormBothWays::initTestCase()
{
    m_compiled = std::make_unique<QWidget>();
    Ui::HostForm ui;
    ui.setupUi(m_compiled.get());

    m_loaded = load(HOSTFORM_UI);
    QVERIFY(m_loaded);
    m_designedCompiled = std::make_unique<QWidget>();
    m_designedUi.setupUi(m_designedCompiled.get());
    m_designedLoaded = load(DESIGNERFORM_UI);
    QVERIFY(m_designedLoaded);

    // All four forms are shown and exposed before any comparison, so positions, sizes and the
    // fonts actually drawn are those of shown widgets.
    for (QWidget *form :
         {m_compiled.get(), m_loaded.get(), m_designedCompiled.get(), m_designedLoaded.get()}) {
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
    }
    // Each form's screenshot is saved so that a failed comparison can be inspected by eye.
    DateTesting::shoot(m_compiled.get(), QStringLiteral("hostform-uic.png"));
    DateTesting::shoot(m_loaded.get(), QStringLiteral("hostform-quiloader.png"));
    DateTesting::shoot(m_designedCompiled.get(), QStringLiteral("designerform-uic.png"));
    DateTesting::shoot(m_designedLoaded.get(), QStringLiteral("designerform-quiloader.png"));
}

QWidget *TstFormBothWays::control(bool loaded, const char *name) const
{
    QWidget *form = loaded ? m_loaded.get() : m_compiled.get();
    return form ? form->findChild<QWidget *>(QLatin1String(name)) : nullptr;
}

QWidget *TstFormBothWays::designed(bool loaded, const QString &name) const
{
    QWidget *form = loaded ? m_designedLoaded.get() : m_designedCompiled.get();
    return form ? form->findChild<QWidget *>(name) : nullptr;
}

void TstFormBothWays::controlsShowTheSame_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : Controls)
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TstFormBothWays::controlsShowTheSame()
{
    QFETCH(QString, name);
    QWidget *compiled = control(false, qPrintable(name));
    QWidget *loaded = control(true, qPrintable(name));
    QVERIFY(compiled && loaded);
    // Class names are compared first: if the plugin builds another class, this fails with a short
    // message before the longer state comparison runs.
    QCOMPARE(QLatin1String(loaded->metaObject()->className()),
             QLatin1String(compiled->metaObject()->className()));
    // ShownState::of lists the control's properties and visible parts in the same order for both
    // forms, so QCOMPARE reports the first line that differs.
    QCOMPARE(ShownState::of(loaded), ShownState::of(compiled));
}

void TstFormBothWays::fontIsTheBoxs_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("family"); // the font the box really draws with
    QTest::addColumn<double>("points");
    // Designer's font, set on the control, is the font its box shows.
    QTest::newRow("QxText with a font") << "txtMono"
                                        << "DejaVu Sans Mono" << 16.0;
    QTest::newRow("QxCombo with a font") << "cmbMono"
                                         << "DejaVu Sans Mono" << 16.0;
    QTest::newRow("QxDate with its Font") << "dateSans"
                                          << "DejaVu Sans" << 11.0;
    QTest::newRow("QxTerm with a font") << "termOff"
                                        << "DejaVu Sans Mono" << 10.0;
    // Without one, the design font through the program's substitutions.
    QTest::newRow("new QxText") << "txtPlain"
                                << "NanumGothic" << 9.75;
    QTest::newRow("new QxDat1") << "datOff"
                                << "NanumGothicCoding" << 9.75;
    QTest::newRow("new QxDateAdv") << "advPlain"
                                   << "NanumGothicCoding" << 9.75;
    QTest::newRow("new QxTerm") << "termPlain"
                                << "NanumGothicCoding" << 9.75;
}

void TstFormBothWays::fontIsTheBoxs()
{
    QFETCH(QString, name);
    QFETCH(QString, family);
    QFETCH(double, points);
    for (bool loaded : {false, true}) {
        QWidget *c = control(loaded, qPrintable(name));
        QVERIFY(c);
        // The first box of the control: the text box, the list, or the (start) date box.
        QWidget *box = c->findChild<QLineEdit *>();
        // For a combo, its list named cmbMain is the box that gets checked, even when a QLineEdit
        // child was also found.
        if (auto *combo = c->findChild<QComboBox *>(QStringLiteral("cmbMain")))
            box = combo;
        QVERIFY(box);
        // QFontInfo gives the family actually resolved after substitution, while the point size is
        // read from the font as requested.
        QCOMPARE(QFontInfo(box->font()).family(), family);
        QCOMPARE(box->font().pointSizeF(), points);
        // The control's Font property must equal its box's font, so reading Font returns the font
        // the user sees.
        QCOMPARE(c->property("Font").value<QFont>(), box->font());
    }
}

void TstFormBothWays::rangeKeepsItsEnabled_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("usable");
    QTest::addColumn<bool>("kept"); // the range's own Enabled
    // termOff is disabled through Qt's enabled while keeping Enabled true; termPlain sets only the
    // library's Enabled to false and stays usable.
    QTest::newRow("Qt's enabled") << "termOff" << false << true;
    QTest::newRow("the library's Enabled") << "termPlain" << true << false;
}

// QxTerm's Enabled is kept only; Qt's enabled disables it as any widget.
void TstFormBothWays::rangeKeepsItsEnabled()
{
    QFETCH(QString, name);
    QFETCH(bool, usable);
    QFETCH(bool, kept);
    for (bool loaded : {false, true}) {
        QWidget *term = control(loaded, qPrintable(name));
        QVERIFY(term);
        QCOMPARE(term->property("Enabled").toBool(), kept);
        QCOMPARE(term->isEnabled(), usable);
        // Every line edit inside the range follows Qt's enabled through its parent, and never the
        // kept Enabled.
        for (QLineEdit *box : term->findChildren<QLineEdit *>())
            QCOMPARE(box->isEnabled(), usable);
    }
    // Other controls are disabled by Qt's enabled, both ways.
    for (bool loaded : {false, true}) {
        // datOff is disabled, and its Enabled also reads false, unlike termOff, whose Enabled
        // stays true while it is disabled.
        QWidget *dat = control(loaded, "datOff");
        QVERIFY(!dat->isEnabled());
        QCOMPARE(dat->property("Enabled").toBool(), false);
    }
}

void TstFormBothWays::extremeMarginKeepsTheBoxInside()
{
    for (bool loaded : {false, true}) {
        QWidget *c = control(loaded, "txtMargin");
        QVERIFY(c);
        // The form gives TopMagin the smallest int; even so, the box must lie wholly inside the
        // control and keep a positive height.
        QCOMPARE(c->property("TopMagin").toInt(), std::numeric_limits<int>::min());
        auto *box = c->findChild<QLineEdit *>();
        QVERIFY(box);
        // The box's rectangle is mapped into the control's coordinates before being checked
        // against the control's own rectangle.
        QVERIFY(QRect(QPoint(0, 0), c->size()).contains(QRect(box->mapTo(c, QPoint(0, 0)), box->size())));
        QVERIFY(box->height() > 0);
    }
}

// A form may set bChanged (uic calls setBChanged for it); the write never takes effect.
void TstFormBothWays::bChangedIsNeverWritten()
{
    for (bool loaded : {false, true}) {
        QWidget *c = control(loaded, "txtFlag");
        QVERIFY(c);
        QCOMPARE(c->property("bChanged").toBool(), false);
    }
}

void TstFormBothWays::designedShowTheSame_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : Designed)
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TstFormBothWays::designedShowTheSame()
{
    QFETCH(QString, name);
    QWidget *compiled = designed(false, name);
    QWidget *loaded = designed(true, name);
    QVERIFY(compiled && loaded);
    // The Designer-saved form must also build identically both ways, part by part.
    QCOMPARE(ShownState::of(loaded), ShownState::of(compiled));
}

void TstFormBothWays::designedTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("text"); // what Text reads
    QTest::addColumn<bool>("right");   // right-aligned
    // Saved with Text before the settings that format it, as Designer orders them.
    QTest::newRow("grouped number, 2 decimals") << "txtAmount"
                                                << "1,234.50"
                                                << "1234.50" << true;
    QTest::newRow("text") << "txtName"
                          << "상품명"
                          << "상품명" << false;
    // The telephone number keeps its leading zero and is not grouped, unlike the amount.
    QTest::newRow("telephone number") << "txtTel"
                                      << "0212345678"
                                      << "0212345678" << false;
    QTest::newRow("date") << "datFrom"
                          << "2024-02-29"
                          << "2024-02-29" << false;
}

void TstFormBothWays::designedTexts()
{
    QFETCH(QString, name);
    QFETCH(QString, shown);
    QFETCH(QString, text);
    QFETCH(bool, right);
    for (bool loaded : {false, true}) {
        QWidget *c = designed(loaded, name);
        QVERIFY(c);
        auto *box = c->findChild<QLineEdit *>();
        // displayText is what the box shows, with grouping; Text reads the value without it, and
        // among these rows only the amount is right-aligned.
        QCOMPARE(box->displayText(), shown);
        QCOMPARE(c->property("Text").toString(), text);
        QCOMPARE(bool(box->alignment() & Qt::AlignRight), right);
    }
}

void TstFormBothWays::qtEnabled_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("usable");
    QTest::newRow("QxText") << "txtName" << false;
    QTest::newRow("QxCombo") << "cmbKind" << false;
    // datFrom is left enabled in the design, so it and all of its parts stay usable.
    QTest::newRow("QxDat1, left enabled") << "datFrom" << true;
    QTest::newRow("QxDateAdv") << "advDay" << false;
    QTest::newRow("QxTerm") << "termOff" << false;
    // termKept sets only the library's Enabled to false; Qt's enabled is untouched, so the control
    // stays usable.
    QTest::newRow("QxTerm, its own Enabled false") << "termKept" << true;
}

// Qt's enabled as Designer saved it, as in any Qt widget: the control and each of its parts.
void TstFormBothWays::qtEnabled()
{
    QFETCH(QString, name);
    QFETCH(bool, usable);
    for (bool loaded : {false, true}) {
        QWidget *c = designed(loaded, name);
        QVERIFY(c);
        QCOMPARE(c->isEnabled(), usable);
        QCOMPARE(c->property("enabled").toBool(), usable);
        // Every child widget, not only the line edits, must follow the control's enabled state.
        for (QWidget *part : c->findChildren<QWidget *>())
            QCOMPARE(part->isEnabled(), usable);
    }
    // termKept's kept Enabled must survive both builds, even though it disables nothing.
    QCOMPARE(designed(false, QStringLiteral("termKept"))->property("Enabled").toBool(), false);
    QCOMPARE(designed(true, QStringLiteral("termKept"))->property("Enabled").toBool(), false);
}

void TstFormBothWays::designedFonts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("points");
    // cmbKind and termOff set Qt's font and dateTo sets the control's Font; either way, both
    // properties must read back the same family and size.
    QTest::newRow("QxCombo, Qt's font") << "cmbKind"
                                        << "DejaVu Sans Mono" << 12;
    QTest::newRow("QxDate, its Font") << "dateTo"
                                      << "DejaVu Sans" << 11;
    QTest::newRow("QxTerm, Qt's font") << "termOff"
                                       << "DejaVu Sans Mono" << 10;
}

// Qt's font and the control's Font are one, whichever the form sets.
void TstFormBothWays::designedFonts()
{
    QFETCH(QString, name);
    QFETCH(QString, family);
    QFETCH(int, points);
    for (bool loaded : {false, true}) {
        QWidget *c = designed(loaded, name);
        QVERIFY(c);
        for (const char *property : {"font", "Font"}) {
            const QFont f = c->property(property).value<QFont>();
            QCOMPARE(f.family(), family);
            QCOMPARE(f.pointSize(), points);
        }
        // Every line edit's resolved family must match as well, so the font reaches the boxes and
        // not only the properties.
        for (QLineEdit *box : c->findChildren<QLineEdit *>())
            QCOMPARE(QFontInfo(box->font()).family(), family);
    }
}

// A host's retranslateUi() on a language change leaves the data the user typed alone.
void TstFormBothWays::retranslateKeepsWhatWasTyped()
{
    // The form is activated first, so that setFocus gives real focus and the key clicks reach the
    // boxes.
    m_designedCompiled->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_designedCompiled.get()));
    QLineEdit *amount = m_designedUi.txtAmount->txtBox();
    amount->setFocus(Qt::TabFocusReason);
    amount->selectAll();
    // selectAll followed by "987" replaces the amount; with two decimal places in the design, Text
    // then reads 987.00.
    QTest::keyClicks(amount, QStringLiteral("987"));
    QLineEdit *date = m_designedUi.datFrom->meDate();
    date->setFocus(Qt::TabFocusReason);
    date->setCursorPosition(0);
    // With the cursor at the start, "2023" is typed over the year of 2024-02-29, giving
    // 2023-02-29.
    QTest::keyClicks(date, QStringLiteral("2023"));
    QCOMPARE(m_designedUi.txtAmount->Text(), QStringLiteral("987.00"));
    QCOMPARE(m_designedUi.datFrom->Text(), QStringLiteral("2023-02-29"));

    // retranslateUi sets the form's translatable strings again; the data texts, saved as not to
    // translate, must keep the typed values.
    m_designedUi.retranslateUi(m_designedCompiled.get());
    QCOMPARE(m_designedUi.txtAmount->Text(), QStringLiteral("987.00"));
    QCOMPARE(m_designedUi.datFrom->Text(), QStringLiteral("2023-02-29"));
    // The title, a translatable string, is written back with its designed text.
    QCOMPARE(m_designedCompiled->windowTitle(), QStringLiteral("기간 조회"));
}

// QTEST_MAIN creates the QApplication that the shown forms, focus and key clicks need.
QTEST_MAIN(TstFormBothWays)
#include "tst_formbothways.moc"
