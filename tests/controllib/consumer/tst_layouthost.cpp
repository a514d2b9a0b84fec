// The library's controls in a host's layouts, built against the installed library: a Designer
// form with a form layout, compiled by uic and loaded by QUiLoader through the installed
// plugin, and each control alone in a form layout and a column, in its design font and a larger
// one. Every box shows its text whole, every button its picture and caption.
#include "layoutfit.h"
#include "modaldriving.h"
#include "ui_hostlayout.h"

#include <qxcontrols/qxcombo.h>
#include <qxcontrols/qxdat1.h>
#include <qxcontrols/qxdate.h>
#include <qxcontrols/qxdateadv.h>
#include <qxcontrols/qxterm.h>
#include <qxcontrols/qxtext.h>

#include <QFile>
#include <QTest>
#include <QUiLoader>

using LayoutFit::Layout;

class TstLayoutHost : public QObject
{
    Q_OBJECT

private slots:
    void designerForm_data();
    void designerForm();
    void showsWhole_data();
    void showsWhole();
};

namespace {

const LayoutFit::Controls Controls = {
    {"QxDat1", [] { return new QxControls::QxDat1; }},
    {"QxDate", [] { return new QxControls::QxDate; }},
    {"QxDateAdv", [] { return new QxControls::QxDateAdv; }},
    {"QxTerm", [] { return new QxControls::QxTerm; }},
    {"QxText",
     [] {
         auto *text = new QxControls::QxText;
         text->setText(QStringLiteral("상품명"));
         return text;
     }},
    {"QxCombo",
     [] {
         auto *combo = new QxControls::QxCombo;
         combo->setAutoShowItem(false);
         combo->AddItem(QStringLiteral("라벨 프린터"));
         combo->setListIndex(0);
         return combo;
     }},
};

} // namespace

void TstLayoutHost::designerForm_data()
{
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<bool>("smallest");
    QTest::newRow("uic, the form's size") << false << false;
    QTest::newRow("uic, the form at its smallest") << false << true;
    QTest::newRow("QUiLoader, the form's size") << true << false;
    QTest::newRow("QUiLoader, the form at its smallest") << true << true;
}

void TstLayoutHost::designerForm()
{
    QFETCH(bool, loaded);
    QFETCH(bool, smallest);
    std::unique_ptr<QWidget> form;
    if (loaded) {
        QUiLoader loader;
        QFile file(QStringLiteral(HOSTLAYOUT_UI));
        QVERIFY(file.open(QIODevice::ReadOnly));
        form.reset(loader.load(&file));
        QVERIFY2(form, qPrintable(loader.errorString()));
    } else {
        form = std::make_unique<QWidget>();
        Ui::HostLayout ui;
        ui.setupUi(form.get());
    }
    if (smallest)
        form->resize(form->minimumSizeHint());
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    int controls = 0;
    for (QWidget *c : form->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!QByteArray(c->metaObject()->className()).startsWith("QxControls::"))
            continue;
        ++controls;
        const QStringList faults = LayoutFit::faults(c);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }
    QCOMPARE(controls, 7);
    DateTesting::shoot(form.get(), QStringLiteral("hostlayout-%1%2.png")
                                       .arg(loaded ? QStringLiteral("quiloader") : QStringLiteral("uic"),
                                            smallest ? QStringLiteral("-smallest") : QString()));
}

void TstLayoutHost::showsWhole_data()
{
    LayoutFit::addRows(Controls);
}

void TstLayoutHost::showsWhole()
{
    LayoutFit::runRow(Controls, QStringLiteral("lib-layout-"));
}

QTEST_MAIN(TstLayoutHost)
#include "tst_layouthost.moc"
