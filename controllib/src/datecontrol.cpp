/*
 * Implements the shared body of QxDate and QxDateAdv. It builds a QxDat1 box whose own calendar
 * button is moved beside it; the framed kind adds a grey frame and a day stepper. Almost every
 * property is forwarded to the inner QxDat1, so the outer control holds only pointers to its parts
 * and the BackColor accessor pair. The framed flag chooses both the layout and the key table that
 * the property bag writes and reads. The constructor connects the key, change and date-click
 * signals outward, then lays out the parts and loads the defaults.
 */
#include "qxcontrols/datecontrol.h"

#include "bagdata.h"
#include "controlcolor.h"
#include "dateboxrules.h"
#include "dateforward.h"
#include "dateframe.h"
#include "daystepper.h"
#include "leavingfocus.h"
#include "maskeddatebox.h"
#include "qxcontrols/qxdat1.h"
#include "qxdate.h"
#include "qxdateadv.h"
#include "shownfont.h"
#include "units.h"

#include <QResizeEvent>
#include <QToolButton>
#include <span>

namespace QxControls {

namespace {

// The keys each of the two saves, in the order written and read.
// QxDate: Enabled and AutoTab with the default False, AutoTab last.
const StoredKey DateKeys[] = {
    {"ForeColor", 0},
    {"BackStyle", 0},
    {"BorderStyle", 0},
    {"Text", QString()},
    {"AllowEmpty", false},
    {"Enabled", false},
    {"FocusEffect", false},
    {"FocusEffectParam", int(ControlColor::FocusDefault)},
    {"BackColor", int(ControlColor::WindowBackground)},
    {"Font", AmbientFont},
    {"AutoTab", false},
};
// Differs from DateKeys: there is no AllowEmpty, Text defaults to a fixed date, and AutoTab and
// Enabled default to True and come before FocusEffect. A bag must be read with the same table it
// was written with.
const StoredKey DateAdvKeys[] = {
    {"ForeColor", 0},
    {"BackStyle", 0},
    {"BorderStyle", 0},
    {"Text", QStringLiteral("2004-01-01")},
    {"AutoTab", true},
    {"Enabled", true},
    {"FocusEffect", false},
    {"FocusEffectParam", int(ControlColor::FocusDefault)},
    {"BackColor", int(ControlColor::WindowBackground)},
    {"Font", AmbientFont},
};

} // namespace

// Holds non-owning pointers; all parts are Qt children of the owner or of qxDT1.
struct DateControl::Data
{
    Data(DateControl *owner, bool framed);

    // The design size of a newly placed control, in pixels.
    QSize designSize() const;
    // Lays the parts out in a control of that size (pixels).
    void place(const QSize &size) const;
    // A non-null frame marks the framed kind, so the frame pointer alone chooses the table.
    std::span<const StoredKey> keys() const
    {
        return frame ? std::span<const StoredKey>(DateAdvKeys) : std::span<const StoredKey>(DateKeys);
    }

    // Both frame and stepper stay null for the unframed kind.
    DateFrame *frame = nullptr;
    QxDat1 *qxDT1 = nullptr;
    MaskedDateBox *box = nullptr; // the masked box inside qxDT1
    DateBoxRules *rules = nullptr;
    DayStepper *stepper = nullptr;
    QToolButton *button = nullptr;
    // Reads and writes the masked box's raw background. It is passed to writeKeys and readKeys
    // alongside the key table.
    RawColor backColor;
};

// The frame is created first, so the box and buttons, created later as siblings, stack above it.
DateControl::Data::Data(DateControl *owner, bool framed)
{
    installDesignFonts();
    if (framed)
        frame = new DateFrame(owner);
    qxDT1 = new QxDat1(owner);
    qxDT1->setObjectName(QStringLiteral("qxDT1"));
    box = qobject_cast<MaskedDateBox *>(qxDT1->meDate());
    rules = box->rules();
    // The lambdas capture the box pointer itself, which lives as long as qxDT1.
    backColor = {[b = box] { return b->background(); }, [b = box](quint32 c) { b->setBackground(c); }};
    if (framed) {
        stepper = new DayStepper(owner);
        stepper->setObjectName(QStringLiteral("udMvDay"));
        stepper->resize(Units::twipsSize(240, 330));
        // Each step of the stepper moves the date through the box's own rules, so stepped dates
        // pass the same checks as typed ones.
        QObject::connect(stepper, &DayStepper::stepped, rules, &DateBoxRules::step);
    }
    // qxDT1's own calendar button, which its rules already answer, shown beside the box.
    button = rules->parts().button;
    // The button is reparented from inside qxDT1 to the owner so that place can position it
    // outside the box. Its clicks are still handled by the box's rules.
    button->setParent(owner);
    button->setFocusPolicy(Qt::StrongFocus);
    button->show();
    // Tab moves from the date box to the calendar button. Focus given to the control itself goes
    // to qxDT1.
    QWidget::setTabOrder(box, button);
    owner->setFocusProxy(qxDT1);
}

QSize DateControl::Data::designSize() const
{
    // The framed and unframed kinds each take their design size from their own class constants,
    // given in twips.
    return frame ? Units::twipsSize(::QxDateAdv::DesignWidth, ::QxDateAdv::DesignHeight)
                 : Units::twipsSize(::QxDate::DesignWidth, ::QxDate::DesignHeight);
}

void DateControl::Data::place(const QSize &size) const
{
    // Layout works in twips. The framed layout gets a rectangle at the origin, the unframed one
    // only the size.
    const QSize twips(Units::pxToTwips(size.width()), Units::pxToTwips(size.height()));
    if (frame)
        DateBoxParts::placeFramed(QRect(QPoint(0, 0), twips), frame, qxDT1, stepper, button);
    else
        DateBoxParts::placeBeside(twips, qxDT1, button);
}

DateControl::DateControl(QWidget *parent, bool framed)
    : QWidget(parent), m_d(std::make_unique<Data>(this, framed))
{
    // Key events of the inner box are raised again as this control's KeyDown, KeyPress and KeyUp.
    forwardKeyEvents(m_d->qxDT1, this);
    connect(m_d->qxDT1, &QxDat1::Change, this, &DateControl::Change);
    connect(m_d->rules, &DateBoxRules::DateClick, this, &DateControl::DateClick);
    // The control's shown font is handed on to qxDT1, starting from the design font, so Font reads
    // back what the box shows.
    followShownFont(this, dateDesignFont(), [box = m_d->qxDT1](const QFont &f) { box->setFont(f); });
    setSizePolicy(m_d->qxDT1->sizePolicy());
    // The parts are placed directly because a hidden widget's resize event may not arrive until it
    // is shown. Defaults are loaded only once the layout exists.
    resize(m_d->designSize());
    m_d->place(size());
    UserControl_InitProperties();
    reportLeaving(this);
}

DateControl::~DateControl() = default;

// Relays out the parts for every resize, using the new size from the event.
void DateControl::resizeEvent(QResizeEvent *event)
{
    m_d->place(event->size());
}

quint32 DateControl::ForeColor() const
{
    return m_d->qxDT1->ForeColor();
}
void DateControl::setForeColor(quint32 value)
{
    m_d->qxDT1->setForeColor(value);
}
int DateControl::BackStyle() const
{
    return m_d->qxDT1->BackStyle();
}
void DateControl::setBackStyle(int value)
{
    m_d->qxDT1->setBackStyle(value);
}
int DateControl::BorderStyle() const
{
    return m_d->qxDT1->BorderStyle();
}
void DateControl::setBorderStyle(int value)
{
    m_d->qxDT1->setBorderStyle(value);
}
QString DateControl::Text() const
{
    return m_d->qxDT1->Text();
}
void DateControl::setText(const QString &text)
{
    m_d->qxDT1->setText(text);
}
void DateControl::ToDay()
{
    m_d->qxDT1->ToDay();
}
qulonglong DateControl::hWnd() const
{
    // The id of this widget's native window, or of its nearest native ancestor.
    return static_cast<qulonglong>(effectiveWinId());
}
bool DateControl::FocusEffect() const
{
    return m_d->qxDT1->FocusEffect();
}
void DateControl::setFocusEffect(bool on)
{
    m_d->qxDT1->setFocusEffect(on);
}
quint32 DateControl::FocusEffectParam() const
{
    return m_d->qxDT1->FocusEffectParam();
}
void DateControl::setFocusEffectParam(quint32 color)
{
    m_d->qxDT1->setFocusEffectParam(color);
}
QColor DateControl::BackColor() const
{
    return m_d->qxDT1->BackColor();
}
void DateControl::setBackColor(const QColor &color)
{
    m_d->qxDT1->setBackColor(color);
}
QFont DateControl::Font() const
{
    return m_d->qxDT1->Font();
}
bool DateControl::AutoTab() const
{
    return m_d->qxDT1->AutoTab();
}
void DateControl::setAutoTab(bool on)
{
    m_d->qxDT1->setAutoTab(on);
}
bool DateControl::AllowEmpty() const
{
    return m_d->qxDT1->AllowEmpty();
}
void DateControl::setAllowEmpty(bool on)
{
    m_d->qxDT1->setAllowEmpty(on);
}

// The box's own defaults come first. The framed kind then overwrites the date with today.
void DateControl::UserControl_InitProperties()
{
    // The framed box keeps AllowEmpty False and shows today when newly placed.
    m_d->qxDT1->UserControl_InitProperties();
    if (m_d->frame)
        m_d->qxDT1->ToDay();
}

void DateControl::UserControl_WriteProperties(PropertyBag &bag) const
{
    // Writes each key in table order; values equal to their defaults are not written.
    writeKeys(this, BagAccess::inner(bag), m_d->keys(), &m_d->backColor);
}

void DateControl::UserControl_ReadProperties(const PropertyBag &bag)
{
    readKeys(this, BagAccess::inner(bag), m_d->keys(), &m_d->backColor);
}

QSize DateControl::sizeHint() const
{
    // The inner box's hint, grown by the frame, the stepper and the button that this kind has.
    return DateBoxParts::sizeAround(m_d->qxDT1->sizeHint(), m_d->frame, m_d->stepper, m_d->button);
}

QSize DateControl::minimumSizeHint() const
{
    return DateBoxParts::sizeAround(m_d->qxDT1->minimumSizeHint(), m_d->frame, m_d->stepper, m_d->button);
}

QxDat1 *DateControl::qxDT1() const
{
    return m_d->qxDT1;
}
QLineEdit *DateControl::meDate() const
{
    return m_d->box;
}
QToolButton *DateControl::cmdCaln() const
{
    return m_d->button;
}
// Null for the unframed kind.
QWidget *DateControl::udMvDay() const
{
    return m_d->stepper;
}

} // namespace QxControls
