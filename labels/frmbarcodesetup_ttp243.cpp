/*
 * Runs the settings dialog for a thermal label printer. It covers the port, label size, columns,
 * the dot positions of the name, spec, code and price text, the bar code, and the font options.
 * The constructor lays out every control in twips, fills the lists, loads the stored values
 * through BarcodeSettings, then runs the enabling rules once. From then on, signals from the port
 * list, the four print boxes and the column count keep those rules current. Saving first refuses
 * the two free-text command fields if they hold quotes or line breaks. It then writes every value
 * as one ordered list of key and text pairs, and the dialog closes only when that write succeeds.
 */
#include "frmbarcodesetup_ttp243.h"

#include "barcodesettings.h"
#include "formhelpers.h"
#include "msgbox.h"
#include "thermallabelpicture.h"
#include "units.h"
#include "numbers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace {

using BS = BarcodeSettings;

// The window is 9735 x 6825 twips with its border and caption; this is the inside.
constexpr int ClientWidth = 9615;
constexpr int ClientHeight = 6330;

// Positions below are twips inside their parent.
QLabel *caption(QWidget *parent, const QString &text, int left, int top, int width)
{
    // Every caption, text box, combo and check box made by these helpers is 300 twips tall, so
    // controls given the same top sit on one row.
    auto *l = new QLabel(text, parent);
    l->setGeometry(Units::twipsRect(left, top, width, 300));
    return l;
}

// Text boxes default to 540 twips wide, which holds the short numbers every box here takes.
QLineEdit *textBox(QWidget *parent, int left, int top, int width = 540)
{
    auto *e = new QLineEdit(parent);
    e->setGeometry(Units::twipsRect(left, top, width, 300));
    return e;
}

QComboBox *combo(QWidget *parent, const QString &name, bool editable, int left, int top, int width)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(editable);
    if (editable) {
        // What is typed is stored as typed: no completion, and the list stays as given.
        c->setCompleter(nullptr);
        c->setInsertPolicy(QComboBox::NoInsert);
    }
    c->setGeometry(Units::twipsRect(left, top, width, 300));
    return c;
}

QCheckBox *checkBox(QWidget *parent, const QString &name, const QString &text, int left, int top, int width)
{
    auto *c = new QCheckBox(text, parent);
    c->setObjectName(name);
    c->setGeometry(Units::twipsRect(left, top, width, 300));
    return c;
}

QGroupBox *frame(QWidget *parent, const QString &title, int left, int top, int width, int height)
{
    auto *g = new QGroupBox(title, parent);
    g->setGeometry(Units::twipsRect(left, top, width, height));
    return g;
}

QString flag(const QCheckBox *c)
{
    // Stored as "1" or "0"; loadSettings ticks a box only when the stored number equals exactly 1.
    return c->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

// A stored number as a text box shows it: plain decimal text.
QString plain(double v)
{
    // Up to 15 significant digits with no trailing zeros, so a stored 40 shows as "40" and 0.1 as
    // "0.1".
    return QString::number(v, 'g', 15);
}

// A list position from a stored number; no selection when the list has no such entry.
void selectPosition(QComboBox *c, double position)
{
    // A stored 8 for density picks the ninth entry, "8", because that list starts at 0; a negative
    // or too-large number clears the selection to -1.
    const int i = Numbers::roundToInt(position);
    c->setCurrentIndex(i >= 0 && i < c->count() ? i : -1);
}

} // namespace

FrmBarcodeSetup_TTP243::FrmBarcodeSetup_TTP243(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("FrmBarcodeSetup_TTP243"));
    setWindowTitle(QStringLiteral("바코드 인쇄설정 - TTP243"));
    setFont(QFont(QStringLiteral("굴림"), 9));
    setFixedSize(Units::twipsSize(ClientWidth, ClientHeight));
    buildControls();

    ApplyFormDesign(this, true);
    // Lists are filled before loading, because selectPosition and FindComboItem need their entries
    // to be present.
    fillLists();
    loadSettings();
    // Setting values in code raises no click or edit, so the rules are applied here.
    applyRules();
}

void FrmBarcodeSetup_TTP243::buildControls()
{
    // The left frame holds every setting; the label picture sits to its right, from 5040 twips.
    auto *settings = frame(this, QString(), 120, 30, 4800, 6210);
    settings->setObjectName(QStringLiteral("fraSettings"));

    caption(settings, QStringLiteral("통신포트:"), 120, 180, 840);
    // Both port lists share one object name and are told apart by their control index; the second
    // one lists the parallel ports and shows only while LTP is chosen.
    m_combo1[0] = combo(settings, QStringLiteral("Combo1"), false, 990, 180, 1080);
    m_combo1[1] = combo(settings, QStringLiteral("Combo1"), false, 2130, 180, 960);
    SetControlIndex(m_combo1[0], 0);
    SetControlIndex(m_combo1[1], 1);
    m_combo1[1]->hide();

    // Box indexes do not follow screen order: 0–2 are label width, length and gap; 3–4 are the
    // name; 5–6 the bar code; 7–8 the spec; 9 the bar height; 10 the column pitch; 11 the column
    // count; 12–13 the code; 14–15 the price.
    auto newText = [this](QWidget *parent, int index, int left, int top, int width = 540) {
        m_txtInfo[index] = textBox(parent, left, top, width);
        m_txtInfo[index]->setObjectName(QStringLiteral("txtInfo"));
        SetControlIndex(m_txtInfo[index], index);
    };
    // Print box indexes are 0 name, 1 spec, 2 code and 3 price; each one starts ticked.
    auto newPrn = [this](QWidget *parent, int index, const QString &text, int left, int top, int width) {
        m_chkPrn[index] = checkBox(parent, QStringLiteral("chkPrn"), text, left, top, width);
        SetControlIndex(m_chkPrn[index], index);
        m_chkPrn[index]->setChecked(true);
    };

    auto *label = frame(settings, QStringLiteral("라벨설정(단위: mm)"), 90, 510, 4620, 630);
    caption(label, QStringLiteral("폭:"), 120, 255, 300);
    newText(label, 0, 420, 255);
    caption(label, QStringLiteral("길이:"), 1050, 255, 450);
    newText(label, 1, 1500, 255);
    caption(label, QStringLiteral("간격:"), 2130, 255, 450);
    newText(label, 2, 2580, 255);
    m_chk2Pair = checkBox(label, QStringLiteral("chk2Pair"), QStringLiteral("상하2부"), 3330, 255, 1200);

    auto *columns = frame(settings, QStringLiteral("다단설정(라벨의 가로갯수)"), 90, 1170, 4620, 630);
    caption(columns, QStringLiteral("단수:"), 120, 255, 450);
    newText(columns, 11, 570, 255);
    caption(columns, QStringLiteral("한단폭:"), 1290, 255, 630);
    newText(columns, 10, 1920, 255);
    caption(columns, QStringLiteral("mm"), 2520, 255, 360);

    auto *code = frame(settings, QStringLiteral("관리코드 인쇄좌표(dot)"), 90, 1830, 2280, 630);
    newPrn(code, 2, QString(), 120, 255, 270);
    caption(code, QStringLiteral("X:"), 450, 255, 210);
    newText(code, 12, 660, 255);
    caption(code, QStringLiteral("Y:"), 1290, 255, 210);
    newText(code, 13, 1500, 255);
    // The code print box alone starts unticked, matching the default of 0 that loadSettings uses
    // for it.
    m_chkPrn[2]->setChecked(false);

    auto *price = frame(settings, QStringLiteral("단가 인쇄 좌표(dot)"), 2430, 1830, 2280, 630);
    newPrn(price, 3, QString(), 120, 255, 270);
    caption(price, QStringLiteral("X:"), 450, 255, 210);
    newText(price, 14, 660, 255);
    caption(price, QStringLiteral("Y:"), 1290, 255, 210);
    newText(price, 15, 1500, 255);

    auto *names = frame(settings, QStringLiteral("상품명/규격 인쇄좌표(dot)"), 90, 2490, 4620, 990);
    newPrn(names, 0, QStringLiteral("품명:"), 120, 255, 810);
    caption(names, QStringLiteral("X:"), 990, 255, 210);
    newText(names, 3, 1200, 255);
    caption(names, QStringLiteral("Y:"), 1830, 255, 210);
    newText(names, 4, 2040, 255);
    newPrn(names, 1, QStringLiteral("규격:"), 120, 615, 810);
    caption(names, QStringLiteral("X:"), 990, 615, 210);
    newText(names, 7, 1200, 615);
    caption(names, QStringLiteral("Y:"), 1830, 615, 210);
    newText(names, 8, 2040, 615);

    // Coordinates are in dots while label sizes are in mm; at 8 dots per mm, a 40 mm label is 320
    // dots wide.
    auto *bars = frame(settings, QStringLiteral("바코드(단위:dot, 1mm = 8dots)"), 90, 3510, 4620, 1320);
    caption(bars, QStringLiteral("X:"), 120, 255, 210);
    newText(bars, 5, 330, 255);
    caption(bars, QStringLiteral("Y:"), 960, 255, 210);
    newText(bars, 6, 1170, 255);
    caption(bars, QStringLiteral("바높이:"), 1800, 255, 630);
    newText(bars, 9, 2430, 255);
    caption(bars, QStringLiteral("바넓이:"), 3060, 255, 630);
    m_cmbBarWidth = combo(bars, QStringLiteral("cmbBarWidth"), false, 3690, 255, 810);
    caption(bars, QStringLiteral("종류:"), 120, 615, 450);
    m_cboBarType = combo(bars, QStringLiteral("cboBarType"), true, 570, 615, 1500);
    m_chkHumanRead = checkBox(bars, QStringLiteral("chkHumanRead"),
                              QStringLiteral("바코드 밑에 숫자표시(TTP243/245 전용)"), 120, 975, 4350);
    m_chkHumanRead->setChecked(true);

    caption(settings, QStringLiteral("폰트이름:"), 120, 4920, 840);
    m_cmbFontAdv = combo(settings, QStringLiteral("cmbFontAdv"), true, 990, 4920, 1500);
    m_chkReversePrn =
        checkBox(settings, QStringLiteral("chkReversePrn"), QStringLiteral("역방향인쇄"), 2700, 4920, 1500);
    caption(settings, QStringLiteral("폰트농도:"), 120, 5280, 840);
    m_cmbDensity = combo(settings, QStringLiteral("cmbDensity"), false, 990, 5280, 750);
    caption(settings, QStringLiteral("(15:가장 진함 / TTP243 모델만 지원)"), 1830, 5280, 2880);
    caption(settings, QStringLiteral("폰트크기:"), 120, 5640, 840);
    m_cmbFontSize = combo(settings, QStringLiteral("cmbFontSize"), false, 990, 5640, 750);
    caption(settings, QStringLiteral("(8:가장 큼 / TTP243 모델만 지원)"), 1830, 5640, 2880);

    m_picture = new ThermalLabelPicture(this);
    m_picture->setObjectName(QStringLiteral("picLabel"));
    m_picture->setGeometry(Units::twipsRect(5040, 90, 4470, 5310));

    // Hidden for good: the font memory choice is kept but not offered.
    m_chkHanMem =
        checkBox(this, QStringLiteral("chkHanMem"), QStringLiteral("한글 메모리 사용"), 5040, 5490, 2250);
    m_chkHanMem->hide();

    // "F2" in the caption binds no key; "&C" gives Alt+C.
    m_btnSave = new QPushButton(QStringLiteral("저장 F2"), this);
    m_btnSave->setObjectName(QStringLiteral("btnSave"));
    m_btnSave->setGeometry(Units::twipsRect(6960, 5850, 1215, 390));
    m_btnClose = new QPushButton(QStringLiteral("닫기 &C"), this);
    m_btnClose->setObjectName(QStringLiteral("btnClose"));
    m_btnClose->setGeometry(Units::twipsRect(8280, 5850, 1215, 390));
    // Enter in a box must not press a button.
    for (QPushButton *b : {m_btnSave, m_btnClose}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    // Saving closes the dialog with accept only when saveSettings returns true; when it refuses,
    // the dialog stays open.
    connect(m_btnSave, &QPushButton::clicked, this, [this] {
        if (saveSettings())
            accept();
    });
    connect(m_btnClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_combo1[0], &QComboBox::currentIndexChanged, this, [this] { updatePortList(); });
    for (int i = 0; i < 4; ++i)
        connect(m_chkPrn[i], &QCheckBox::toggled, this, [this, i] { updateFieldBoxes(i); });
    connect(m_txtInfo[11], &QLineEdit::textChanged, this, [this] { updatePitchBox(); });
    // While the hidden memory box is ticked, the font name list is disabled.
    connect(m_chkHanMem, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            m_cmbFontAdv->setEnabled(false);
    });

    // Tab order follows the window from top to bottom.
    QList<QWidget *> order = {m_combo1[0],    m_combo1[1],   m_txtInfo[0],    m_txtInfo[1],  m_txtInfo[2],
                              m_chk2Pair,     m_txtInfo[11], m_txtInfo[10],   m_chkPrn[2],   m_txtInfo[12],
                              m_txtInfo[13],  m_chkPrn[3],   m_txtInfo[14],   m_txtInfo[15], m_chkPrn[0],
                              m_txtInfo[3],   m_txtInfo[4],  m_chkPrn[1],     m_txtInfo[7],  m_txtInfo[8],
                              m_txtInfo[5],   m_txtInfo[6],  m_txtInfo[9],    m_cmbBarWidth, m_cboBarType,
                              m_chkHumanRead, m_cmbFontAdv,  m_chkReversePrn, m_cmbDensity,  m_cmbFontSize,
                              m_chkHanMem,    m_btnSave,     m_btnClose};
    // Each neighbouring pair is chained in turn, so Tab walks the list from the first port list to
    // the close button.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void FrmBarcodeSetup_TTP243::fillLists()
{
    // Position 0 is LTP and positions 1 to 9 are COM1 to COM9, so the stored port type is the list
    // position: 3 means COM3.
    m_combo1[0]->addItem(QStringLiteral("LTP"));
    for (int i = 1; i <= 9; ++i)
        m_combo1[0]->addItem(QStringLiteral("COM%1").arg(i));
    // The stored parallel port is counted from 1, so loadSettings subtracts 1 from it and saving
    // adds 1 back.
    for (int i = 1; i <= 3; ++i)
        m_combo1[1]->addItem(QStringLiteral("LTP%1").arg(i));
    m_cboBarType->addItems({"128",   "128M",    "EAN128",  "25",   "25C",    "39",     "39C",  "93",
                            "EAN13", "EAN13+2", "EAN13+5", "EAN8", "EAN8+2", "EAN8+5", "CODA", "POST",
                            "UPCA",  "UPCA+2",  "UPCA+5",  "UPCE", "UPCE+2", "UPCE+5"});

    m_cmbFontAdv->clear();
    // The list includes a blank entry; setEditText shows the stored name even when the list has no
    // entry for it.
    m_cmbFontAdv->addItems({"K", "TSC_0.BF2", "3", ""});
    m_cmbFontAdv->setEditText(BS::text(BS::FontName, QStringLiteral("K")));

    m_cmbDensity->clear();
    // Here the position equals the value from 0 to 15, so saving writes the current index.
    for (int i = 0; i <= 15; ++i)
        m_cmbDensity->addItem(QString::number(i));
    selectPosition(m_cmbDensity, BS::number(BS::Density, 8));

    m_cmbFontSize->clear();
    for (int i = 1; i <= 8; ++i)
        m_cmbFontSize->addItem(QString::number(i));
    // Matched by text because this list starts at 1: a stored 1 finds "1" at position 0. A value
    // outside 1–8 leaves no selection, and saving would then write empty text.
    m_cmbFontSize->setCurrentIndex(
        m_cmbFontSize->findText(plain(BS::number(BS::FontSize, 1)), Qt::MatchExactly));

    m_cmbBarWidth->clear();
    // A stored width of 2 selects position 1; saving writes the numeric value of the chosen text.
    m_cmbBarWidth->addItems({"1", "2"});
}

void FrmBarcodeSetup_TTP243::loadSettings()
{
    auto tick = [](QCheckBox *c, const QString &key, double def) {
        // Any stored number other than 1, including the default when nothing is stored, leaves the
        // box unticked.
        c->setChecked(BS::number(key, def) == 1);
    };
    auto show = [this](int index, const QString &key, double def) {
        m_txtInfo[index]->setText(plain(BS::number(key, def)));
    };

    tick(m_chk2Pair, BS::TwoUp, 0);
    tick(m_chkHumanRead, BS::HumanReadable, 1);
    selectPosition(m_combo1[0], BS::number(BS::PortType, 1));
    selectPosition(m_combo1[1], BS::number(BS::ParallelPort, 1) - 1);
    tick(m_chkReversePrn, BS::ReversePrint, 0);
    show(0, BS::LabelWidth, 40);
    show(1, BS::LabelLength, 20);
    show(2, BS::LabelGap, 3);
    show(12, BS::CodeX, 10);
    show(13, BS::CodeY, 10);
    show(3, BS::NameX, 10);
    show(4, BS::NameY, 10);
    show(7, BS::StandX, 10);
    show(8, BS::StandY, 20);
    show(14, BS::PriceX, 120);
    show(15, BS::PriceY, 20);
    show(5, BS::BarX, 10);
    show(6, BS::BarY, 60);
    show(9, BS::BarHeight, 60);
    selectPosition(m_cmbBarWidth, BS::number(BS::BarWidth, 2) - 1);

    // The first entry that begins with the stored name; a name that begins none (typed by
    // hand) is shown as it is, so saving again keeps it.
    const QString barType = BS::text(BS::BarType, QStringLiteral("128M"));
    if (FindComboItem(m_cboBarType, barType, true) < 0)
        m_cboBarType->setEditText(barType);

    show(11, BS::Columns, 1);
    // The column pitch defaults to 0; it is editable only while the column count is above 1.
    show(10, BS::ColumnPitch, 0);
    tick(m_chkPrn[0], BS::PrintName, 1);
    tick(m_chkPrn[1], BS::PrintStand, 1);
    tick(m_chkPrn[2], BS::PrintCode, 0);
    tick(m_chkPrn[3], BS::PrintPrice, 1);
    tick(m_chkHanMem, BS::HangulMemory, 0);
}

void FrmBarcodeSetup_TTP243::applyRules()
{
    // These are the same updates the signals run, applied once to the loaded values.
    updatePortList();
    for (int i = 0; i < 4; ++i)
        updateFieldBoxes(i);
    updatePitchBox();
    if (m_chkHanMem->isChecked())
        m_cmbFontAdv->setEnabled(false);
}

void FrmBarcodeSetup_TTP243::updatePortList()
{
    // The parallel port list appears only while LTP, at position 0, is chosen.
    m_combo1[1]->setVisible(m_combo1[0]->currentIndex() == 0);
}

void FrmBarcodeSetup_TTP243::updateFieldBoxes(int field)
{
    // Row i gives the X and Y boxes of print box i, in the same order as the print box indexes.
    static const int boxes[4][2] = {{3, 4}, {7, 8}, {12, 13}, {14, 15}};
    const bool on = m_chkPrn[field]->isChecked();
    m_txtInfo[boxes[field][0]]->setEnabled(on);
    m_txtInfo[boxes[field][1]]->setEnabled(on);
}

void FrmBarcodeSetup_TTP243::updatePitchBox()
{
    // A column count of 2 or more enables the pitch box; a count of 1 disables it.
    m_txtInfo[10]->setEnabled(Numbers::val(m_txtInfo[11]->text()) > 1);
}

bool FrmBarcodeSetup_TTP243::refuseCommandText(QComboBox *box, const QString &what)
{
    const QString t = box->currentText();
    // Empty text passes; only a double quote, CR or LF refuses the save.
    if (!t.contains(QLatin1Char('"')) && !t.contains(QLatin1Char('\r')) && !t.contains(QLatin1Char('\n')))
        return false;
    MsgBoxWarn(QStringLiteral("%1에는 큰따옴표(\")나 줄바꿈을 쓸 수 없습니다.").arg(what));
    // Focus goes to the refused list so it can be corrected straight away.
    box->setFocus();
    return true;
}

bool FrmBarcodeSetup_TTP243::saveSettings()
{
    // These two go into the printer's commands as they are.
    if (refuseCommandText(m_cmbFontAdv, QStringLiteral("폰트이름")) ||
        refuseCommandText(m_cboBarType, QStringLiteral("바코드 종류")))
        return false;

    auto text = [this](int i) { return m_txtInfo[i]->text(); };
    // Text boxes are saved exactly as typed, with no numeric check; the font size is saved as its
    // text, the density and port as list positions.
    const QList<QPair<QString, QString>> values = {
        {BS::TwoUp, flag(m_chk2Pair)},
        {BS::FontName, m_cmbFontAdv->currentText()},
        {BS::Density, QString::number(m_cmbDensity->currentIndex())},
        {BS::FontSize, m_cmbFontSize->currentText()},
        {BS::HumanReadable, flag(m_chkHumanRead)},
        {BS::PortType, QString::number(m_combo1[0]->currentIndex())},
        {BS::ParallelPort, QString::number(m_combo1[1]->currentIndex() + 1)},
        {BS::ReversePrint, flag(m_chkReversePrn)},
        {BS::LabelWidth, text(0)},
        {BS::LabelLength, text(1)},
        {BS::LabelGap, text(2)},
        {BS::CodeX, text(12)},
        {BS::CodeY, text(13)},
        {BS::NameX, text(3)},
        {BS::NameY, text(4)},
        {BS::StandX, text(7)},
        {BS::StandY, text(8)},
        {BS::PriceX, text(14)},
        {BS::PriceY, text(15)},
        {BS::BarX, text(5)},
        {BS::BarY, text(6)},
        {BS::BarHeight, text(9)},
        {BS::BarWidth, plain(Numbers::val(m_cmbBarWidth->currentText()))},
        {BS::BarType, m_cboBarType->currentText()},
        {BS::Columns, text(11)},
        {BS::ColumnPitch, text(10)},
        {BS::PrintName, flag(m_chkPrn[0])},
        {BS::PrintStand, flag(m_chkPrn[1])},
        {BS::PrintCode, flag(m_chkPrn[2])},
        {BS::PrintPrice, flag(m_chkPrn[3])},
        {BS::HangulMemory, flag(m_chkHanMem)},
    };
    // When the write fails, a message names the settings and the dialog stays open with every edit
    // kept.
    if (!BS::writeAll(values)) {
        MsgBoxSettingsNotSaved(QStringLiteral("인쇄 설정"));
        return false;
    }
    return true;
}

void FrmBarcodeSetup_TTP243::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centring happens only on the first showing; showing the dialog again after hiding it keeps
    // wherever it was moved.
    if (m_centred)
        return;
    m_centred = true;
    // The dialog's own screen is used when it has one, otherwise the primary screen; the frame
    // geometry includes the border, so the whole window is centred.
    if (QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

void FrmBarcodeSetup_TTP243::keyPressEvent(QKeyEvent *event)
{
    // The window has no keys of its own: Escape does not close it.
    if (event->key() == Qt::Key_Escape) {
        // Accepting the key stops it reaching QDialog, whose Escape handling would reject the
        // dialog.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
