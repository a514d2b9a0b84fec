/*
 * Builds the library's QxTerm, a period of two QxDateAdv boxes with a quick-period button between
 * them. The constructor makes the boxes and the button and sets the tab order and font following,
 * and InitProperties puts today in both boxes. resizeEvent takes the three places in twips from
 * ::QxTerm::rowTwips and converts them to pixels. The button runs FrmEasyDate through
 * runQuickPeriod and writes the chosen period into the boxes. Text1 and Text2 are the boxes' own
 * Text, the FocusEffect settings go to both boxes, and the other properties are only kept in Data
 * and saved through TermKeys.
 */
#include "qxcontrols/qxterm.h"

#include "bagdata.h"
#include "clock.h"
#include "controlcolor.h"
#include "dateforward.h"
#include "datetext.h"
#include "leavingfocus.h"
#include "qxcontrols/frmeasydate.h"
#include "qxcontrols/qxdateadv.h"
#include "qxterm.h"
#include "shownfont.h"
#include "units.h"

#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QToolButton>

namespace QxControls {

struct QxTerm::Data
{
    // boxes[0] holds the start of the period and boxes[1] the end.
    std::array<QxDateAdv *, 2> boxes{};
    QPushButton *advn = nullptr;
    quint32 foreColor = 0;
    int backStyle = 0;
    int borderStyle = 0;
    // Passed to runQuickPeriod as where to show the dialog; its meaning is decided there.
    int easyDateShowPos = 0;
    // Kept and saved only.
    quint32 backColor = ControlColor::WindowBackground;
    // Changed only by setStoredEnabled, which never touches QWidget's own enabled state.
    bool enabled = true;
};

QxTerm::QxTerm(QWidget *parent) : QWidget(parent), m_d(std::make_unique<Data>())
{
    for (int i = 0; i < 2; ++i) {
        auto *box = new QxDateAdv(this);
        box->setObjectName(QStringLiteral("QxDateAdv1"));
        // Both boxes share one object name; they are told apart by this Index property, 0 or 1.
        box->setProperty("Index", i);
        // Key events from either box reach users of this control as its own.
        forwardKeyEvents(box, this);
        m_d->boxes[i] = box;
    }
    m_d->advn = ::QxTerm::createQuickPeriodButton(this);
    connect(m_d->advn, &QPushButton::clicked, this, &QxTerm::quickPeriodClicked);
    // Start box, the quick-period button, end box: the order the user tabs through.
    setTabOrder(m_d->boxes[0]->cmdCaln(), m_d->advn);
    setTabOrder(m_d->advn, m_d->boxes[1]);
    setFocusProxy(m_d->boxes[0]);
    // Both boxes get the shown font; this widget itself keeps its own.
    followShownFont(this, dateDesignFont(), [boxes = m_d->boxes](const QFont &f) {
        for (QxDateAdv *box : boxes)
            box->setFont(f);
    });
    // The size policy is copied from a box, so a layout treats the whole row like one date box.
    setSizePolicy(m_d->boxes[0]->sizePolicy());
    resize(Units::twipsSize(::QxTerm::DesignWidth, ::QxTerm::DesignHeight));
    UserControl_InitProperties();
    reportLeaving(this);
}

QxTerm::~QxTerm() = default;

void QxTerm::resizeEvent(QResizeEvent *event)
{
    // rowTwips works in twips, so the size and the button's current width are converted before the
    // call. It returns three rectangles in twips: the start box, the button and the end box.
    const auto row = ::QxTerm::rowTwips(
        QSize(Units::pxToTwips(event->size().width()), Units::pxToTwips(event->size().height())),
        Units::pxToTwips(m_d->advn->width()));
    const auto place = [](QWidget *w, const QRect &r) {
        w->setGeometry(Units::twipsRect(r.x(), r.y(), r.width(), r.height()));
    };
    place(m_d->boxes[0], row[0]);
    place(m_d->advn, row[1]);
    place(m_d->boxes[1], row[2]);
}

QSize QxTerm::sizeHint() const
{
    // The larger of the two boxes' hints in each direction is the base, grown by sizeAround to
    // make room for the button.
    const QSize box = m_d->boxes[0]->sizeHint().expandedTo(m_d->boxes[1]->sizeHint());
    return ::QxTerm::sizeAround(box, m_d->advn);
}

QSize QxTerm::minimumSizeHint() const
{
    const QSize box = m_d->boxes[0]->minimumSizeHint().expandedTo(m_d->boxes[1]->minimumSizeHint());
    return ::QxTerm::sizeAround(box, m_d->advn);
}

quint32 QxTerm::BackColor() const
{
    return m_d->backColor;
}
void QxTerm::setBackColor(quint32 value)
{
    m_d->backColor = value;
}
quint32 QxTerm::ForeColor() const
{
    return m_d->foreColor;
}
void QxTerm::setForeColor(quint32 value)
{
    m_d->foreColor = value;
}
bool QxTerm::Enabled() const
{
    return m_d->enabled;
}
void QxTerm::setStoredEnabled(bool on)
{
    m_d->enabled = on;
}
int QxTerm::BackStyle() const
{
    return m_d->backStyle;
}
void QxTerm::setBackStyle(int value)
{
    m_d->backStyle = value;
}
int QxTerm::BorderStyle() const
{
    return m_d->borderStyle;
}
void QxTerm::setBorderStyle(int value)
{
    m_d->borderStyle = value;
}
QString QxTerm::Text2() const
{
    return m_d->boxes[1]->Text();
}
void QxTerm::setText2(const QString &text)
{
    m_d->boxes[1]->setText(text);
}
QString QxTerm::Text1() const
{
    return m_d->boxes[0]->Text();
}
void QxTerm::setText1(const QString &text)
{
    m_d->boxes[0]->setText(text);
}
void QxTerm::ThisMonth()
{
    const QDate today = Clock::today();
    // The start is the first of the current month and the end is today; both go through the boxes'
    // Text.
    m_d->boxes[0]->setText(DateText::format(QDate(today.year(), today.month(), 1)));
    m_d->boxes[1]->setText(DateText::format(today));
}
void QxTerm::ToDay()
{
    m_d->boxes[0]->ToDay();
    // The end box copies the start box's text, so both show the same day.
    m_d->boxes[1]->setText(m_d->boxes[0]->Text());
}
void QxTerm::ThisYear()
{
    const QDate today = Clock::today();
    m_d->boxes[0]->setText(DateText::format(QDate(today.year(), 1, 1)));
    m_d->boxes[1]->setText(DateText::format(today));
}
qulonglong QxTerm::hWnd() const
{
    return static_cast<qulonglong>(effectiveWinId());
}
// Only box 0 is read; the setters below always give both boxes the same value.
bool QxTerm::FocusEffect() const
{
    return m_d->boxes[0]->FocusEffect();
}
void QxTerm::setFocusEffect(bool on)
{
    for (QxDateAdv *box : m_d->boxes)
        box->setFocusEffect(on);
}
quint32 QxTerm::FocusEffectParam() const
{
    return m_d->boxes[0]->FocusEffectParam();
}
void QxTerm::setFocusEffectParam(quint32 color)
{
    for (QxDateAdv *box : m_d->boxes)
        box->setFocusEffectParam(color);
}
int QxTerm::EasyDateShowPos() const
{
    return m_d->easyDateShowPos;
}
void QxTerm::setEasyDateShowPos(int value)
{
    m_d->easyDateShowPos = value;
}
QFont QxTerm::Font() const
{
    return m_d->boxes[0]->Font();
}

void QxTerm::quickPeriodClicked()
{
    // The dialog runs inside this call and the control may be destroyed meanwhile, so nothing in
    // m_d is touched unless self is still alive.
    QPointer<QxTerm> self(this);
    const auto period = ::QxTerm::runQuickPeriod<FrmEasyDate>(this, m_d->easyDateShowPos, Text1(), Text2());
    if (!self)
        return;
    // With no period both boxes stay as they were, but the focus still goes back to the start box.
    if (period) {
        // Through the boxes' Text: a text that is not a date empties its box.
        setText1((*period)[0]);
        setText2((*period)[1]);
    }
    m_d->boxes[0]->setFocus(Qt::OtherFocusReason);
}

void QxTerm::UserControl_InitProperties()
{
    m_d->foreColor = 0;
    m_d->backStyle = 0;
    m_d->borderStyle = 0;
    m_d->easyDateShowPos = 0;
    m_d->backColor = ControlColor::WindowBackground;
    m_d->enabled = true;
    // FocusEffect and its colour are set through the setters so that both boxes are reset.
    setFocusEffect(false);
    setFocusEffectParam(ControlColor::FocusDefault);
    // A new control shows today in both boxes.
    ToDay();
}

// The keys are read in the order they are written.
namespace {
// No RawColor is passed: BackColor here is a plain quint32 property. readKeys casts the loaded
// value back to quint32, so a stored -1 becomes 4294967295.
const StoredKey TermKeys[] = {
    {"BackColor", int(ControlColor::WindowBackground)},
    {"ForeColor", 0},
    {"Enabled", true},
    {"BackStyle", 0},
    {"BorderStyle", 0},
    {"Text2", QString()},
    {"Text1", QString()},
    {"FocusEffect", false},
    {"FocusEffectParam", int(ControlColor::FocusDefault)},
    {"EasyDateShowPos", 0},
    {"Font", AmbientFont},
};
} // namespace

void QxTerm::UserControl_WriteProperties(PropertyBag &bag) const
{
    writeKeys(this, BagAccess::inner(bag), TermKeys);
}

void QxTerm::UserControl_ReadProperties(const PropertyBag &bag)
{
    readKeys(this, BagAccess::inner(bag), TermKeys);
}

QxDateAdv *QxTerm::QxDateAdv1(int index) const
{
    // Any index other than 0 or 1 gives null instead of reading outside the array.
    return index == 0 || index == 1 ? m_d->boxes[index] : nullptr;
}

QPushButton *QxTerm::cmdAdvn() const
{
    return m_d->advn;
}

} // namespace QxControls
