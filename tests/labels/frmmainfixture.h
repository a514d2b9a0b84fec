#pragma once

// Shared by the main window's tests: a program folder with its own database, the window open
// on it, and the helpers that type and click as a user would.

#include "fonts.h"
#include "formhelpers.h"
#include "fpspread.h"
#include "frmmain.h"
#include "globals.h"
#include "moddb.h"
#include "qxtext.h"
#include "testdb.h"
#include "testenv.h"
#include "typetext.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPrinter>
#include <QTest>

#include <memory>

struct ProductRow
{
    QString adminCode, name, barcode, stand, inPrice, outPrice, bigo;
};

class MainFixture
{
public:
    // printers: the names the window finds installed; the first is the default. A sheet run
    // prints to pdfPath().
    explicit MainFixture(const QStringList &printers = {QStringLiteral("테스트 프린터")})
    {
        Fonts::installSubstitutions();
        gAppName = QStringLiteral("Ondrix");
        gDesignFlag = true;
        dbPath = TestDb::createShipped(env);
        connected = !dbPath.isEmpty() && DBConnect(dbPath, TestDb::kPassword, false, false);
        FrmMain::PrinterSource source;
        source.names = [printers] { return printers; };
        source.defaultName = [printers] { return printers.value(0); };
        source.select = [this](QPrinter *printer, const QString &name) {
            selectedPrinters << name;
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(printTo.isEmpty() ? pdfPath() : printTo);
            return QString();
        };
        FrmMain::setPrinterSource(source);
    }
    ~MainFixture()
    {
        window.reset();
        FrmMain::setPrinterSource({});
        DBTerminate();
    }

    QString pdfPath() const { return env.path(QStringLiteral("labels.pdf")); }
    QString printTo; // where a sheet run prints instead of pdfPath(), when set

    static qint64 addProduct(const ProductRow &p)
    {
        const auto price = [](const QString &t) {
            return t.isEmpty() ? QVariant() : QVariant(t.toLongLong());
        };
        ExecuteSQL(QStringLiteral("INSERT INTO product (prod_admincode, prod_name, prod_barcode, prod_stand, "
                                  "prod_inprice, prod_outprice, prod_bigo) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                   {p.adminCode, p.name, p.barcode, p.stand, price(p.inPrice), price(p.outPrice), p.bigo});
        return GetIdentity();
    }

    // Opens the window and waits until it can take keys.
    FrmMain *open()
    {
        window = std::make_unique<FrmMain>();
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            return nullptr;
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get()))
            return nullptr;
        return window.get();
    }

    QxText *data(int index) const
    {
        return FindControl<QxText>(window.get(), QStringLiteral("txtData"), index);
    }
    QxText *search(int index) const
    {
        return FindControl<QxText>(window.get(), QStringLiteral("txtSearch"), index);
    }
    FpSpread *list() const { return window->findChild<FpSpread *>(QStringLiteral("spList")); }
    template <class T> T *control(const QString &name) const { return window->findChild<T *>(name); }

    // Types into a box as a user: keys for plain characters, an input method commit for Hangul.
    static void type(QxText *box, const QString &text)
    {
        box->setFocus();
        QLineEdit *edit = box->txtBox();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        typeText(edit, text);
    }

    void key(Qt::Key k, QWidget *target = nullptr)
    {
        QWidget *w = target ? target : QApplication::focusWidget();
        QTest::keyClick(w ? w : window.get(), k);
    }

    // Clicks a cell of the list as the mouse would.
    void clickCell(int col, int row)
    {
        FpSpread *grid = list();
        const QRect r = grid->visualRect(grid->model()->index(row - 1, col - 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
    }

    QString cell(int col, int row) const { return list()->GetText(col, row); }

    TestEnv env;
    QString dbPath;
    bool connected = false;
    QStringList selectedPrinters;
    std::unique_ptr<FrmMain> window;
};
