// The product list and the edit area of the main window: search, show, add, save, delete.
#include "frmmain.h"

#include "memoedit.h"

#include "frmfloatmsg.h"
#include "fpspread.h"
#include "globals.h"
#include "moddb.h"
#include "msgbox.h"
#include "qxtext.h"
#include "spreadtoolkit.h"
#include "uiseam.h"
#include "numbers.h"
#include "numbertext.h"
#include "productstore.h"

#include <QApplication>
#include <QCheckBox>
#include <QLocale>
#include <QPlainTextEdit>
#include <QRegularExpression>

#include <algorithm>
#include <limits>

namespace {

// A price box's text as a whole number of won: grouping commas are no part of it, decimals round
// half away from zero on the digits themselves, and what does not start with a number is 0.
// False when the number does not fit in 64 bits.
bool priceValue(const QString &text, qint64 *price)
{
    // Commas are taken out first, so "1,234" counts as numeric. Text that is not numeric keeps
    // only its leading integer: "12abc" gives "12", " -7x" gives "-7", and "abc" gives "0".
    QString digits = text;
    digits.remove(QLatin1Char(','));
    if (!NumberText::isNumeric(digits)) {
        static const QRegularExpression leading(QStringLiteral("^\\s*[-+]?[0-9]+"));
        const QRegularExpressionMatch m = leading.match(digits);
        digits = m.hasMatch() ? m.captured(0).trimmed() : QStringLiteral("0");
    }
    bool ok = false;
    *price = NumberText::format(digits, false, 0).toLongLong(&ok);
    return ok;
}

// The message shows the same qint64 bounds that priceValue checks against, with Korean digit
// grouping, followed by the box's label.
QString tooLargePrice(const QString &label)
{
    return QStringLiteral("%1가 너무 큽니다.\r\n%2부터 %3까지 입력할 수 있습니다.")
        .arg(label, QLocale(QLocale::Korean).toString(std::numeric_limits<qint64>::min()),
             QLocale(QLocale::Korean).toString(std::numeric_limits<qint64>::max()));
}

} // namespace

// Turns on the wait cursor and stops redrawing for the whole search. No path returns early, so
// both are always undone at the end. The old row count is read before the list is emptied because
// it is the first size guess for the new rows.
void FrmMain::RecQuery()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    spList->setReDraw(false);
    const int lastFound = spList->maxRows();
    // Emptying the list first means no row from the last search can survive below the new results.
    spList->setMaxRows(0);

    // The products go straight into the list. It grows at once to as many rows as the last
    // search found, in doubling steps past that (a row at a time would cost a model signal
    // each), and is cut to their number at the end.
    const QString one = QStringLiteral("1");
    int row = 0;
    const auto fill = [&](const ProductStore::Row &product) {
        // Growth, traced: if the last search found 50, row 1 grows the list to 50 and row 51 grows
        // it to max(51, 100) = 100. If the last search found 0, it grows 1, 2, 4, 8 and so on. The
        // qint64 math and the int cap keep the doubling from overflowing.
        if (++row > spList->maxRows()) {
            const qint64 doubled = std::max<qint64>(row, 2 * qint64(spList->maxRows()));
            spList->setMaxRows(int(std::min<qint64>(row == 1 ? std::max(lastFound, 1) : doubled,
                                                    std::numeric_limits<int>::max())));
        }
        // Every found row starts with "1" in ColChoice and in ColCopies, as rows added by RecSave
        // do.
        spList->SetText(ColChoice, row, one);
        spList->SetText(ColCode, row, product.code);
        spList->SetText(ColName, row, product.name);
        spList->SetText(ColAdminCode, row, product.adminCode);
        spList->SetText(ColBarcode, row, product.barcode);
        spList->SetText(ColStand, row, product.stand);
        spList->SetText(ColInPrice, row, product.inPrice);
        spList->SetText(ColOutPrice, row, product.outPrice);
        spList->SetText(ColBigo, row, product.bigo);
        spList->SetText(ColCopies, row, one);
    };
    const ProductStore::Found found =
        ProductStore::search(txtSearch[0]->Text(), txtSearch[1]->Text(), txtSearch[2]->Text(), fill);
    // A search that failed part way shows nothing rather than part of the catalogue.
    spList->setMaxRows(found.error ? 0 : found.count);
    if (found.error)
        ShowRecordsetErrorBox(found.error, found.query);
    // The message appears only while the window is shown. An empty result leaves the edit boxes as
    // they were, because ShowRecord runs only when rows exist.
    if (spList->maxRows() == 0 && isVisible())
        ShowFloatMsg(QStringLiteral("검색된 결과가 없습니다."), 500);
    // Runs after the row count is final, so the lock also covers the rows just added.
    lockListColumns();

    spList->SetActiveCell(ColChoice, 1);
    if (spList->maxRows() > 0)
        ShowRecord(1);
    spList->setReDraw(true);
    QApplication::restoreOverrideCursor();
}

// Sets the column span ColAdminCode through ColOutPrice, with row -1, and locks it. It is called
// again after searches and saves, because those change the rows.
void FrmMain::lockListColumns()
{
    spList->setCol(ColAdminCode);
    spList->setCol2(ColOutPrice);
    spList->setRow(-1);
    spList->setLock(true);
}

// Copies one list row into the edit boxes. The product code goes into txtData[1]'s tag rather than
// into a box. RecSave and RecDelete read it back from there, and an empty tag means the boxes hold
// a new product.
void FrmMain::ShowRecord(int row)
{
    txtData[0]->setText(GetSpreadText(spList, ColAdminCode, row));
    txtData[1]->setText(GetSpreadText(spList, ColName, row));
    txtData[1]->setTag(GetSpreadText(spList, ColCode, row));
    txtData[2]->setText(GetSpreadText(spList, ColBarcode, row));
    txtData[3]->setText(GetSpreadText(spList, ColStand, row));
    txtData[4]->setText(GetSpreadText(spList, ColInPrice, row));
    txtData[5]->setText(GetSpreadText(spList, ColOutPrice, row));
    txtBigo->setMemo(GetSpreadText(spList, ColBigo, row));
}

// Numeric boxes reset to "0" and the others to empty. Clearing the tag makes the next RecSave
// insert instead of update.
void FrmMain::RecNew()
{
    for (QxText *box : txtData)
        box->setText(box->AcceptType() == int(CharacterType::Numbers) ? QStringLiteral("0") : QString());
    txtData[1]->setTag(QString());
    txtBigo->setMemo(QString());

    DbError error;
    if (chkAuto[0]->isChecked()) {
        txtData[0]->setText(ProductStore::nextAdminCode(&error));
        if (error)
            showProcError(QStringLiteral("RecNew"), error.number, error.description);
    }
    // A failed admin-code fetch skips the barcode fetch, so at most one error box appears.
    if (chkAuto[1]->isChecked() && !error) {
        txtData[2]->setText(ProductStore::nextBarcode(&error));
        if (error)
            showProcError(QStringLiteral("RecNew"), error.number, error.description);
    }
}

// Checks run in order: admin code present, admin code not used by another product, name present,
// then the two prices. The first failure stops the save. A tag code of 0 inserts and any other
// code updates; the list row is then written from the saved values.
FrmMain::SaveResult FrmMain::RecSave()
{
    spList->setReDraw(false);
    const QString prodCode = txtData[1]->Tag();
    // An empty tag gives 0, the marker for a new product.
    const qlonglong code = prodCode.isEmpty() ? 0 : qlonglong(Numbers::val(prodCode));

    // Each refusal must turn redrawing back on, because it was turned off above, and must move
    // focus to the box at fault.
    const auto refuse = [this](const QString &text, QxText *box) {
        MsgBoxInfo(text);
        spList->setReDraw(true);
        box->setFocus();
        return SaveResult::CheckFailed;
    };
    const QString adminCode = txtData[0]->Text();
    if (adminCode.isEmpty())
        return refuse(QStringLiteral("반드시 관리코드를 입력해야 합니다."), txtData[0]);
    // The shown product's own code is excluded from the count. -1 means CountAdminCode has already
    // reported the error, so no second message is shown.
    const int duplicates = CountAdminCode(adminCode, code);
    if (duplicates < 0) {
        spList->setReDraw(true);
        return SaveResult::CheckFailed;
    }
    if (duplicates >= 1)
        return refuse(QStringLiteral("중복된 관리코드가 존재합니다. 다른 관리 코드를 입력해 주십시오."),
                      txtData[0]);
    const QString name = txtData[1]->Text();
    if (name.isEmpty())
        return refuse(QStringLiteral("반드시 상품명을 입력해야 합니다."), txtData[1]);

    const QString barcode = txtData[2]->Text();
    const QString stand = txtData[3]->Text();
    qint64 inPrice = 0, outPrice = 0;
    // A price out of range is typed anew: the next key, or click, replaces it whole.
    const auto refusePrice = [&refuse](const QString &label, QxText *box) {
        const SaveResult result = refuse(tooLargePrice(label), box);
        box->selectAsOnFocus();
        return result;
    };
    // "1,000" is stored as 1000. A price too big for 64 bits refuses the save.
    if (!priceValue(txtData[4]->Text(), &inPrice))
        return refusePrice(QStringLiteral("매입가"), txtData[4]);
    if (!priceValue(txtData[5]->Text(), &outPrice))
        return refusePrice(QStringLiteral("판매가"), txtData[5]);
    const QString bigo = txtBigo->memo();
    const ProductStore::Product product{code, adminCode, name, barcode, stand, inPrice, outPrice, bigo};
    const ProductStore::Change result =
        code != 0 ? ProductStore::update(product) : ProductStore::insert(product);
    if (result.error)
        ShowExecuteErrorBox(result.error);

    // done is false both when the write failed and when it touched no row.
    if (!result.done) {
        // Nothing was stored: what the user typed stays in the boxes.
        MsgBoxInfo(QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다."));
        spList->setReDraw(true);
        return SaveResult::WriteFailed;
    }

    ShowFloatMsg(QStringLiteral("자료가 저장되었습니다."), 500);
    int row = 0;
    qlonglong storedCode = code;
    // A new product is added as the last row, under the code the store assigned. An existing one
    // is looked up by its code, and if a later search dropped it, row stays 0 and the list is left
    // alone.
    if (code == 0) {
        storedCode = result.code;
        row = spList->maxRows() + 1;
        spList->setMaxRows(row);
        spList->SetText(ColChoice, row, QStringLiteral("1"));
        spList->SetText(ColCopies, row, QStringLiteral("1"));
    } else {
        row = rowOfProduct(prodCode);
    }
    if (row > 0) {
        spList->SetText(ColCode, row, QString::number(storedCode));
        spList->SetText(ColName, row, name);
        spList->SetText(ColAdminCode, row, adminCode);
        spList->SetText(ColBarcode, row, barcode);
        spList->SetText(ColStand, row, stand);
        // Prices go back as plain numbers: "1,000" typed shows as "1000" after ShowRecord reloads
        // the row.
        spList->SetText(ColInPrice, row, QString::number(inPrice));
        spList->SetText(ColOutPrice, row, QString::number(outPrice));
        spList->SetText(ColBigo, row, bigo);
    }
    spList->setReDraw(true);
    if (row > 0)
        ShowRecord(row);
    return SaveResult::Saved;
}

// Returns the number of other products with this admin code, or -1 after showing the error.
int FrmMain::CountAdminCode(const QString &code, qlonglong excludedProdCode)
{
    DbError error;
    const int count = ProductStore::countAdminCode(code, excludedProdCode, &error);
    if (error) {
        // A failed count proves nothing: say why and let the caller save nothing.
        showProcError(QStringLiteral("CountAdminCode"), error.number, error.description);
        return -1;
    }
    return count;
}

// Deletes only a product that came from the list (its tag is set) and only after the user answers
// Yes. Returns true only when the store reports a row removed.
bool FrmMain::RecDelete()
{
    const QString prodCode = txtData[1]->Tag();
    if (prodCode.isEmpty()) {
        MsgBoxInfo(QStringLiteral("먼저 그리드에서 삭제할 자료를 선택하세요."));
        spList->setFocus();
        return false;
    }
    if (MsgBoxYesNo(QStringLiteral("선택된 자료를 정말로 삭제 하시겠습니까?"), QStringLiteral("삭제"),
                    true) != MsgButton::Yes) {
        spList->setFocus();
        return false;
    }
    const ProductStore::Change result = ProductStore::remove(qlonglong(Numbers::val(prodCode)));
    if (result.error)
        ShowExecuteErrorBox(result.error);
    const bool deleted = result.done;
    if (!deleted) {
        MsgBoxWarn(QStringLiteral("코드[") + prodCode +
                   QStringLiteral("]에 해당하는 자료를 삭제할 수 없습니다."));
    } else {
        // If the product is no longer in the list, a short message replaces the row removal.
        int row = rowOfProduct(prodCode);
        if (row > 0)
            DeleteSpreadRow(spList, row, true, true);
        else
            ShowFloatMsg(QStringLiteral("자료를 삭제하였습니다."), 500);
    }
    spList->setFocus();
    return deleted;
}

// A linear scan that compares ColCode text exactly, so "007" would not find a row holding "7".
// Returns 0 for an empty code or no match.
int FrmMain::rowOfProduct(const QString &prodCode) const
{
    if (prodCode.isEmpty())
        return 0;
    const int rows = spList->maxRows();
    for (int row = 1; row <= rows; ++row) {
        if (spList->GetText(ColCode, row) == prodCode)
            return row;
    }
    return 0;
}

void FrmMain::showProcError(const QString &procedure, int number, const QString &description)
{
    MsgBoxProcError(number, description, procedure, objectName(), QStringLiteral("Form"));
}

// When the admin code was filled in automatically, typing starts at the name box.
void FrmMain::btnRecAdd_Click()
{
    RecNew();
    if (chkAuto[0]->isChecked())
        txtData[1]->setFocus();
    else
        txtData[0]->setFocus();
}

// After a save the edit area is cleared for the next new product, but focus ends on the list.
void FrmMain::btnSave_Click()
{
    if (RecSave() != SaveResult::Saved)
        return;
    lockListColumns();
    btnRecAdd_Click();
    spList->setFocus();
}

// An emptied list clears the boxes. Otherwise the active row, if any, is shown.
void FrmMain::btnRecDel_Click()
{
    // The edit area changes only when a product really went.
    if (RecDelete()) {
        if (spList->maxRows() == 0)
            RecNew();
        else if (spList->activeRow() > 0)
            ShowRecord(spList->activeRow());
    }
    spList->setFocus();
}
