/*
 * Builds the main window's widgets at twip positions, wires the buttons, function keys and list
 * events to their handlers, and manages the window's size and placement. The constructor creates
 * the high-resolution printer, builds the four framed areas, binds the keys and then runs
 * Form_Load, which sizes the window, applies the shared design, loads the print and printer
 * options, resets the edit area and queries the list. Form_Resize keeps the list frame following
 * the window. showEvent fits the framed window to the screen once and records that layout.
 * closeEvent refuses to close during a print run and writes the layout back only when it has
 * changed since then.
 */
#include "frmmain.h"

#include "memoedit.h"

#include "hosturl.h"

#include "cfppreview.h"
#include "chameleonbutton.h"
#include "formhelpers.h"
#include "formini.h"
#include "fpspread.h"
#include "globals.h"
#include "modexcel.h"
#include "msgbox.h"
#include "qxcombo.h"
#include "qxtext.h"
#include "spreadtoolkit.h"
#include "sspanel.h"
#include "ssoption.h"
#include "uiseam.h"
#include "units.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QScreen>
#include <QShortcut>
#include <QUrl>

namespace {

// The design colour of caption panels; ApplyFormDesign turns it into the house colours.
constexpr quint32 kPanelDesignColor = 0x808000;
constexpr quint32 kRedText = 0x0000FF;

// Each call builds a fresh QFont, so a caller may change its copy, as the barcode box does,
// without affecting the other text boxes or the memo.
QFont boxFont()
{
    QFont f(QStringLiteral("굴림"));
    f.setPointSizeF(9.75);
    return f;
}

// Nothing keeps the returned pointer in most calls: the panel belongs to its Qt parent and is
// never touched again after it is placed.
SSPanel *makePanel(QWidget *parent, const QString &caption, const QRect &rect)
{
    auto *panel = new SSPanel(caption, parent);
    panel->setBackColor(kPanelDesignColor);
    panel->setForeColor(0xFFFFFF);
    panel->setBevelOuter(SSPanel::BevelRaised);
    panel->setGeometry(rect);
    return panel;
}

// An index below zero leaves the box without a control index, as for the batch count box, which
// stands alone; boxes of one group share a name and differ only by index.
QxText *makeText(QWidget *parent, const QString &name, int index, const QRect &rect)
{
    auto *box = new QxText(parent);
    box->setObjectName(name);
    if (index >= 0)
        SetControlIndex(box, index);
    box->setFont(boxFont());
    box->setGeometry(rect);
    return box;
}

ChameleonButton *makeButton(QWidget *parent, const QString &name, const QString &caption, const QRect &rect)
{
    auto *button = new ChameleonButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(rect);
    return button;
}

// All four frames share the object name "Frame" and are told apart only by their index: 0 list, 1
// edit, 2 search, 3 printer.
QGroupBox *makeFrame(QWidget *parent, const QString &caption, int index, const QRect &rect)
{
    auto *frame = new QGroupBox(caption, parent);
    frame->setObjectName(QStringLiteral("Frame"));
    SetControlIndex(frame, index);
    frame->setGeometry(rect);
    return frame;
}

// Every geometry in this file is given in twips and turned into pixels here, so the numbers match
// the design sizes in the header.
QRect tw(int left, int top, int width, int height)
{
    return Units::twipsRect(left, top, width, height);
}

// The window's own icon: a label with bars.
QIcon labelIcon()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QColor(60, 60, 60));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(1.5, 5.5, 29, 21), 3, 3);
    // Entries alternate bar and gap: even indices are filled and odd ones only move x on; the loop
    // stops after twelve entries or once x reaches 27, which keeps the bars inside the rounded
    // rectangle.
    const int bars[] = {2, 1, 1, 3, 1, 2, 2, 1, 3, 1, 1, 2};
    int x = 6;
    for (int i = 0; i < 12 && x < 27; ++i) {
        if (i % 2 == 0)
            p.fillRect(x, 9, bars[i], 14, Qt::black);
        x += bars[i];
    }
    return QIcon(pixmap);
}

} // namespace

// Qt::Window keeps this a top-level window even when it is given a parent.
FrmMain::FrmMain(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FrmMain"));
    setWindowTitle(QStringLiteral("Taleno 바코드 라벨 출력 프로그램"));
    setWindowIcon(labelIcon());
    setFont(QFont(QStringLiteral("굴림"), 9));
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // The order matters: bindKeys reads the button pointers that buildControls sets, and Form_Load
    // needs every control in place.
    buildControls();
    bindKeys();
    Form_Load();
}

FrmMain::~FrmMain() = default;

void FrmMain::buildControls()
{
    buildEditArea();
    buildSearchArea();
    buildListArea();
    buildPrinterArea();
}

void FrmMain::buildEditArea()
{
    m_frameEdit = makeFrame(this, QStringLiteral(" 상품 관리 "), 1, tw(60, 120, 7995, 4005));
    QWidget *f = m_frameEdit;

    // The lists are sized before the lambdas fill them by index; the indices are not in screen
    // order, since barcode is 2 and standard is 3.
    txtData = QList<QxText *>(6, nullptr);
    chkAuto = QList<QCheckBox *>(2, nullptr);
    // Each row is a caption panel 1485 twips wide with its text box 45 twips to the right, at
    // panelLeft + 1530.
    const auto dataRow = [&](const QString &caption, int panelLeft, int top, int index, int width) {
        makePanel(f, caption, tw(panelLeft, top, 1485, 330));
        txtData[index] = makeText(f, QStringLiteral("txtData"), index, tw(panelLeft + 1530, top, width, 330));
    };
    const auto autoBox = [&](int index, int left, int top) {
        auto *box = new QCheckBox(QStringLiteral("자동"), f);
        box->setObjectName(QStringLiteral("chkAuto"));
        SetControlIndex(box, index);
        box->setGeometry(tw(left, top, 795, 255));
        chkAuto[index] = box;
    };

    dataRow(QStringLiteral("*관리코드"), 210, 390, 0, 2145);
    autoBox(0, 3930, 450);
    dataRow(QStringLiteral("*상 품 명"), 210, 840, 1, 6015);
    txtData[1]->setIMEMode(10); // Hangul
    dataRow(QStringLiteral(" 규    격"), 210, 1290, 3, 2145);
    dataRow(QStringLiteral(" 바 코 드"), 4080, 1290, 2, 1485);
    // Thirteen digits fit this narrow box only a little smaller.
    QFont barcodeFont = boxFont();
    barcodeFont.setPointSizeF(9);
    txtData[2]->setFont(barcodeFont);
    autoBox(1, 7140, 1350);
    dataRow(QStringLiteral(" 매 입 가"), 210, 1740, 4, 2145);
    dataRow(QStringLiteral(" 판 매 가"), 4080, 1740, 5, 2145);
    // Only the two price boxes take digits alone and show thousands separators.
    for (int i : {4, 5}) {
        txtData[i]->setAcceptType(CharacterType::Numbers);
        txtData[i]->setShowSeparate(true);
    }

    makePanel(f, QStringLiteral(" 메    모"), tw(210, 2190, 1485, 1125));
    txtBigo = new MemoEdit(f);
    txtBigo->setObjectName(QStringLiteral("txtBigo"));
    txtBigo->setFont(boxFont());
    txtBigo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtBigo->setTabChangesFocus(true);
    txtBigo->setGeometry(tw(1740, 2190, 6015, 1125));

    btnPrint =
        makeButton(f, QStringLiteral("btnPrint"), QStringLiteral("인쇄 F7  "), tw(270, 3510, 1125, 435));
    btnExcel =
        makeButton(f, QStringLiteral("btnExcel"), QStringLiteral("엑셀 F8  "), tw(2100, 3510, 1125, 435));
    // Hidden yet still usable: bindKeys routes F7 and F8 to these buttons through window shortcuts
    // that call click() directly.
    btnPrint->hide();
    btnExcel->hide();
    btnRecAdd =
        makeButton(f, QStringLiteral("btnRecAdd"), QStringLiteral("추가 F2  "), tw(5430, 3450, 1125, 435));
    btnSave =
        makeButton(f, QStringLiteral("btnSave"), QStringLiteral("저장 F3  "), tw(6600, 3450, 1125, 435));

    connect(btnRecAdd, &QPushButton::clicked, this, [this] { btnRecAdd_Click(); });
    connect(btnSave, &QPushButton::clicked, this, [this] { btnSave_Click(); });
    connect(btnPrint, &QPushButton::clicked, this, [this] { btnPrint_Click(); });
    connect(btnExcel, &QPushButton::clicked, this, [this] { btnExcel_Click(); });
}

void FrmMain::buildSearchArea()
{
    m_frameSearch = makeFrame(this, QStringLiteral(" 검색 조건 "), 2, tw(8130, 3000, 6975, 1125));
    QWidget *f = m_frameSearch;
    txtSearch = QList<QxText *>(3, nullptr);
    makePanel(f, QStringLiteral("관리코드"), tw(120, 240, 1485, 330));
    txtSearch[0] = makeText(f, QStringLiteral("txtSearch"), 0, tw(1650, 240, 2115, 330));
    auto *hint = new QLabel(QStringLiteral("검색조건 입력 후 [조회 F5] 누르세요"), f);
    hint->setObjectName(QStringLiteral("lblHint"));
    hint->setGeometry(tw(3840, 330, 3000, 255));
    makePanel(f, QStringLiteral("상 품 명"), tw(120, 660, 1485, 330));
    txtSearch[1] = makeText(f, QStringLiteral("txtSearch"), 1, tw(1650, 660, 2115, 330));
    makePanel(f, QStringLiteral("바 코 드"), tw(3810, 660, 1485, 330));
    txtSearch[2] = makeText(f, QStringLiteral("txtSearch"), 2, tw(5340, 660, 1515, 330));
}

void FrmMain::buildListArea()
{
    m_frameList = makeFrame(this, QStringLiteral(" 상품 목록 "), 0, tw(60, 4230, 15045, 6285));
    QWidget *f = m_frameList;

    btnSelect = makeButton(f, QStringLiteral("btnSelect"), QStringLiteral("전체 선택/해제      "),
                           tw(120, 240, 1455, 330));
    makePanel(f, QStringLiteral("인쇄 단가"), tw(1950, 240, 1755, 330));
    optPrice = QList<SSOption *>(2, nullptr);
    const QStringList prices = {QStringLiteral("매입가"), QStringLiteral("판매가")};
    // Index 0 is the purchase price and 1 the selling price; chosenPrice picks the column from
    // whether optPrice[0] is set.
    for (int i = 0; i < 2; ++i) {
        optPrice[i] = new SSOption(prices[i], f);
        optPrice[i]->setObjectName(QStringLiteral("optPrice"));
        SetControlIndex(optPrice[i], i);
        optPrice[i]->setGeometry(tw(i == 0 ? 3810 : 4830, 270, 975, 255));
    }
    makePanel(f, QStringLiteral("일괄 인쇄 매수"), tw(5940, 240, 1755, 330));
    // Index -1, so this box gets no control index.
    txtCount = makeText(f, QStringLiteral("txtCount"), -1, tw(7740, 240, 1215, 330));
    txtCount->setAcceptType(CharacterType::Numbers);
    txtCount->setShowSeparate(true);
    btnSetCount =
        makeButton(f, QStringLiteral("btnSetCount"), QStringLiteral("적용  "), tw(9000, 240, 735, 330));
    btnQuery =
        makeButton(f, QStringLiteral("btnQuery"), QStringLiteral("조회 F5  "), tw(12600, 210, 1125, 390));
    btnRecDel =
        makeButton(f, QStringLiteral("btnRecDel"), QStringLiteral("삭제 F4  "), tw(13770, 210, 1125, 390));
    btnRecDel->setForeColor(kRedText);

    spList = new FpSpread(f);
    spList->setObjectName(QStringLiteral("spList"));
    spList->setGeometry(tw(90, 660, 14835, 5505));
    // Ten columns matching ListColumn 1..10; row 0 holds the headers.
    spList->setMaxCols(10);
    const QStringList headers = {QStringLiteral("선택"),     QStringLiteral("상품 code"),
                                 QStringLiteral("관리코드"), QStringLiteral("바 코 드"),
                                 QStringLiteral("상 품 명"), QStringLiteral("규    격"),
                                 QStringLiteral("매 입 가"), QStringLiteral("판 매 가"),
                                 QStringLiteral("매수"),     QStringLiteral("비    고")};
    const int widthsPx[] = {40, 60, 110, 120, 300, 140, 85, 85, 50, 100};
    for (int c = 1; c <= 10; ++c) {
        spList->SetText(c, 0, headers[c - 1]);
        spList->setColWidth(c, FpSpread::pxToColWidth(widthsPx[c - 1]));
    }
    // Columns col..col2 with row -1 address whole columns, so the cell type covers every row,
    // including rows added later by a query.
    const auto columnType = [this](int col, int col2, int type) {
        spList->setCol(col);
        spList->setCol2(col2);
        spList->setRow(-1);
        spList->setCellType(type);
    };
    columnType(ColChoice, ColChoice, FpSpread::CellTypeCheckBox);
    // One call covers both price columns, 7 and 8.
    columnType(ColInPrice, ColOutPrice, FpSpread::CellTypeNumber);
    columnType(ColCopies, ColCopies, FpSpread::CellTypeNumber);

    // The print buffer: the sheet printer finds its columns by these header texts.
    spListSub = new FpSpread(this);
    // Parented to the window rather than the list frame; Form_Load hides it, and sheetRun refills
    // it before every sheet print.
    spListSub->setObjectName(QStringLiteral("spListSub"));
    spListSub->setGeometry(tw(6300, 8160, 8685, 2250));
    spListSub->setMaxCols(6);
    const QStringList bufferHeaders = {QStringLiteral("코드"),   QStringLiteral("상품명"),
                                       QStringLiteral("바코드"), QStringLiteral("금액"),
                                       QStringLiteral("매수"),   QStringLiteral("기타")};
    for (int c = 1; c <= 6; ++c)
        spListSub->SetText(c, 0, bufferHeaders[c - 1]);
    // Starts with no data rows; sheetRun sizes it for each run.
    spListSub->setMaxRows(0);

    connect(btnQuery, &QPushButton::clicked, this, [this] { RecQuery(); });
    connect(btnRecDel, &QPushButton::clicked, this, [this] { btnRecDel_Click(); });
    connect(btnSelect, &QPushButton::clicked, this, [this] { btnSelect_Click(); });
    connect(btnSetCount, &QPushButton::clicked, this, [this] { btnSetCount_Click(); });
    // Must come after spList exists, since it connects to the list's edit and change signals.
    watchCopyCounts();
    // Row 0 is the header row, so a click there loads no record.
    connect(spList, &FpSpread::Click, this, [this](int, int row) {
        if (row > 0)
            ShowRecord(row);
    });
    connect(spList, &FpSpread::KeyDown, this,
            [this](int keyCode, int shift) { SpreadKeyDown(spList, keyCode, shift); });
    // Only button code 2 opens the list's popup menu; other buttons are ignored here.
    connect(spList, &FpSpread::MouseUp, this, [this](int button, int, int, int) {
        if (button == 2)
            ShowSpreadPopupMenu(this, spList, false, QString(), false, true);
    });
}

void FrmMain::buildPrinterArea()
{
    m_framePrinter = makeFrame(this, QStringLiteral(" 프린터 선택 "), 3, tw(8130, 120, 3345, 2775));
    QFont bold = font();
    bold.setBold(true);
    // Child widgets inherit this bold font, which is why each option below gets a non-bold copy.
    m_framePrinter->setFont(bold);
    QWidget *f = m_framePrinter;
    optPrinter = QList<SSOption *>(2, nullptr);
    optPrinter[0] = new SSOption(QStringLiteral("일반 프린터(잉크젯, 레이저)"), f);
    optPrinter[0]->setGeometry(tw(210, 330, 2565, 285));
    optPrinter[1] = new SSOption(QStringLiteral("전용 프린터(TTP-243 / 244 / 245)"), f);
    optPrinter[1]->setGeometry(tw(210, 1200, 3075, 285));
    for (int i = 0; i < 2; ++i) {
        optPrinter[i]->setObjectName(QStringLiteral("optPrinter"));
        SetControlIndex(optPrinter[i], i);
        QFont normal = font();
        normal.setBold(false); // the frame's caption alone is bold
        optPrinter[i]->setFont(normal);
        // toggled fires for both the button turning on and the one turning off; acting only on
        // "on" runs optPrinter_Click once per change, with the chosen index.
        connect(optPrinter[i], &QAbstractButton::toggled, this, [this, i](bool on) {
            if (on)
                optPrinter_Click(i);
        });
    }
    cmbPrinter = new QxCombo(f);
    cmbPrinter->setObjectName(QStringLiteral("cmbPrinter"));
    QFont listFont(QStringLiteral("굴림체"));
    listFont.setPointSizeF(9.75);
    listFont.setBold(false);
    cmbPrinter->setFont(listFont);
    cmbPrinter->setGeometry(tw(210, 660, 2535, 315));
    connect(cmbPrinter, &QxCombo::Click, this, [this] { cmbPrinter_Click(); });

    // These buttons sit on the window itself, to the right of the printer frame, not inside it.
    btnSetPrint = makeButton(this, QStringLiteral("btnSetPrint"), QStringLiteral("인쇄설정    "),
                             tw(11580, 120, 1125, 390));
    btnBarcodePrint = makeButton(this, QStringLiteral("btnBarcodePrint"), QStringLiteral("인쇄 F6  "),
                                 tw(12750, 120, 1125, 390));
    btnClose =
        makeButton(this, QStringLiteral("btnClose"), QStringLiteral("닫기 &C  "), tw(13920, 120, 1125, 390));
    btnHelp = makeButton(this, QStringLiteral("btnHelp"), QStringLiteral("라벨 용지 주문      "),
                         tw(11580, 570, 3465, 1095));
    btnHelp2 = makeButton(this, QStringLiteral("btnHelp2"),
                          QStringLiteral("바코드 전용 프린터 주문          "), tw(11580, 1770, 3465, 1095));
    for (ChameleonButton *b : {btnHelp, btnHelp2}) {
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
    }

    connect(btnSetPrint, &QPushButton::clicked, this, [this] { btnSetPrint_Click(); });
    connect(btnBarcodePrint, &QPushButton::clicked, this, [this] { btnBarcodePrint_Click(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { btnClose_Click(); });
    // Both order buttons open a page on the shop host with a fixed category query.
    connect(btnHelp, &QPushButton::clicked, this,
            [this] { openShopPage(QStringLiteral("/html/paper.php"), QStringLiteral("category_code=10")); });
    connect(btnHelp2, &QPushButton::clicked, this,
            [this] { openShopPage(QStringLiteral("/html/shop.php"), QStringLiteral("category_code=12")); });
}

void FrmMain::bindKeys()
{
    // Window-level shortcuts: the list would take F2 for editing, a combo box F4 for its popup,
    // and a hidden button's own shortcut never fires. F6 stays unbound.
    const QList<QPair<Qt::Key, ChameleonButton *>> keys = {{Qt::Key_F2, btnRecAdd}, {Qt::Key_F3, btnSave},
                                                           {Qt::Key_F4, btnRecDel}, {Qt::Key_F5, btnQuery},
                                                           {Qt::Key_F7, btnPrint},  {Qt::Key_F8, btnExcel}};
    // The button is the connection's context, so the shortcut stops acting once its button is
    // destroyed.
    for (const auto &[key, button] : keys) {
        auto *shortcut = new QShortcut(QKeySequence(key), this);
        // WindowShortcut lets the key fire wherever focus is inside this window.
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, button, [button] { button->click(); });
    }
}

void FrmMain::Form_Load()
{
    // The design size, or as much of it as the screen has room for.
    const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
    // With no screen known at all, a 1280×1024 area is assumed.
    const QRect avail = s ? s->availableGeometry() : QRect(0, 0, 1280, 1024);
    move(avail.topLeft());
    // boundedTo limits each dimension on its own: a screen narrower than the design still gets the
    // full design height if that fits.
    resize(Units::twipsSize(DesignWidth, DesignHeight).boundedTo(avail.size()));

    ApplyFormDesign(this);
    CommonSpreadDesign(spList, false, true, true, true, true);
    // Hidden columns still hold their data; sheetRun reads the product code from ColCode.
    SetColHidden(spList, ColCode, true);
    SetColHidden(spList, ColBigo, true);
    spListSub->hide();

    for (QxText *box : txtSearch)
        box->setText(QString());

    loadPrintOptions();
    loadPrinterChoice();
    // Maximum lengths for txtData 0..3 in index order (admin code, name, barcode, standard),
    // matching the search boxes set just below.
    const int lengths[] = {20, 100, 13, 40};
    for (int i = 0; i < 4; ++i)
        txtData[i]->setMaxLength(lengths[i]);
    txtSearch[0]->setMaxLength(20);
    txtSearch[1]->setMaxLength(100);
    txtSearch[2]->setMaxLength(13);
    // Both "auto" boxes start checked.
    chkAuto[0]->setChecked(true);
    chkAuto[1]->setChecked(true);

    // RecNew resets the edit area before the list is filled; RecQuery runs last, once the options,
    // paper setting and stored form values are loaded.
    RecNew();
    loadPaperSetting();
    LoadFormIni(this, false, QString());
    RecQuery();
}

void FrmMain::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void FrmMain::Form_Resize()
{
    // The null check covers resize events that arrive before the list frame exists; a minimised
    // window keeps its frame size.
    if (isMinimized() || !m_frameList)
        return;
    // The list follows the window both ways, so its last rows and scroll bar stay in view
    // when the window is smaller than designed.
    const int frameWidth = qMax(Units::twipsToPx(3000), width() - Units::twipsToPx(135));
    const int frameHeight = qMax(Units::twipsToPx(1800), height() - Units::twipsToPx(4275));
    m_frameList->resize(frameWidth, frameHeight);
    spList->resize(frameWidth - Units::twipsToPx(210), frameHeight - Units::twipsToPx(780));
}

void FrmMain::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Runs once: later shows, such as restoring from minimised, neither resize the window nor
    // overwrite the recorded layout.
    if (m_layoutKept)
        return;
    // Only now is the frame known: the title bar must not push the window off the screen.
    const QScreen *s = screen();
    if (s && !(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
        // frameExtra is the size the title bar and borders add around the client area.
        const QSize frameExtra = frameGeometry().size() - size();
        const QSize room = s->availableGeometry().size() - frameExtra;
        // Each dimension is shrunk only as far as needed so the framed window fits the screen's
        // available area.
        if (width() > room.width() || height() > room.height())
            resize(size().boundedTo(room));
    }
    // Recorded after any shrink, so closeEvent compares against the fitted size and not the design
    // size.
    keepLayoutValues();
}

void FrmMain::keepLayoutValues()
{
    // Read as SaveFormIni reads them, once the window stands on the screen.
    m_layoutKept = true;
    m_keptPos = pos();
    m_keptWidth = width();
    m_keptHeight = height();
    m_keptState = windowState();
}

void FrmMain::closeEvent(QCloseEvent *event)
{
    if (m_printing) {
        // A print run keeps the window painted while it sends or draws; it must end first.
        event->ignore();
        return;
    }
    // The layout is saved only when it differs from the recorded one; a window that never showed
    // has nothing recorded and saves nothing.
    if (m_layoutKept && (pos() != m_keptPos || width() != m_keptWidth || height() != m_keptHeight ||
                         windowState() != m_keptState))
        SaveFormIni(this, QString());
    event->accept();
}

void FrmMain::btnClose_Click()
{
    MessageRequest question;
    question.title = gAppName;
    question.text = QStringLiteral("종료하시겠습니까?");
    question.icon = MsgIcon::None;
    question.buttons = MsgButtons::YesNo;
    question.defaultButton = MsgButton::Yes;
    // Only Yes closes, and close() still passes through closeEvent, which refuses while a print
    // run is active.
    if (UiSeam::current()->messageBox(this, question) == MsgButton::Yes)
        close();
}

void FrmMain::btnPrint_Click()
{
    // When gFpPreview is null the button does nothing.
    if (gFpPreview)
        gFpPreview->SpreadPreview(spList, QStringLiteral("FrmMain"), windowTitle(), gUserName2, QString(), 1,
                                  0.3, 0.2, 0.5, 0.5, false, 1, QString(), false);
}

void FrmMain::btnExcel_Click()
{
    // Exports the product list as shown, into a sheet named "Sheet1".
    ExportToExcelFile(spList, QStringLiteral("Sheet1"), true, false, false, true, true);
}

void FrmMain::openShopPage(const QString &path, const QString &query)
{
    // The shop's pages hang off a host of its setting, so a reseller can point it at its own shop.
    const QUrl url = HostUrlOrSay(kShopHost, path, query);
    // An invalid URL ends the call without opening anything.
    if (!url.isValid())
        return;
    OpenWebPage(url);
}
