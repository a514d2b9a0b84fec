/*
 * Runs a modal dialog for the sheet label settings: the paper, the label geometry, the margins, a
 * skip flag and eight combo boxes in four rows of two around a sample barcode. The constructor
 * builds the controls and calls Form_Load, which fills the lists, picks the stored paper and loads
 * the stored values. cmbNote_Click keeps at most two adjacent rows usable. btnSave_Click gathers
 * key and value pairs, works out the first slot and a layout code, checks the fit on the paper,
 * writes every pair in one call and closes. txtField holds width, length, horizontal gap, across,
 * top, left, vertical gap and per-sheet at indexes 0 to 7.
 */
#include "frmbarcodeprintset.h"

#include "barcodesettings.h"
#include "code128.h"
#include "formhelpers.h"
#include "sheetplan.h"
#include "sspanel.h"
#include "msgbox.h"
#include "uiseam.h"
#include "units.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

namespace {

// The blank choice is one space; isBlank and SetComboText compare against this exact text.
const QString kBlank = QStringLiteral(" ");

// A stored number shown as plain decimal text ("" and other text read as 0).
QString storedNumber(const QString &key)
{
    // Shortest decimal text with no exponent, e.g. 4.6 shows as "4.6" and 40 as "40".
    return QString::number(BarcodeSettings::number(key, 0), 'f', QLocale::FloatingPointShortest);
}

QPixmap barsPicture(const QSize &size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    const QString modules = EncodeCode128(QStringLiteral("1234567"));
    // 1234567 gives 7 × 11 + 36 = 113 modules, one pixel each, centred across the width with 4
    // pixels left clear above and below.
    const int x0 = (size.width() - static_cast<int>(modules.size())) / 2;
    for (int i = 0; i < modules.size(); ++i) {
        if (modules[i] == QLatin1Char('1'))
            p.fillRect(x0 + i, 4, 1, size.height() - 8, Qt::black);
    }
    return pixmap;
}

} // namespace

frmBarCodePrintSet::frmBarCodePrintSet(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmBarCodePrintSet"));
    setWindowTitle(QStringLiteral("바코드 인쇄 설정"));
    setFont(QFont(QStringLiteral("굴림"), 9));
    setModal(true);
    // 8835 x 4575 twips outside; the client area is that less the frame and title bar.
    setFixedSize(Units::twipsSize(8835 - 90, 4575 - 405));

    m_panel = new SSPanel(this);
    m_panel->setObjectName(QStringLiteral("SSPanel1"));
    m_panel->setGeometry(Units::twipsRect(0, 0, 8835 - 90, 4575 - 405));

    const auto label = [](QWidget *parent, const QString &text, const QRect &r) {
        auto *l = new QLabel(text, parent);
        l->setGeometry(r);
        return l;
    };
    // Each field stores itself in txtField, so the list must be sized before the first call.
    const auto field = [this](QWidget *parent, int index, const QRect &r) {
        auto *box = new QLineEdit(parent);
        box->setObjectName(QStringLiteral("txtField"));
        SetControlIndex(box, index);
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        box->setGeometry(r);
        txtField[index] = box;
        return box;
    };
    // Eight slots, matching the highest field index of 7.
    txtField = QList<QLineEdit *>(8, nullptr);

    // Label sheet frame.
    m_frameLabel = new QGroupBox(QStringLiteral(" 라벨설정  (단위 : mm)"), m_panel);
    m_frameLabel->setObjectName(QStringLiteral("Frame"));
    SetControlIndex(m_frameLabel, 0);
    m_frameLabel->setGeometry(Units::twipsRect(90, 60, 5700, 1920));
    auto *paperLabel =
        label(m_frameLabel, QStringLiteral("용지선택 :"), Units::twipsRect(180, 345, 960, 300));
    cmbPaperList = new QComboBox(m_frameLabel);
    cmbPaperList->setObjectName(QStringLiteral("cmbPaperList"));
    cmbPaperList->setGeometry(Units::twipsRect(1140, 315, 4380, 330));
    paperLabel->setBuddy(cmbPaperList);
    // activated fires only on a user choice, not on setCurrentIndex, so selectPaper calls the
    // handler itself.
    connect(cmbPaperList, &QComboBox::activated, this, [this] { cmbPaperList_Click(); });
    struct Box
    {
        int index;
        QString caption;
    };
    // Each pair links a caption to its txtField index; the indexes are not in screen order.
    const QList<QList<Box>> rows = {{{0, QStringLiteral("폭   :")}, {1, QStringLiteral("길이 :")}},
                                    {{3, QStringLiteral("단수 :")}, {7, QStringLiteral("칸수 :")}},
                                    {{2, QStringLiteral("가로간격 :")}, {6, QStringLiteral("세로간격 :")}}};
    for (int r = 0; r < rows.size(); ++r) {
        // Example: the right box of the third row is field 6, at left 3000 + 960 = 3960 and top
        // 795 + 2 × 360 = 1515.
        const int top = 795 + r * 360;
        for (int c = 0; c < 2; ++c) {
            const int left = c == 0 ? 180 : 3000;
            auto *l = label(m_frameLabel, rows[r][c].caption, Units::twipsRect(left, top + 30, 960, 300));
            l->setBuddy(field(m_frameLabel, rows[r][c].index, Units::twipsRect(left + 960, top, 1560, 330)));
        }
    }

    // Margin frame with its help text.
    m_frameMargin = new QGroupBox(QStringLiteral(" 여백설정  (단위 : mm)"), m_panel);
    m_frameMargin->setObjectName(QStringLiteral("Frame"));
    SetControlIndex(m_frameMargin, 1);
    m_frameMargin->setGeometry(Units::twipsRect(90, 2040, 5700, 2070));
    lblInfo = new QLabel(m_frameMargin);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblInfo->setFont(QFont(QStringLiteral("굴림체"), 9));
    lblInfo->setFrameStyle(QFrame::Box | QFrame::Plain);
    lblInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblInfo->setGeometry(Units::twipsRect(150, 300, 4290, 1680));
    auto *topLabel = label(m_frameMargin, QStringLiteral("위 :"), Units::twipsRect(4530, 495, 420, 300));
    topLabel->setBuddy(field(m_frameMargin, 4, Units::twipsRect(4950, 465, 630, 330)));
    auto *leftLabel = label(m_frameMargin, QStringLiteral("좌 :"), Units::twipsRect(4530, 945, 420, 300));
    leftLabel->setBuddy(field(m_frameMargin, 5, Units::twipsRect(4950, 915, 630, 330)));

    // Other settings: the flag and the text rows around the bars.
    m_frameOther = new QGroupBox(QStringLiteral(" 기타설정 "), m_panel);
    m_frameOther->setObjectName(QStringLiteral("Frame"));
    SetControlIndex(m_frameOther, 2);
    m_frameOther->setGeometry(Units::twipsRect(5880, 60, 2775, 3450));
    chkNormSkip = new QCheckBox(QStringLiteral("규격 인쇄 안함"), m_frameOther);
    chkNormSkip->setObjectName(QStringLiteral("chkNormSkip"));
    chkNormSkip->setGeometry(Units::twipsRect(150, 300, 2400, 300));
    picBase = new QWidget(m_frameOther);
    picBase->setObjectName(QStringLiteral("picBase"));
    picBase->setAutoFillBackground(true);
    QPalette white = picBase->palette();
    white.setColor(QPalette::Window, Qt::white);
    picBase->setPalette(white);
    picBase->setGeometry(Units::twipsRect(120, 660, 2535, 2670));
    cmbNote = QList<QComboBox *>(8, nullptr);
    for (int i = 0; i < 8; ++i) {
        auto *list = new QComboBox(picBase);
        list->setObjectName(QStringLiteral("cmbNote"));
        SetControlIndex(list, i);
        const int row = i / 2;
        // Rows 0 and 1 sit at 75 and 465; rows 2 and 3 move down a further 840 to 1695 and 2085,
        // leaving room for Picture1 at 900 to 1680.
        const int top = 75 + row * 390 + (row >= 2 ? 840 : 0);
        list->setGeometry(Units::twipsRect(i % 2 == 0 ? 75 : 1290, top, 1170, 330));
        // i is captured by value, so each list reports its own index.
        connect(list, &QComboBox::activated, this, [this, i] { cmbNote_Click(i); });
        cmbNote[i] = list;
    }
    Picture1 = new QLabel(picBase);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(Units::twipsRect(75, 900, 2385, 780));
    // The label is given its size first, so the picture is drawn to fit it.
    Picture1->setPixmap(barsPicture(Picture1->size()));

    btnSave = new QPushButton(QStringLiteral("저장 F2"), m_panel);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    btnSave->setGeometry(Units::twipsRect(5880, 3615, 1350, 450));
    btnSave->setAutoDefault(false);
    connect(btnSave, &QPushButton::clicked, this, &frmBarCodePrintSet::btnSave_Click);
    btnClose = new QPushButton(QStringLiteral("닫기 &C"), m_panel);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setGeometry(Units::twipsRect(7305, 3615, 1350, 450));
    btnClose->setAutoDefault(false);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject); // Esc rejects as well

    // Centres the dialog on the primary screen's available area when one exists.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect r(QPoint(0, 0), size());
        r.moveCenter(screen->availableGeometry().center());
        move(r.topLeft());
    }
    // Runs last, once every control it fills exists.
    Form_Load();
}

void frmBarCodePrintSet::Form_Load()
{
    if (parentWidget())
        setWindowIcon(parentWidget()->window()->windowIcon());
    // A failed first-use write is not fatal: the dialog's own defaults apply.
    BarcodeSettings::applySheetDefaults();

    // Index 0 of each list is the blank item.
    for (int i = 0; i < 8; ++i) {
        cmbNote[i]->addItems(
            {kBlank, QStringLiteral("상품명"), QStringLiteral("바코드"), QStringLiteral("금액")});
        cmbNote[i]->setCurrentIndex(0);
    }
    // The item data is the sheet code that paperCode returns, with 0 for a custom sheet.
    cmbPaperList->addItem(SheetNames::custom(), 0);
    cmbPaperList->addItem(SheetNames::sheet1(), 1);
    cmbPaperList->addItem(SheetNames::sheet2(), 2);
    // Selecting the custom sheet enables the geometry fields and loads the custom values.
    selectPaper(0);
    LoadSettings();

    lblInfo->setText(QStringList{QString(), QStringLiteral("  * 위쪽여백 : 위로 이동   → 현재보다 작은값"),
                                 QStringLiteral("               아래로 이동 → 현재보다 큰값"), QString(),
                                 QStringLiteral("  * 왼쪽여백 : 좌로 이동   → 현재보다 작은값"),
                                 QStringLiteral("               우로 이동   → 현재보다 큰값"), QString(),
                                 QStringLiteral("  * 마이너스(-)와 소수점도 설정가능")}
                         .join(QStringLiteral("\r\n")));

    // If no item has the stored code the custom sheet stays selected; a preset match disables the
    // geometry fields and shows the preset values.
    const int stored = BarcodeSettings::wholeNumber(BarcodeSettings::SheetCode, 1);
    for (int i = 0; i < cmbPaperList->count(); ++i) {
        if (cmbPaperList->itemData(i).toInt() == stored) {
            selectPaper(i);
            break;
        }
    }
}

void frmBarCodePrintSet::LoadSettings()
{
    // The custom geometry is loaded only for the custom sheet, so a preset keeps the values it
    // shows.
    if (paperCode() == 0) {
        txtField[0]->setText(storedNumber(BarcodeSettings::CustomWidth));
        txtField[1]->setText(storedNumber(BarcodeSettings::CustomLength));
        txtField[2]->setText(storedNumber(BarcodeSettings::CustomHorizontalGap));
        txtField[6]->setText(storedNumber(BarcodeSettings::CustomVerticalGap));
        txtField[3]->setText(storedNumber(BarcodeSettings::CustomAcross));
        txtField[7]->setText(storedNumber(BarcodeSettings::CustomPerPage));
    }
    chkNormSkip->setChecked(BarcodeSettings::wholeNumber(BarcodeSettings::SkipStand, 0) == 1);
    txtField[4]->setText(storedNumber(BarcodeSettings::MarginTop));
    txtField[5]->setText(storedNumber(BarcodeSettings::MarginLeft));

    // Every list is cleared to blank first, each through cmbNote_Click, so all rows are enabled
    // again before the stored slots are placed.
    for (int i = 0; i < 8; ++i)
        SetComboText(i, QString());

    int first = 0;
    // The layout code picks the first list to fill: 2 gives 0, 3 or 4 gives 2, 5 or 6 gives 4, 1
    // gives 7, and any other value gives 0.
    switch (BarcodeSettings::wholeNumber(BarcodeSettings::layoutCodeKey(), 3)) {
    case 2:
        first = 0;
        break;
    case 3:
    case 4:
        first = 2;
        break;
    case 5:
    case 6:
        first = 4;
        break;
    case 1:
        first = 7;
        break;
    default:
        first = 0;
        break;
    }
    // Without stored slots the sheet printer prints the name and the price: show that, so
    // that saving the dialog keeps them.
    bool anySlot = false;
    for (int slot = 1; slot <= 4; ++slot)
        anySlot = anySlot || BarcodeSettings::has(BarcodeSettings::slotKey(slot));
    const QStringList missing = {QStringLiteral("상품명"), QStringLiteral("금액"), QString(), QString()};
    // Example: layout 3 puts slots 1 to 4 in lists 2 to 5; with first 7 only slot 1 fits, into
    // list 7.
    for (int slot = 1; slot <= 4 && first + slot - 1 <= 7; ++slot) {
        // Once any slot is stored, all four come from storage and a missing one reads as blank.
        const QString text =
            anySlot ? BarcodeSettings::text(BarcodeSettings::slotKey(slot), QString()) : missing[slot - 1];
        SetComboText(first + slot - 1, text);
    }
}

void frmBarCodePrintSet::SetComboText(int index, const QString &text)
{
    QComboBox *list = cmbNote[index];
    // Text that is not among the items gives index -1, which selects no item.
    list->setCurrentIndex(list->findText(text.isEmpty() ? kBlank : text, Qt::MatchExactly));
    cmbNote_Click(index);
}

void frmBarCodePrintSet::selectPaper(int index)
{
    cmbPaperList->setCurrentIndex(index);
    cmbPaperList_Click();
}

int frmBarCodePrintSet::paperCode() const
{
    // -1 when nothing is selected, which no case in cmbPaperList_Click handles.
    return cmbPaperList->currentIndex() < 0 ? -1 : cmbPaperList->currentData().toInt();
}

void frmBarCodePrintSet::setGeometryEnabled(bool on)
{
    // The margin boxes 4 and 5 stay editable for every sheet.
    for (int i : {0, 1, 2, 3, 6, 7})
        txtField[i]->setEnabled(on);
}

void frmBarCodePrintSet::showPreset(const QStringList &values)
{
    // width, length, horizontal gap, vertical gap, across, per sheet
    const int boxes[] = {0, 1, 2, 6, 3, 7};
    for (int i = 0; i < 6; ++i)
        txtField[boxes[i]]->setText(values[i]);
}

void frmBarCodePrintSet::cmbPaperList_Click()
{
    switch (paperCode()) {
    case 0:
        setGeometryEnabled(true);
        LoadSettings();
        break;
    case 1:
        setGeometryEnabled(false);
        // Preset values are only shown here; btnSave_Click stores geometry fields for the custom
        // sheet alone.
        showPreset({"40", "23", "10", "4.6", "4", "40"});
        break;
    case 2:
        setGeometryEnabled(false);
        showPreset({"35", "16", "5.5", "3.1", "5", "70"});
        break;
    default:
        break;
    }
}

bool frmBarCodePrintSet::isBlank(int list) const
{
    return cmbNote[list]->currentText() == kBlank;
}

bool frmBarCodePrintSet::rowEmpty(int row) const
{
    // Rows count from 1; e.g. row 3 covers lists 4 and 5.
    return isBlank(2 * (row - 1)) && isBlank(2 * (row - 1) + 1);
}

void frmBarCodePrintSet::setRowEnabled(int row, bool on)
{
    cmbNote[2 * (row - 1)]->setEnabled(on);
    cmbNote[2 * (row - 1) + 1]->setEnabled(on);
}

void frmBarCodePrintSet::cmbNote_Click(int index)
{
    // Example: list 5 is in row 3.
    const int row = index / 2 + 1;
    if (!isBlank(index)) {
        // At most two adjacent rows can be in use.
        switch (row) {
        case 1:
            setRowEnabled(3, false);
            setRowEnabled(4, false);
            break;
        case 2:
            setRowEnabled(4, false);
            break;
        case 3:
            setRowEnabled(1, false);
            break;
        case 4:
            setRowEnabled(1, false);
            setRowEnabled(2, false);
            break;
        }
    } else if (isBlank(index ^ 1)) {
        switch (row) {
        case 1:
            // Row 4 stays off while row 2 still holds something, because rows 2 and 4 cannot both
            // be in use.
            setRowEnabled(3, true);
            if (rowEmpty(2))
                setRowEnabled(4, true);
            break;
        case 2:
            if (rowEmpty(1))
                setRowEnabled(4, true);
            break;
        case 3:
            if (rowEmpty(4))
                setRowEnabled(1, true);
            break;
        case 4:
            setRowEnabled(2, true);
            break;
        }
    }
}

bool frmBarCodePrintSet::fitsThePaper(const QList<QPair<QString, QString>> &entries)
{
    // The sheet as the printer will read it once saved.
    SheetGeometry sheet;
    // Builds the geometry from the entries about to be saved, so the check uses the new values
    // before anything is written.
    if (!sheetGeometryOf(BarcodeSettings::readSheetForPrinting(entries), &sheet) ||
        !sheet.problem(1).isEmpty())
        return true; // no labels to place; the run says why
    const SheetFit fit = sheet.fitOnPaper(m_paper);
    if (fit.fits())
        return true;
    const bool marginsCanFit = fit.topCanFit && fit.leftCanFit;
    MsgBoxWarn(fit.problem + (marginsCanFit ? QStringLiteral("\r\n여백을 고쳐 주십시오.")
                                            : QStringLiteral("\r\n라벨 설정을 고쳐 주십시오.")));
    // The box to mend: the margin, or the count of a custom sheet that no margin can fit.
    QLineEdit *box = txtField[4];
    if (fit.topFits)
        box = txtField[5];
    if (!fit.topFits && !fit.topCanFit && txtField[7]->isEnabled())
        box = txtField[7];
    else if (fit.topFits && !fit.leftCanFit && txtField[3]->isEnabled())
        box = txtField[3];
    box->setFocus();
    box->selectAll();
    // Returning false keeps the dialog open with the chosen box selected.
    return false;
}

void frmBarCodePrintSet::btnSave_Click()
{
    QList<QPair<QString, QString>> entries;
    entries.append(
        {BarcodeSettings::SkipStand, chkNormSkip->isChecked() ? QStringLiteral("1") : QStringLiteral("0")});
    const int code = paperCode();
    // With no paper chosen the stored sheet stays as it is.
    if (code >= 0)
        entries.append({BarcodeSettings::SheetCode, QString::number(code)});
    if (code == 0) {
        entries.append({BarcodeSettings::CustomWidth, txtField[0]->text()});
        entries.append({BarcodeSettings::CustomLength, txtField[1]->text()});
        entries.append({BarcodeSettings::CustomHorizontalGap, txtField[2]->text()});
        entries.append({BarcodeSettings::CustomVerticalGap, txtField[6]->text()});
        entries.append({BarcodeSettings::CustomAcross, txtField[3]->text()});
        entries.append({BarcodeSettings::CustomPerPage, txtField[7]->text()});
    }
    entries.append({BarcodeSettings::MarginTop, txtField[4]->text()});
    entries.append({BarcodeSettings::MarginLeft, txtField[5]->text()});

    int start = 0;
    for (int i = 0; i < 8; ++i) {
        if (cmbNote[i]->isEnabled() && !isBlank(i)) {
            // The row of the first enabled list that is not blank, given as its even index; 0 when
            // every list is blank.
            start = i - i % 2;
            break;
        }
    }
    // Starting at 6 would make the four slots reach list 9, so the start falls back to row 3.
    if (start == 6)
        start = 4;
    for (int slot = 1; slot <= 4; ++slot)
        entries.append({BarcodeSettings::slotKey(slot), cmbNote[start + slot - 1]->currentText().trimmed()});

    // Rows are checked in the order 1, 2, 4, 3, each only through its first list; if none is in
    // use the code stays 1. LoadSettings maps each code back to a starting list, e.g. 4 back to
    // list 2.
    int layout = 1;
    if (rowInUse(1) && cmbNote[0]->isEnabled())
        layout = 2;
    else if (rowInUse(2) && cmbNote[2]->isEnabled())
        layout = rowInUse(3) && cmbNote[4]->isEnabled() ? 4 : 3;
    else if (rowInUse(4) && cmbNote[6]->isEnabled())
        layout = 6;
    else if (rowInUse(3) && cmbNote[4]->isEnabled())
        layout = 5;
    entries.append({BarcodeSettings::layoutCodeKey(), QString::number(layout)});

    // A failed fit check returns before anything is written.
    if (!fitsThePaper(entries))
        return;

    // Every pair goes in one call; if it fails nothing closes and the user's values stay in the
    // boxes.
    if (!BarcodeSettings::writeAll(entries)) {
        // Keep the window open with what the user set.
        MsgBoxSettingsNotSaved(QStringLiteral("라벨 용지 설정"));
        return;
    }
    accept();
}
