/*
 * Builds the chart window's controls at twip positions, restores every option from the settings
 * store, and passes each later change both to the TLGraph and back to the store. The constructor
 * lays out the controls, sets the smallest window size from where the options end, and then loads
 * the stored values. The text, check box and list handlers return early while the window is
 * hidden, so that loading is neither written back nor drawn. cmdRefresh_Click is the one path that
 * applies the two number boxes, keeps m_page inside the chart's page count and redraws; paging and
 * ReDrawGraph both go through it. A failed store is reported once per window through
 * m_storeFailed.
 */
#include "frmtlgraph.h"

#include "chameleonbutton.h"
#include "formhelpers.h"
#include "globals.h"
#include "msgbox.h"
#include "numbers.h"
#include "settingsstore.h"
#include "sspanel.h"
#include "tlgraph.h"
#include "units.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QShortcut>

#include <algorithm>

namespace {

const QString kApp = QStringLiteral("TalenoGraphOCX");
const QString kSection = QStringLiteral("Config");
const QString kTitleSection = QStringLiteral("Config_Form");
const QString kTitleKey = QStringLiteral("GraphA_인쇄제목");
// Tag value that setBoxText puts on a number box while it sets the text itself, so that
// htMax_Change ignores that change.
const QString kSkip = QStringLiteral("SKIP");
// Used both when MGBottom was never stored and when the stored margin is below 1.
const QString kBottomDefault = QStringLiteral("500");
// Dynamic property name: a number box carries kSkip in it, and a colour button carries its colour.
constexpr char kTag[] = "Tag";

// Keys and first-use values of the four check boxes, by index.
const QString kCheckKeys[] = {QStringLiteral("값보기"), QStringLiteral("가로선"), QStringLiteral("막대채움"),
                              QStringLiteral("세로글자회전")};
// Parsed by storedNumber; any non-zero number means ticked.
const QString kCheckDefaults[] = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("1"),
                                  QStringLiteral("0")};
const QString kColorKeys[] = {QStringLiteral("막대색"), QStringLiteral("꺾은선색")};
// Used when a colour key is missing or its stored number lies outside 0..0xFFFFFF.
constexpr quint32 kColorDefaults[] = {255, 16711680};

// Height of the top option bar. The other values are twips used by Form_Resize to keep 닫기 and 인쇄
// against the right edge.
constexpr int kPanelTopHeight = 1035; // twips
constexpr int kBoardOffset = 45;
constexpr int kCloseRightGap = 30;
// 닫기 sits above 인쇄; both are the same size and share one left edge.
constexpr int kCloseTop = 90, kPrintTop = 525, kButtonWidth = 1200, kButtonHeight = 390;
constexpr int kOptionsGap = 60; // least room between the last option and the two buttons

QRect tw(int left, int top, int width, int height)
{
    return Units::twipsRect(left, top, width, height);
}

// A box's whole number, cut to what the chart takes.
int boxNumber(const QString &text)
{
    // Only the upper end is cut, so "40000" gives 32767, while a value under 1 passes through
    // unchanged.
    return std::min(Numbers::roundToInt(Numbers::val(text)), FrmTLGraph::MaxBoxValue);
}

// Reads kApp/kSection/key as a whole number; defaultValue is the text handed to the store as the
// fallback.
int storedNumber(const QString &key, const QString &defaultValue)
{
    return Numbers::roundToInt(Numbers::val(SettingsStore::get(kApp, kSection, key, defaultValue)));
}

// Two arrows chasing each other round a circle: redraw.
QIcon refreshIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor green(30, 120, 60);
    p.setPen(QPen(green, 2, Qt::SolidLine, Qt::FlatCap));
    const QRectF ring(3, 3, 10, 10);
    // Qt angles are sixteenths of a degree, counted anticlockwise from three o'clock. The two 150°
    // arcs leave gaps from 0° to 30° and from 180° to 210°, and the arrow heads sit at the ends of
    // the arcs.
    p.drawArc(ring, 30 * 16, 150 * 16);
    p.drawArc(ring, 210 * 16, 150 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(green);
    QPainterPath head1;
    // Left head points down and right head points up, so the arrows turn the same way round the
    // ring.
    head1.moveTo(1, 8);
    head1.lineTo(6, 8);
    head1.lineTo(3.5, 11.5);
    head1.closeSubpath();
    QPainterPath head2;
    head2.moveTo(15, 8);
    head2.lineTo(10, 8);
    head2.lineTo(12.5, 4.5);
    head2.closeSubpath();
    p.drawPath(head1);
    p.drawPath(head2);
    return QIcon(pixmap);
}

// A negative index leaves the label without a control index; every label is right-aligned unless
// align says otherwise.
QLabel *makeLabel(QWidget *parent, const QString &name, int index, const QString &caption, const QRect &rect,
                  Qt::Alignment align = Qt::AlignRight | Qt::AlignVCenter)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(name);
    if (index >= 0)
        SetControlIndex(label, index);
    label->setAlignment(align);
    label->setGeometry(rect);
    return label;
}

} // namespace

FrmTLGraph::FrmTLGraph(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FrmTLGraph"));
    setWindowTitle(QStringLiteral("그래프"));
    setFont(QFont(QStringLiteral("굴림"), 9));
    buildControls();
    // 닫기 and 인쇄 follow the right edge: the window is never so narrow that they cover an option.
    int optionsRight = 0;
    // Only direct children of the top panel count. The two buttons are left out because
    // Form_Resize moves them with the right edge.
    for (const QWidget *w : pnlTop->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (w != btnClose && w != btnPrint)
            optionsRight = std::max(optionsRight, w->geometry().right() + 1);
    // The last check box ends at 11910 + 1500 = 13410 twips, so the floor comes to about 13410 +
    // 60 + 1200 + 30 = 14700 twips, far above MinSize.
    const int narrowest = optionsRight + Units::twipsToPx(kOptionsGap + kButtonWidth + kCloseRightGap);
    setMinimumSize(std::max(narrowest, Units::twipsToPx(MinSize)), Units::twipsToPx(MinSize));
    // Must run after buildControls, since it fills the widgets that call creates.
    Form_Load();
}

FrmTLGraph::~FrmTLGraph() = default;

void FrmTLGraph::buildControls()
{
    pnlTop = new SSPanel(this);
    pnlTop->setObjectName(QStringLiteral("pnlTop"));
    pnlTop->setBevelOuter(SSPanel::BevelRaised);
    // Starts at the design width; Form_Resize stretches it to the window.
    pnlTop->setGeometry(tw(0, 0, DesignWidth, kPanelTopHeight));
    QWidget *top = pnlTop;

    // Row 1: paging, count, the two numbers, colours.
    Label2 = makeLabel(top, QStringLiteral("Label2"), -1, QStringLiteral("Page:"), tw(120, 120, 540, 330));
    for (int i = 0; i < 2; ++i) {
        auto *button = new QPushButton(i == 0 ? QStringLiteral("<") : QStringLiteral(">"), top);
        button->setObjectName(QStringLiteral("cmdMovePage"));
        SetControlIndex(button, i);
        button->setGeometry(i == 0 ? tw(690, 120, 360, 330) : tw(1830, 120, 360, 330));
        // Stays off until cmdRefresh_Click knows how many pages there are.
        button->setEnabled(false);
        connect(button, &QPushButton::clicked, this, [this, i] { cmdMovePage_Click(i); });
        cmdMovePage << button;
    }
    lblPage = makeLabel(top, QStringLiteral("lblPage"), -1, QStringLiteral("01/01"), tw(1050, 120, 780, 330),
                        Qt::AlignCenter);
    lblDataCnt = makeLabel(top, QStringLiteral("lblDataCnt"), -1, QStringLiteral("총0건"),
                           tw(2280, 120, 1440, 330), Qt::AlignLeft | Qt::AlignVCenter);

    // Seven slots filled by control index, not by position on screen, so the list order does not
    // follow the layout.
    Label1 = QList<QLabel *>(7, nullptr);
    Label1[3] =
        makeLabel(top, QStringLiteral("Label1"), 3, QStringLiteral("하단여백:"), tw(3720, 120, 900, 330));
    // The bottom-margin box is index 2 and the columns-per-page box is index 0; htMax maps an
    // index to its box.
    m_htMax2 = new QLineEdit(QStringLiteral("0"), top);
    m_htMax2->setGeometry(tw(4650, 120, 750, 330));
    Label1[0] =
        makeLabel(top, QStringLiteral("Label1"), 0, QStringLiteral("칼럼수:"), tw(5460, 120, 780, 330));
    m_htMax0 = new QLineEdit(QStringLiteral("0"), top);
    m_htMax0->setGeometry(tw(6270, 120, 750, 330));
    for (int i : {0, 2}) {
        QLineEdit *box = htMax(i);
        box->setObjectName(QStringLiteral("htMax"));
        SetControlIndex(box, i);
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        connect(box, &QLineEdit::textChanged, this, [this, i] { htMax_Change(i); });
        // Typing only stores the number; Enter (or the refresh button) is what hands both numbers
        // to the chart and redraws.
        connect(box, &QLineEdit::returnPressed, this, &FrmTLGraph::cmdRefresh_Click);
    }
    cmdRefresh = new QPushButton(top);
    cmdRefresh->setObjectName(QStringLiteral("cmdRefresh"));
    cmdRefresh->setIcon(refreshIcon());
    cmdRefresh->setToolTip(QStringLiteral("다시 그리기"));
    cmdRefresh->setGeometry(tw(7080, 120, 390, 330));
    connect(cmdRefresh, &QPushButton::clicked, this, &FrmTLGraph::cmdRefresh_Click);

    Label1[5] =
        makeLabel(top, QStringLiteral("Label1"), 5, QStringLiteral("막대색상:"), tw(7590, 120, 900, 330));
    Label1[4] =
        makeLabel(top, QStringLiteral("Label1"), 4, QStringLiteral("꺾은선색:"), tw(9180, 120, 900, 330));
    for (int i = 0; i < 2; ++i) {
        auto *button = new ChameleonButton(top);
        button->setObjectName(QStringLiteral("btnColor"));
        SetControlIndex(button, i);
        button->setGeometry(i == 0 ? tw(8520, 120, 600, 330) : tw(10110, 120, 600, 330));
        connect(button, &QPushButton::clicked, this, [this, i] { btnColor_Click(i); });
        btnColor << button;
    }

    // Row 2: type, unit, title, options.
    Label1[2] =
        makeLabel(top, QStringLiteral("Label1"), 2, QStringLiteral("그래프형:"), tw(120, 570, 900, 330));
    cboGraphType = new QComboBox(top);
    cboGraphType->setObjectName(QStringLiteral("cboGraphType"));
    cboGraphType->setGeometry(tw(1050, 570, 1170, 330));
    Label1[1] =
        makeLabel(top, QStringLiteral("Label1"), 1, QStringLiteral("자료단위:"), tw(2280, 570, 900, 330));
    cboUnit = new QComboBox(top);
    cboUnit->setObjectName(QStringLiteral("cboUnit"));
    cboUnit->setGeometry(tw(3210, 570, 1050, 330));
    Label1[6] = makeLabel(top, QStringLiteral("Label1"), 6, QStringLiteral("제목:"), tw(4320, 570, 600, 330));
    txtTitle = new QLineEdit(top);
    txtTitle->setObjectName(QStringLiteral("txtTitle"));
    txtTitle->setGeometry(tw(4950, 570, 3600, 330));

    const QString checkCaptions[] = {QStringLiteral("값보기"), QStringLiteral("가로선"),
                                     QStringLiteral("막대채움"), QStringLiteral("세로글자 회전")};
    const int checkLeft[] = {8700, 9720, 10740, 11910};
    const int checkWidth[] = {960, 960, 1110, 1500};
    // QCheckBox::clicked fires only on a user action and not on setChecked, so Form_Load's ticks
    // never reach chkGrpStat_Click.
    for (int i = 0; i < 4; ++i) {
        auto *box = new QCheckBox(checkCaptions[i], top);
        box->setObjectName(QStringLiteral("chkGrpStat"));
        SetControlIndex(box, i);
        box->setGeometry(tw(checkLeft[i], 570, checkWidth[i], 330));
        connect(box, &QCheckBox::clicked, this, [this, i] { chkGrpStat_Click(i); });
        chkGrpStat << box;
    }

    // Form_Resize gives these two buttons their geometry, so none is set here.
    btnClose = new ChameleonButton(QStringLiteral("닫기 &C"), top);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);
    btnPrint = new ChameleonButton(QStringLiteral("인쇄 F7"), top);
    btnPrint->setObjectName(QStringLiteral("btnPrint"));
    connect(btnPrint, &QPushButton::clicked, this, &FrmTLGraph::btnPrint_Click);

    pnlList = new SSPanel(this);
    pnlList->setObjectName(QStringLiteral("pnlList"));
    pnlList->setBevelOuter(SSPanel::BevelRaised);
    picBoard = new QFrame(pnlList);
    picBoard->setObjectName(QStringLiteral("picBoard"));
    picBoard->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    picBoard->setAutoFillBackground(true);
    QPalette white = picBoard->palette();
    white.setColor(QPalette::Window, Qt::white);
    picBoard->setPalette(white);
    picBoard->setFont(QFont(QStringLiteral("굴림체"), 9));
    // The chart is a child of the white board; Form_Load and Form_Resize keep it the size of
    // picBoard.
    m_graph = new TLGraph(picBoard);

    setTabOrder(m_htMax2, m_htMax0);
    setTabOrder(m_htMax0, cmdRefresh);
    setTabOrder(cmdRefresh, btnColor[0]);
    setTabOrder(btnColor[0], btnColor[1]);
    setTabOrder(btnColor[1], cboGraphType);
    setTabOrder(cboGraphType, cboUnit);
    setTabOrder(cboUnit, txtTitle);
    setTabOrder(txtTitle, chkGrpStat[0]);
    for (int i = 0; i < 3; ++i)
        setTabOrder(chkGrpStat[i], chkGrpStat[i + 1]);
    setTabOrder(chkGrpStat[3], btnPrint);
    setTabOrder(btnPrint, btnClose);

    // These fire while Form_Load fills and selects the lists; listClick ignores them because the
    // window is not yet visible.
    connect(cboGraphType, &QComboBox::currentIndexChanged, this, &FrmTLGraph::cboGraphType_Click);
    connect(cboUnit, &QComboBox::currentIndexChanged, this, &FrmTLGraph::cboUnit_Click);
    connect(txtTitle, &QLineEdit::textChanged, this, &FrmTLGraph::txtTitle_Change);

    // Window-level keys: they work wherever the focus is.
    auto *print = new QShortcut(QKeySequence(Qt::Key_F7), this);
    connect(print, &QShortcut::activated, this, &FrmTLGraph::btnPrint_Click);
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Escape goes through the 닫기 button's click, so it closes exactly as the button does.
    connect(escape, &QShortcut::activated, btnClose, &QPushButton::click);
}

void FrmTLGraph::Form_Load()
{
    // Restored: the design size (or what the screen has room for), centred; shown maximised.
    const QScreen *s = QGuiApplication::primaryScreen();
    // Fallback area used only when there is no primary screen.
    const QRect avail = s ? s->availableGeometry() : QRect(0, 0, 1280, 1024);
    QRect restored(QPoint(0, 0), Units::twipsSize(DesignWidth, DesignHeight).boundedTo(avail.size()));
    restored.moveCenter(avail.center());
    setGeometry(restored);
    // The centred rectangle is what the window returns to when it is no longer maximised.
    setWindowState(Qt::WindowMaximized);

    m_graph->move(0, 0);
    m_graph->resize(picBoard->size());

    // The print title lives under the program's own application name, not under kApp.
    txtTitle->setText(SettingsStore::get(gAppName, kTitleSection, kTitleKey, QString()));

    // A stored "0" gives 1 and "99999" gives 32767, so the box always starts inside
    // 1..MaxBoxValue.
    const int perPage =
        std::clamp(storedNumber(QStringLiteral("MaxCols"), QStringLiteral("50")), 1, MaxBoxValue);
    m_htMax0->setText(QString::number(perPage));
    m_graph->setMaxCols(perPage);
    // The box never holds less than 1, so a smaller stored margin was not written here.
    int bottom = storedNumber(QStringLiteral("MGBottom"), kBottomDefault);
    // A stored 0 becomes 500 and a stored 40000 becomes 32767.
    bottom = bottom < 1 ? kBottomDefault.toInt() : std::min(bottom, MaxBoxValue);
    m_htMax2->setText(QString::number(bottom));
    m_graph->setBottomMargin(bottom);

    for (int i = 0; i < 4; ++i)
        chkGrpStat[i]->setChecked(storedNumber(kCheckKeys[i], kCheckDefaults[i]) != 0);
    m_graph->setShowValues(chkGrpStat[0]->isChecked());
    m_graph->setHorizontalLines(chkGrpStat[1]->isChecked());
    m_graph->setBarFill(chkGrpStat[2]->isChecked());
    m_graph->setLabelRotate(chkGrpStat[3]->isChecked());

    // A stored index outside the list (a hand-edited or foreign value) is ignored.
    m_graph->FillGraphTypeList(cboGraphType);
    const int type = storedNumber(QStringLiteral("GraphType"), QStringLiteral("0"));
    // When the index is out of range, the list keeps whatever the fill left selected and the chart
    // keeps its own type.
    if (type >= 0 && type < cboGraphType->count()) {
        cboGraphType->setCurrentIndex(type);
        m_graph->setGraphType(type);
    }
    m_graph->FillDataUnitList(cboUnit);
    const int unit = storedNumber(QStringLiteral("DataUnit"), QStringLiteral("0"));
    if (unit >= 0 && unit < cboUnit->count()) {
        cboUnit->setCurrentIndex(unit);
        m_graph->setDataUnit(unit);
    }

    for (int i = 0; i < 2; ++i) {
        const double stored = Numbers::val(
            SettingsStore::get(kApp, kSection, kColorKeys[i], QString::number(kColorDefaults[i])));
        // A negative or over-large stored number falls back to the default rather than being
        // masked.
        const quint32 color = stored >= 0 && stored <= 0xFFFFFF ? quint32(stored) : kColorDefaults[i];
        btnColor[i]->setProperty(kTag, color);
        btnColor[i]->setBackColor(color);
    }
    m_graph->setBarColor(btnColor[0]->BackColor());
    m_graph->setLineColor(btnColor[1]->BackColor());

    // Each load starts on the first page; cmdRefresh_Click later clamps it to the page count.
    m_page = 1;
}

void FrmTLGraph::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void FrmTLGraph::Form_Resize()
{
    // Resize events can come before the controls exist, and a minimised window has nothing to lay
    // out.
    if (isMinimized() || !pnlTop)
        return;
    pnlTop->resize(width(), pnlTop->height());
    // Close and print sit kCloseRightGap twips in from the panel's right edge.
    const int buttonLeft = pnlTop->width() - Units::twipsToPx(kCloseRightGap + kButtonWidth);
    btnClose->setGeometry(QRect(QPoint(buttonLeft, Units::twipsToPx(kCloseTop)),
                                Units::twipsSize(kButtonWidth, kButtonHeight)));
    btnPrint->setGeometry(QRect(QPoint(buttonLeft, Units::twipsToPx(kPrintTop)),
                                Units::twipsSize(kButtonWidth, kButtonHeight)));
    // The chart panel takes all the height below the option bar, and never less than zero.
    pnlList->setGeometry(0, pnlTop->height(), pnlTop->width(), std::max(0, height() - pnlTop->height()));
    const int offset = Units::twipsToPx(kBoardOffset);
    // The board is inset by kBoardOffset on every side; the width and height floor at zero when
    // the panel is tiny.
    picBoard->setGeometry(offset, offset, std::max(0, pnlList->width() - 2 * offset),
                          std::max(0, pnlList->height() - 2 * offset));
    m_graph->setGeometry(0, 0, picBoard->width(), picBoard->height());
}

QLineEdit *FrmTLGraph::htMax(int index) const
{
    return index == 0 ? m_htMax0 : m_htMax2;
}

void FrmTLGraph::setBoxText(QLineEdit *box, const QString &text)
{
    // Marks the box so the resulting textChanged, which re-enters htMax_Change, is ignored; the
    // mark is then cleared.
    box->setProperty(kTag, kSkip);
    box->setText(text);
    box->setProperty(kTag, QString());
}

void FrmTLGraph::store(const QString &key, const QString &value)
{
    storeSetting(kApp, kSection, key, value);
}

void FrmTLGraph::storeSetting(const QString &application, const QString &section, const QString &key,
                              const QString &value)
{
    // set reports success. After the first failure, later failures in this window stay silent.
    if (SettingsStore::set(application, section, key, value) || m_storeFailed)
        return;
    m_storeFailed = true;
    MsgBoxSettingsNotSaved(QStringLiteral("그래프 설정"));
}

void FrmTLGraph::cmdRefresh_Click()
{
    setCursor(Qt::WaitCursor);
    m_graph->setMaxCols(boxNumber(m_htMax0->text()));
    m_graph->setBottomMargin(boxNumber(m_htMax2->text()));
    // The page stays within 1..P, and each button is on only where there is a page to go to.
    const int pages = m_graph->PageCount();
    // With 3 pages, m_page 5 becomes 3 and m_page 0 becomes 1, before the buttons and the label
    // are set from it.
    m_page = std::clamp(m_page, 1, pages);
    cmdMovePage[0]->setEnabled(m_page > 1);
    cmdMovePage[1]->setEnabled(m_page < pages);
    lblPage->setText(QStringLiteral("%1/%2").arg(m_page).arg(pages));
    m_graph->DrawGraph(&m_page);
    unsetCursor();
}

void FrmTLGraph::cmdMovePage_Click(int index)
{
    // Nothing is bounded here; cmdRefresh_Click clamps the new page and redraws.
    m_page += index == 0 ? -1 : 1;
    cmdRefresh_Click();
}

void FrmTLGraph::htMax_Change(int index)
{
    QLineEdit *box = htMax(index);
    // Skips the hidden-window load and the box's own corrected text from setBoxText.
    if (!isVisible() || box->property(kTag).toString() == kSkip)
        return;
    // "0" shows the message, the box becomes "1" and 1 is stored; "50000" becomes 32767 both in
    // the box and in the store. The chart is not changed until a refresh.
    const int typed = Numbers::roundToInt(Numbers::val(box->text()));
    int value = std::min(typed, MaxBoxValue);
    if (typed < 1) {
        MsgBoxInfo(QStringLiteral("1이상의 수치만 입력가능합니다."));
        setBoxText(box, QStringLiteral("1"));
        value = 1;
    } else if (typed > MaxBoxValue) {
        setBoxText(box, QString::number(MaxBoxValue));
    }
    store(index == 0 ? QStringLiteral("MaxCols") : QStringLiteral("MGBottom"), QString::number(value));
}

void FrmTLGraph::chkGrpStat_Click(int index)
{
    if (!isVisible())
        return;
    const bool on = chkGrpStat[index]->isChecked();
    switch (index) {
    case 0:
        m_graph->setShowValues(on);
        break;
    case 1:
        m_graph->setHorizontalLines(on);
        break;
    case 2:
        m_graph->setBarFill(on);
        break;
    // Index 3, the label-rotate box.
    default:
        m_graph->setLabelRotate(on);
    }
    store(kCheckKeys[index], on ? QStringLiteral("1") : QStringLiteral("0"));
    // Redraws the current page with the new option applied.
    m_graph->DrawGraph(&m_page);
}

void FrmTLGraph::cboGraphType_Click()
{
    listClick(cboGraphType, QStringLiteral("GraphType"), &TLGraph::setGraphType);
}

void FrmTLGraph::cboUnit_Click()
{
    listClick(cboUnit, QStringLiteral("DataUnit"), &TLGraph::setDataUnit);
}

void FrmTLGraph::listClick(QComboBox *list, const QString &key, void (TLGraph::*apply)(int))
{
    const int index = list->currentIndex();
    // A list with no selection reports index -1.
    if (!isVisible() || index < 0)
        return;
    store(key, QString::number(index));
    (m_graph->*apply)(index);
    m_graph->DrawGraph(&m_page);
}

void FrmTLGraph::btnColor_Click(int index)
{
    ChameleonButton *button = btnColor[index];
    const QString title = kColorKeys[index] + QStringLiteral(" 선택");
    const qint32 chosen = ShowColorDialog(this, title, qint32(button->BackColor()));
    // A negative result means the dialog gave no colour, and nothing changes.
    if (chosen < 0)
        return;
    // Only the low 24 bits are kept, the same range Form_Load accepts.
    const quint32 color = quint32(chosen) & 0xFFFFFF;
    button->setProperty(kTag, color);
    button->setBackColor(color);
    store(kColorKeys[index], QString::number(color));
    if (index == 0)
        m_graph->setBarColor(color);
    else
        m_graph->setLineColor(color);
    m_graph->DrawGraph();
}

void FrmTLGraph::txtTitle_Change()
{
    // Stored on every keystroke, under the program's section rather than the chart's.
    if (isVisible())
        storeSetting(gAppName, kTitleSection, kTitleKey, txtTitle->text());
}

void FrmTLGraph::btnPrint_Click()
{
    m_graph->PrintGraph(txtTitle->text());
}

void FrmTLGraph::AddData(double fData, const QString &sName)
{
    m_graph->AddData(fData, sName);
}

void FrmTLGraph::ClearGraph()
{
    // The count label is emptied here and only refilled by ReDrawGraph.
    lblDataCnt->clear();
    m_graph->ClearData();
}

void FrmTLGraph::ReDrawGraph()
{
    // Sets the count first, then goes through cmdRefresh_Click so the page and paging buttons
    // match the new data.
    lblDataCnt->setText(QStringLiteral("총 %1건").arg(m_graph->DataCount()));
    cmdRefresh_Click();
}
