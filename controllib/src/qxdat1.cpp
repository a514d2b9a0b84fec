/*
 * Builds the library's QxDat1, a single masked date box. A QxControl host carries the date box
 * parts, with the calendar button hidden. DateBoxRules checks the date before the focus moves and
 * raises Change. Text and ToDay go through the rules. The options and the plain colour and style
 * values live in Data, and the background lives in the box itself. Saving and loading run through
 * the Dat1Keys table, with BackColor handled by the raw &HBBGGRR accessors.
 */
#include "qxcontrols/qxdat1.h"

#include "bagdata.h"
#include "controlcolor.h"
#include "dateboxrules.h"
#include "dateforward.h"
#include "leavingfocus.h"
#include "maskeddatebox.h"
#include "olecolor.h"
#include "qxcontrols/frmcaln.h"
#include "qxcontrol.h"
#include "shownfont.h"
#include "units.h"

#include <QToolButton>

namespace QxControls {

struct QxDat1::Data
{
    QxControl *host = nullptr;
    DateBoxParts parts;
    // DateBoxRules is given a pointer to this field. UserControl_InitProperties therefore resets
    // it by assignment in place and never moves it.
    DateBoxOptions options;
    DateBoxRules *rules = nullptr;
    RawColor backColor;
    // These three values are kept and saved; nothing else in this file reads them.
    quint32 foreColor = 0;
    int backStyle = 0;
    int borderStyle = 0;
};

QxDat1::QxDat1(QWidget *parent) : QWidget(parent), m_d(std::make_unique<Data>())
{
    installDesignFonts();
    // The box's rules answer to a control of the family; the host widget is that control.
    m_d->host = new QxControl(this);
    m_d->parts = DateBoxParts::create(m_d->host, false);
    // No calendar button here: the box takes the whole control.
    m_d->parts.button->hide();
    m_d->parts.button->setFocusPolicy(Qt::NoFocus);
    // The check runs when the focus would leave, and a failing box keeps it.
    m_d->rules = new DateBoxRules(m_d->parts, &m_d->options, DateCheckMode::BeforeMove, m_d->host, m_d->host);
    // The controls built around the box show its calendar button, which opens FrmCaln.
    m_d->rules->setPicker(&DateBoxRules::runPicker<FrmCaln>);
    MaskedDateBox *box = m_d->parts.box;
    // The raw get and set let writeKeys and readKeys store BackColor as the box's &HBBGGRR number
    // rather than through the QColor property.
    m_d->backColor = {[box] { return box->background(); }, [box](quint32 c) { box->setBackground(c); }};
    // Key events are taken from the rules object and forwarded as this control's own.
    forwardKeyEvents(m_d->rules, this);
    connect(m_d->rules, &DateBoxRules::Change, this, &QxDat1::Change);
    // Focusing the control focuses the box, and the rules' check then runs from the box.
    setFocusProxy(box);
    // One line, as a line edit: a layout stretches its width only.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    followShownFont(this, dateDesignFont(), [box](const QFont &f) { box->setFont(f); });
    resize(Units::twipsSize(1215, 330));
    // Initial properties are set after the rules exist, because setting the text goes through
    // them.
    UserControl_InitProperties();
    // reportLeaving installs its filter only on the children that exist now, so it runs after
    // every part is built.
    reportLeaving(this);
}

QxDat1::~QxDat1() = default;

QSize QxDat1::sizeHint() const
{
    return m_d->parts.box->sizeHint();
}

QSize QxDat1::minimumSizeHint() const
{
    return m_d->parts.box->minimumSizeHint();
}

// The host and the box both fill the whole control; the hidden button gets no space.
void QxDat1::resizeEvent(QResizeEvent *)
{
    m_d->host->setGeometry(rect());
    m_d->parts.box->setGeometry(rect());
}

quint32 QxDat1::ForeColor() const
{
    return m_d->foreColor;
}
void QxDat1::setForeColor(quint32 value)
{
    m_d->foreColor = value;
}
int QxDat1::BackStyle() const
{
    return m_d->backStyle;
}
void QxDat1::setBackStyle(int value)
{
    m_d->backStyle = value;
}
int QxDat1::BorderStyle() const
{
    return m_d->borderStyle;
}
void QxDat1::setBorderStyle(int value)
{
    m_d->borderStyle = value;
}
bool QxDat1::AllowEmpty() const
{
    return m_d->options.allowEmpty;
}
void QxDat1::setAllowEmpty(bool on)
{
    m_d->options.allowEmpty = on;
}
bool QxDat1::AutoTab() const
{
    return m_d->options.autoTab;
}
void QxDat1::setAutoTab(bool on)
{
    m_d->options.autoTab = on;
}
qulonglong QxDat1::hWnd() const
{
    return static_cast<qulonglong>(effectiveWinId());
}
QString QxDat1::Text() const
{
    return m_d->rules->text();
}
void QxDat1::setText(const QString &text)
{
    m_d->rules->setText(text);
}
void QxDat1::ToDay()
{
    m_d->rules->putToday();
}
bool QxDat1::FocusEffect() const
{
    return m_d->options.focusEffect;
}
void QxDat1::setFocusEffect(bool on)
{
    m_d->options.focusEffect = on;
}
quint32 QxDat1::FocusEffectParam() const
{
    return m_d->options.focusEffectParam;
}
void QxDat1::setFocusEffectParam(quint32 color)
{
    m_d->options.focusEffectParam = color;
}
QColor QxDat1::BackColor() const
{
    return shownColor(m_d->parts.box->background());
}
void QxDat1::setBackColor(const QColor &c)
{
    m_d->parts.box->setBackground(storedColor(m_d->parts.box->background(), c));
}
QFont QxDat1::Font() const
{
    return m_d->parts.box->font();
}

// A new control starts with an empty text, although a bag without a Text key loads DefaultText
// instead. The options go back to DateBoxOptions' defaults.
void QxDat1::UserControl_InitProperties()
{
    m_d->foreColor = 0;
    m_d->backStyle = 0;
    m_d->borderStyle = 0;
    m_d->options = DateBoxOptions();
    m_d->rules->setText(QString());
}

// Used only as the stored default of the Text key.
static constexpr const char *DefaultText = "2004-01-01";

namespace {
// The keys are written and read in this order, each through the property of its name. Colours are
// given as int defaults because writeKeys stores UInt values as int. Font's default, AmbientFont,
// is an invalid QVariant, so defaultOf takes the host's font at that moment.
const StoredKey Dat1Keys[] = {
    {"ForeColor", 0},
    {"BackStyle", 0},
    {"BorderStyle", 0},
    {"AllowEmpty", false},
    {"Text", QLatin1String(DefaultText)},
    {"AutoTab", true},
    {"Enabled", true},
    {"FocusEffect", false},
    {"FocusEffectParam", int(ControlColor::FocusDefault)},
    {"BackColor", int(ControlColor::WindowBackground)},
    {"Font", AmbientFont},
};
} // namespace

// Passing backColor sends the BackColor key through the raw box accessors instead of the QColor
// property.
void QxDat1::UserControl_WriteProperties(PropertyBag &bag) const
{
    writeKeys(this, BagAccess::inner(bag), Dat1Keys, &m_d->backColor);
}

void QxDat1::UserControl_ReadProperties(const PropertyBag &bag)
{
    readKeys(this, BagAccess::inner(bag), Dat1Keys, &m_d->backColor);
}

QLineEdit *QxDat1::meDate() const
{
    return m_d->parts.box;
}

} // namespace QxControls
