/*
 * Builds the quick-period dialog: two date boxes from a factory, OK and close buttons, 27 preset
 * buttons in seven rows and 12 shift arrows, all placed in twips. A preset fills both boxes from
 * DateText::preset and closes at once through okAction. A shift needs both boxes to hold dates and
 * moves the period in place. okAction copies the box texts into m_text and sets m_ok before
 * accepting, so callers read the result after exec().
 */
#include "frmeasydate.h"

#include "calendarleaf.h"
#include "clock.h"
#include "controlfont.h"
#include "datecheckguard.h"
#include "datetext.h"
#include "focusreasonfilter.h"
#include "maskeddatebox.h"
#include "units.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

namespace {

// One caption per preset index, in the order of DateText::preset's cases, read with
// QString::fromUtf8.
const char *const PresetCaptions[DateText::PresetCount] = {
    "그제",      "어제",      "오늘   日", "내일",      "지지난주",  "지난주",   "이번주   ",
    "다음주",    "지지난달",  "지난달",    "이번달 月", "다음달",    "지지난해", "지난해",
    "올해   年", "다음해",    "1분기",     "2분기",     "3분기",     "4분기",    "전반기",
    "후반기",    "최근1개월", "최근2개월", "최근3개월", "최근6개월", "최근1년",
};
const char *const RowLabels[7] = {"일", "주", "월", "년", "분기", "반기", "최근"};
// Row tops and column lefts in twips, converted by Units::twipsRect.
constexpr int RowTops[7] = {630, 1035, 1440, 1845, 2250, 2655, 3060};
constexpr int PresetLefts[5] = {495, 1575, 2655, 3735, 4815};

} // namespace

FrmEasyDate::FrmEasyDate(QWidget *parent)
    : FrmEasyDate(parent, [](FrmEasyDate *dialog, int index, const QRect &frameTwips) {
          // A framed box with its own stepper and calendar button.
          const DateBoxParts parts = DateBoxParts::create(dialog, true);
          parts.setIndex(index);
          parts.placeFramed(frameTwips);
          new DateBoxRules(parts, &dialog->m_options, DateCheckMode::BeforeMove, nullptr, dialog);
          return parts.box;
      })
{
}

FrmEasyDate::FrmEasyDate(QWidget *parent, const DateBoxFactory &makeBox)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FrmEasyDate"));
    setWindowTitle(QStringLiteral("기간 간편설정"));
    setWindowIcon(CalendarLeaf::icon());
    setProperty(FocusReasonFilter::ownedDialogProperty(), true);
    setFont(ControlFont::make("굴림", 9));
    setFixedSize(Units::twipsSize(5970, 3510));
    const QDate today = Clock::today();

    for (int i = 0; i < 2; ++i) {
        // The factory decides how a box is made; the constructor only hands it an index and a
        // frame rectangle in twips.
        m_boxes[i] = makeBox(this, i, QRect(i == 0 ? 90 : 1935, 90, 1800, 390));
        m_boxes[i]->setFont(ControlFont::make("굴림체", 9.75));
    }

    m_ok_button = new QPushButton(QStringLiteral("확인(&O)"), this);
    m_ok_button->setObjectName(QStringLiteral("cmdOK"));
    m_ok_button->setGeometry(Units::twipsRect(3780, 75, 1005, 420));
    connect(m_ok_button, &QPushButton::clicked, this, &FrmEasyDate::okAction);
    m_close = new QPushButton(QStringLiteral("닫기(&C)"), this);
    m_close->setObjectName(QStringLiteral("cmdClose"));
    m_close->setGeometry(Units::twipsRect(4815, 75, 1050, 420));
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);

    for (int row = 0; row < 7; ++row) {
        auto *label = new QLabel(QString::fromUtf8(RowLabels[row]), this);
        label->setObjectName(QStringLiteral("lblUnit"));
        label->setProperty("Index", row);
        label->setFont(ControlFont::make("굴림", 9, true));
        label->setAlignment(Qt::AlignCenter);
        label->setGeometry(Units::twipsRect(45, RowTops[row], 420, 375));
    }

    for (int i = 0; i < DateText::PresetCount; ++i) {
        auto *b = new QPushButton(QString::fromUtf8(PresetCaptions[i]), this);
        b->setObjectName(QStringLiteral("cmdTermCng"));
        b->setProperty("Index", i);
        b->setFont(ControlFont::make("굴림체", 9, i == 2 || i == 6 || i == 10 || i == 14));
        b->setAutoDefault(false);
        // Four presets per row by default, so index 9 lands in row 2, column 1; the half years
        // take double width in columns 0 and 2 of row 5, and 22..26 fill row 6, columns 0..4.
        int row = i / 4, col = i % 4, width = 1050;
        if (i >= 20 && i <= 21) {
            row = 5;
            col = i == 20 ? 0 : 2;
            width = 2130;
        } else if (i >= 22) {
            row = 6;
            col = i - 22;
        }
        b->setGeometry(Units::twipsRect(PresetLefts[col], RowTops[row], width, 375));
        connect(b, &QPushButton::clicked, this, [this, i] { presetClicked(i); });
        m_presets[i] = b;
    }
    // Graphical buttons with a coloured face: today green, this month yellow, this year cyan.
    const std::pair<int, quint32> faces[] = {{2, 0x0000FF00u}, {10, 0x0000FFFFu}, {14, 0x00FFFF00u}};
    for (const auto &[index, bgr] : faces) {
        QPushButton *b = m_presets[index];
        QPalette pal = b->palette();
        pal.setColor(QPalette::Button, Units::bgrColor(bgr));
        b->setPalette(pal);
    }

    for (int i = 0; i < DateText::ShiftCount; ++i) {
        // Even indices step back and odd ones forward, as in DateText::shift; pair i/2 shares a
        // row with the presets of the same unit.
        auto *b = new QPushButton(i % 2 == 0 ? QStringLiteral("◀") : QStringLiteral("▶"), this);
        b->setObjectName(QStringLiteral("cmdMvDate"));
        b->setProperty("Index", i);
        b->setFont(ControlFont::make("굴림체", 9));
        b->setAutoDefault(false);
        b->setGeometry(Units::twipsRect(i % 2 == 0 ? 4815 : 5355, RowTops[i / 2], 510, 375));
        connect(b, &QPushButton::clicked, this, [this, i] { shiftClicked(i); });
        m_shifts[i] = b;
    }
    // With no button auto-default, no push button becomes the dialog's default.
    m_ok_button->setAutoDefault(false);
    m_close->setAutoDefault(false);

    // Loading: no OK yet, today's quarter and half year in bold, today in both boxes.
    m_ok = false;
    // quarterPreset and halfPreset return indices into m_presets, so today's quarter and half-year
    // buttons turn bold.
    for (int index : {DateText::quarterPreset(today), DateText::halfPreset(today)}) {
        QFont f = m_presets[index]->font();
        f.setBold(true);
        m_presets[index]->setFont(f);
    }
    m_boxes[0]->putText(DateText::format(today));
    // The second box copies what the first one actually shows.
    m_boxes[1]->putText(m_boxes[0]->boxText());
    m_boxes[0]->setFocus();
}

void FrmEasyDate::setText(int index, const QString &text)
{
    // A text that is no date leaves both m_text and the box unchanged.
    if (!DateText::isDate(text))
        return;
    m_text[index] = text;
    m_boxes[index]->putText(text);
}

void FrmEasyDate::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    // The sunken separator under the two boxes: a grey line over a white one.
    QPainter p(this);
    const int left = Units::twipsToPx(90);
    const int right = Units::twipsToPx(5900);
    p.setPen(Units::bgrColor(0x00808080u));
    p.drawLine(left, Units::twipsToPx(540), right, Units::twipsToPx(540));
    p.setPen(Qt::white);
    p.drawLine(left, Units::twipsToPx(555), right, Units::twipsToPx(555));
}

void FrmEasyDate::presetClicked(int index)
{
    // A preset whose ends would leave the date range does nothing, not even close the dialog.
    const auto period = DateText::preset(index, Clock::today());
    if (!period)
        return;
    m_boxes[0]->putText(DateText::format(period->start));
    m_boxes[1]->putText(DateText::format(period->end));
    okAction();
}

void FrmEasyDate::shiftClicked(int index)
{
    for (int i = 0; i < 2; ++i) {
        // Stops at the first box not holding a date, before the parses below: the message is shown
        // and that box's rules take the focus back.
        if (!m_boxes[i]->holdsDate()) {
            const QPointer<FrmEasyDate> self(this);
            DateCheck::showMessage(this);
            if (self) // else it went with its owner while the box was open
                m_boxes[i]->rules()->refocus();
            return;
        }
    }
    const auto period = DateText::shift(index, *DateText::parse(m_boxes[0]->boxText()),
                                        *DateText::parse(m_boxes[1]->boxText()));
    // A shift that would leave the date range leaves both boxes untouched.
    if (!period)
        return;
    m_boxes[0]->putText(DateText::format(period->start));
    m_boxes[1]->putText(DateText::format(period->end));
}

void FrmEasyDate::okAction()
{
    m_ok = true;
    // m_text takes what the boxes show at this moment, so a preset's formatted dates are what
    // callers read.
    m_text[0] = m_boxes[0]->boxText();
    m_text[1] = m_boxes[1]->boxText();
    accept();
}
