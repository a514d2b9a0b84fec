// One Designer form built both ways a host builds it: compiled by uic against the installed
// headers, and loaded at run time by QUiLoader through the installed plugin (QT_PLUGIN_PATH).
// Every control must show the same in both.
#include "modaldriving.h"
#include "ui_hostform.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QFontInfo>
#include <QLineEdit>
#include <QMetaProperty>
#include <QTest>
#include <QUiLoader>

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

private:
    QWidget *control(bool loaded, const char *name) const;

    std::unique_ptr<QWidget> m_compiled;
    std::unique_ptr<QWidget> m_loaded;
};

namespace {

const char *const Controls[] = {"txtMono", "txtPlain", "txtMargin", "txtFlag", "cmbMono",
                                "datOff",  "dateSans", "advPlain",  "termOff", "termPlain"};

QString valueText(const QMetaProperty &p, const QVariant &v)
{
    if (p.isEnumType())
        return QString::fromLatin1(p.enumerator().valueToKey(v.toInt()));
    if (v.metaType().id() == QMetaType::QFont)
        return v.value<QFont>().toString();
    if (v.metaType().id() == QMetaType::QColor)
        return v.value<QColor>().name(QColor::HexArgb);
    return v.toString();
}

// What a control shows: its own members but hWnd, whether it can be used, and for each of its
// shown parts where it lies, whether it can be used, the font it really draws with and its text.
QStringList shownState(QWidget *control)
{
    QStringList out;
    const QMetaObject *meta = control->metaObject();
    for (int i = QWidget::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const QMetaProperty p = meta->property(i);
        if (qstrcmp(p.name(), "hWnd") != 0)
            out << QString::fromLatin1(p.name()) + QLatin1Char('=') + valueText(p, p.read(control));
    }
    out << QStringLiteral("usable=%1 size=%2x%3")
               .arg(control->isEnabled())
               .arg(control->width())
               .arg(control->height());
    const QList<QWidget *> parts = control->findChildren<QWidget *>();
    for (QWidget *w : parts) {
        if (!w->isVisibleTo(control))
            continue;
        QString text;
        if (auto *edit = qobject_cast<QLineEdit *>(w))
            text = edit->displayText();
        else if (auto *button = qobject_cast<QAbstractButton *>(w))
            text = button->text();
        else if (auto *combo = qobject_cast<QComboBox *>(w))
            text = combo->currentText();
        const QRect r(w->mapTo(control, QPoint(0, 0)), w->size());
        const QFontInfo shown(w->font());
        out << QStringLiteral("%1 %2 usable=%3 at=%4,%5 %6x%7 font=%8 %9 text=%10")
                   .arg(QLatin1String(w->metaObject()->className()), w->objectName())
                   .arg(w->isEnabled())
                   .arg(r.x())
                   .arg(r.y())
                   .arg(r.width())
                   .arg(r.height())
                   .arg(shown.family())
                   .arg(shown.pointSizeF())
                   .arg(text);
    }
    return out;
}

} // namespace

void TstFormBothWays::initTestCase()
{
    m_compiled = std::make_unique<QWidget>();
    Ui::HostForm ui;
    ui.setupUi(m_compiled.get());

    QUiLoader loader;
    QFile file(QStringLiteral(HOSTFORM_UI));
    QVERIFY(file.open(QIODevice::ReadOnly));
    m_loaded.reset(loader.load(&file));
    QVERIFY2(m_loaded, qPrintable(loader.errorString()));

    for (QWidget *form : {m_compiled.get(), m_loaded.get()}) {
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
    }
    DateTesting::shoot(m_compiled.get(), QStringLiteral("hostform-uic.png"));
    DateTesting::shoot(m_loaded.get(), QStringLiteral("hostform-quiloader.png"));
}

QWidget *TstFormBothWays::control(bool loaded, const char *name) const
{
    QWidget *form = loaded ? m_loaded.get() : m_compiled.get();
    return form ? form->findChild<QWidget *>(QLatin1String(name)) : nullptr;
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
    QCOMPARE(QLatin1String(loaded->metaObject()->className()),
             QLatin1String(compiled->metaObject()->className()));
    QCOMPARE(shownState(loaded), shownState(compiled));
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
        if (auto *combo = c->findChild<QComboBox *>(QStringLiteral("cmbMain")))
            box = combo;
        QVERIFY(box);
        QCOMPARE(QFontInfo(box->font()).family(), family);
        QCOMPARE(box->font().pointSizeF(), points);
        QCOMPARE(c->property("Font").value<QFont>(), box->font());
    }
}

void TstFormBothWays::rangeKeepsItsEnabled_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("Qt's enabled") << "termOff";
    QTest::newRow("the library's Enabled") << "termPlain";
}

// QxTerm's Enabled is kept only, by either name: the control stays usable.
void TstFormBothWays::rangeKeepsItsEnabled()
{
    QFETCH(QString, name);
    for (bool loaded : {false, true}) {
        QWidget *term = control(loaded, qPrintable(name));
        QVERIFY(term);
        QCOMPARE(term->property("Enabled").toBool(), false);
        QVERIFY(term->isEnabled());
        for (QLineEdit *box : term->findChildren<QLineEdit *>())
            QVERIFY(box->isEnabled());
    }
    // Other controls are disabled by Qt's enabled, both ways.
    for (bool loaded : {false, true}) {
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
        QCOMPARE(c->property("TopMagin").toInt(), std::numeric_limits<int>::min());
        auto *box = c->findChild<QLineEdit *>();
        QVERIFY(box);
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

QTEST_MAIN(TstFormBothWays)
#include "tst_formbothways.moc"
