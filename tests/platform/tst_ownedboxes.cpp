// The Qt seam's boxes, dialogs and menu end with the window they stand over: deleted while
// one is open (a host's timer, a window closed from code), the window takes it along, the
// call gives the cancel of its kind and nothing is freed twice.
#include "modaldriving.h"
#include "uiseam.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPrinter>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

using DateTesting::whenUp;

// What a window left behind: any dialog or menu still about.
QStringList leftOver()
{
    QStringList left;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<QDialog *>(w) || qobject_cast<QMenu *>(w))
            left << QString::fromLatin1(w->metaObject()->className());
    return left;
}

// A shown window with a box in it, the box being what the caller hands the seam, as a
// control does.
struct Owner
{
    QPointer<QWidget> window = new QWidget;
    QLineEdit *inner = new QLineEdit(window);

    Owner()
    {
        window->resize(300, 120);
        window->show();
        (void)QTest::qWaitForWindowExposed(window);
    }
    ~Owner() { delete window.data(); }
};

// Each kind of the seam, its answer written as a text.
QString runKind(const QString &kind, QWidget *parent)
{
    QtUiSeam seam;
    const auto box = [&](MsgButtons buttons, MsgButton defaultButton) {
        MessageRequest r;
        r.title = QStringLiteral("확인");
        r.text = QStringLiteral("계속하시겠습니까?");
        r.buttons = buttons;
        r.defaultButton = defaultButton;
        return QString::number(int(seam.messageBox(parent, r)));
    };
    if (kind == QLatin1String("ok box"))
        return box(MsgButtons::Ok, MsgButton::Ok);
    if (kind == QLatin1String("yes/no box"))
        return box(MsgButtons::YesNo, MsgButton::Yes);
    if (kind == QLatin1String("ok/cancel box"))
        return box(MsgButtons::OkCancel, MsgButton::Ok);
    if (kind == QLatin1String("yes/no/cancel box"))
        return box(MsgButtons::YesNoCancel, MsgButton::Yes);
    if (kind == QLatin1String("input box")) {
        QString answer = QStringLiteral("untouched");
        const bool ok = seam.inputBox(parent, QStringLiteral("행 높이"),
                                      QStringLiteral("행 높이를 입력하세요."), QStringLiteral("18"), &answer);
        return (ok ? QStringLiteral("ok ") : QStringLiteral("cancel ")) + answer;
    }
    FileDialogRequest file;
    file.title = QStringLiteral("파일");
    file.folder = QDir::tempPath();
    file.fileName = QStringLiteral("목록.xlsx");
    file.filter = QStringLiteral("엑셀 파일 (*.xlsx)");
    if (kind == QLatin1String("open file"))
        return QStringLiteral("[%1]").arg(seam.openFileDialog(parent, file));
    if (kind == QLatin1String("save file"))
        return QStringLiteral("[%1]").arg(seam.saveFileDialog(parent, file));
    if (kind == QLatin1String("folder"))
        return QStringLiteral("[%1]").arg(
            seam.folderDialog(parent, QStringLiteral("폴더"), QDir::tempPath()));
    if (kind == QLatin1String("colour")) {
        const QColor c = seam.colorDialog(parent, QStringLiteral("색상"), Qt::red);
        return c.isValid() ? c.name() : QStringLiteral("invalid");
    }
    if (kind == QLatin1String("font")) {
        QFont chosen(QStringLiteral("untouched"));
        const bool ok = seam.fontDialog(parent, QFont(), &chosen);
        return (ok ? QStringLiteral("ok ") : QStringLiteral("cancel ")) + chosen.family();
    }
    if (kind == QLatin1String("printer")) {
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        return seam.printerDialog(parent, &printer) ? QStringLiteral("ok") : QStringLiteral("cancel");
    }
    if (kind == QLatin1String("menu")) {
        QList<MenuItem> items;
        items.append({1, QStringLiteral("행 높이 변경")});
        items.append({2, QStringLiteral("글꼴 크기 변경")});
        return QString::number(seam.popupMenu(parent, items));
    }
    return QStringLiteral("unknown kind");
}

} // namespace

class TstOwnedBoxes : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { QVERIFY2(leftOver().isEmpty(), qPrintable(leftOver().join(','))); }

    void endsWithItsWindow_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("cancel");
        // The box's cancel: Cancel where it has one, No for Yes and No, OK when it has nothing else.
        QTest::newRow("ok box") << "ok box"
                                << "1";
        QTest::newRow("yes/no box") << "yes/no box"
                                    << "7";
        QTest::newRow("ok/cancel box") << "ok/cancel box"
                                       << "2";
        QTest::newRow("yes/no/cancel box") << "yes/no/cancel box"
                                           << "2";
        QTest::newRow("input box") << "input box"
                                   << "cancel untouched";
        QTest::newRow("open file") << "open file"
                                   << "[]";
        QTest::newRow("save file") << "save file"
                                   << "[]";
        QTest::newRow("folder") << "folder"
                                << "[]";
        QTest::newRow("colour") << "colour"
                                << "invalid";
        QTest::newRow("font") << "font"
                              << "cancel untouched";
        QTest::newRow("printer") << "printer"
                                 << "cancel";
        QTest::newRow("menu") << "menu"
                              << "0";
    }
    // The window goes while its box is open, as a host's timer deletes it.
    void endsWithItsWindow()
    {
        QFETCH(QString, kind);
        Owner owner;
        QString shown;
        whenUp([&](QWidget *up) {
            shown = QString::fromLatin1(up->metaObject()->className());
            delete owner.window.data();
        });
        QTEST(runKind(kind, owner.inner), "cancel");
        QVERIFY2(!shown.isEmpty(), "nothing came up");
        QVERIFY(owner.window.isNull());
    }

    void endsWhenDeletedItself_data() { endsWithItsWindow_data(); }
    // Whoever deletes an open box or dialog only cancels it; its window stays.
    void endsWhenDeletedItself()
    {
        QFETCH(QString, kind);
        Owner owner;
        QPointer<QWidget> shown;
        whenUp([&](QWidget *up) {
            shown = up;
            delete up;
        });
        QTEST(runKind(kind, owner.inner), "cancel");
        QVERIFY(shown.isNull());
        QVERIFY(!owner.window.isNull());
        QVERIFY(owner.inner->isVisible());
    }

    // ShowOkBox tells a caller inside the window whether it may go on.
    void okBoxSaysWhetherItsWindowStayed()
    {
        UiSeam::install(nullptr);
        {
            Owner owner;
            whenUp([](QWidget *up) { QTest::keyClick(up, Qt::Key_Return); });
            QVERIFY(ShowOkBox(owner.inner, QStringLiteral("확인"), QStringLiteral("저장했습니다.")));
        }
        {
            Owner owner;
            whenUp([&](QWidget *) { delete owner.window.data(); });
            QVERIFY(!ShowOkBox(owner.inner, QStringLiteral("확인"), QStringLiteral("저장했습니다.")));
        }
        // With no window there is nothing to lose.
        whenUp([](QWidget *up) { delete up; });
        QVERIFY(ShowOkBox(nullptr, QStringLiteral("확인"), QStringLiteral("저장했습니다.")));
    }
};

QTEST_MAIN(TstOwnedBoxes)
#include "tst_ownedboxes.moc"
