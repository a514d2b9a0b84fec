/*
 * Implements the single date box, whose masked box and calendar button are driven by a
 * DateBoxRules object. That object reads the shared m_options by pointer and raises the events
 * forwarded to the control. Text, setText and ToDay go through the rules, while BackColor and
 * stored-value loading write to the box directly. Each resize lays the parts out through the
 * virtual UserControl_Resize, which the framed subclass replaces. Values are saved and restored
 * through a PropertyBag, and m_loading mutes property-change reports while they are read back.
 */
#include "qxdate.h"

#include "datetext.h"
#include "maskeddatebox.h"
#include "propertybag.h"
#include "units.h"

#include <QResizeEvent>
#include <QToolButton>

QxDate::QxDate(QWidget *parent) : QxDate(parent, false) {}

QxDate::QxDate(QWidget *parent, bool framed) : QxDateFamily(parent)
{
    // framed picks both the part set and the check mode: the framed box checks before and after a
    // focus move, the plain one only after.
    m_parts = DateBoxParts::create(this, framed);
    m_rules =
        new DateBoxRules(m_parts, &m_options,
                         framed ? DateCheckMode::BeforeAndAfterMove : DateCheckMode::AfterMove, this, this);
    forwardEvents(m_rules);
    setFocusProxy(m_parts.box);
    // Only the plain box sets its design geometry here; the framed subclass sizes itself in its
    // own constructor.
    if (!framed) {
        m_parts.box->setGeometry(Units::twipsRect(0, 0, 1185, 330));
        m_parts.button->setGeometry(Units::twipsRect(1215, 0, 285, 330));
        resize(Units::twipsSize(DesignWidth, DesignHeight));
    }
}

QString QxDate::Text() const
{
    return m_rules->text();
}

void QxDate::setText(const QString &text)
{
    m_rules->setText(text);
    notifyChanged(QStringLiteral("Text"));
}

void QxDate::ToDay()
{
    m_rules->putToday();
}

quint32 QxDate::BackColor() const
{
    return m_parts.box->background();
}

void QxDate::setBackColor(quint32 color)
{
    m_parts.box->setBackground(color);
    notifyChanged(QStringLiteral("BackColor"));
}

void QxDate::UserControl_Resize()
{
    // The pixel size is turned into twips, the unit placeBeside lays out in.
    DateBoxParts::placeBeside(QSize(Units::pxToTwips(width()), Units::pxToTwips(height())), m_parts.box,
                              m_parts.button);
}

QSize QxDate::sizeHint() const
{
    return m_parts.sizeAround(m_parts.box->sizeHint());
}

QSize QxDate::minimumSizeHint() const
{
    return m_parts.sizeAround(m_parts.box->minimumSizeHint());
}

void QxDate::resizeEvent(QResizeEvent *event)
{
    QxDateFamily::resizeEvent(event);
    UserControl_Resize();
}

void QxDate::changeEvent(QEvent *event)
{
    QxDateFamily::changeEvent(event);
    // During ReadProperties, the setEnabled and setFont calls it makes produce no Enabled or Font
    // report.
    if (m_loading)
        return;
    if (event->type() == QEvent::EnabledChange)
        notifyChanged(QStringLiteral("Enabled"));
    else if (event->type() == QEvent::FontChange)
        notifyChanged(QStringLiteral("Font"));
}

void QxDate::UserControl_InitProperties()
{
    initStoredValues();
    m_parts.box->putText(QString());
}

void QxDate::UserControl_WriteProperties(PropertyBag &bag) const
{
    bag.WriteProperty(QStringLiteral("ForeColor"), static_cast<int>(m_foreColor), 0);
    bag.WriteProperty(QStringLiteral("BackStyle"), m_backStyle, 0);
    bag.WriteProperty(QStringLiteral("BorderStyle"), m_borderStyle, 0);
    bag.WriteProperty(QStringLiteral("Text"), m_parts.box->boxText(), DateText::emptyMask());
    bag.WriteProperty(QStringLiteral("AllowEmpty"), m_options.allowEmpty, false);
    // AutoTab is written exactly once: here for the plain box, or after Font when m_autoTabLast is
    // set.
    if (!m_autoTabLast)
        bag.WriteProperty(QStringLiteral("AutoTab"), m_options.autoTab, true);
    // This saves the control's own setting, so a control disabled only through its form still
    // writes true.
    bag.WriteProperty(QStringLiteral("Enabled"), !testAttribute(Qt::WA_ForceDisabled), true);
    bag.WriteProperty(QStringLiteral("FocusEffect"), m_options.focusEffect, false);
    bag.WriteProperty(QStringLiteral("FocusEffectParam"), static_cast<int>(m_options.focusEffectParam),
                      static_cast<int>(ControlColor::FocusDefault));
    bag.WriteProperty(QStringLiteral("BackColor"), static_cast<int>(m_parts.box->background()),
                      static_cast<int>(ControlColor::WindowBackground));
    bag.WriteProperty(QStringLiteral("Font"), font(), ambientFont());
    if (m_autoTabLast)
        bag.WriteProperty(QStringLiteral("AutoTab"), m_options.autoTab, true);
}

void QxDate::UserControl_ReadProperties(const PropertyBag &bag)
{
    // Colours are stored as int, and reading through toLongLong then casting back restores the
    // 32-bit pattern: a stored -1 reads as 0xFFFFFFFF.
    auto readColor = [&bag](const char *key, quint32 def) {
        return static_cast<quint32>(bag.ReadProperty(QLatin1String(key), static_cast<int>(def)).toLongLong());
    };
    m_loading = true;
    m_foreColor = readColor("ForeColor", 0);
    m_backStyle = bag.ReadProperty(QStringLiteral("BackStyle"), 0).toInt();
    m_borderStyle = bag.ReadProperty(QStringLiteral("BorderStyle"), 0).toInt();
    // As stored (a partly typed text stays), a date in its box form.
    m_parts.box->putText(bag.ReadProperty(QStringLiteral("Text"), DateText::emptyMask()).toString());
    m_options.allowEmpty = bag.ReadProperty(QStringLiteral("AllowEmpty"), false).toBool();
    // This raises EnabledChange, which changeEvent skips because m_loading is set.
    setEnabled(bag.ReadProperty(QStringLiteral("Enabled"), true).toBool());
    m_options.focusEffect = bag.ReadProperty(QStringLiteral("FocusEffect"), false).toBool();
    m_options.focusEffectParam = readColor("FocusEffectParam", ControlColor::FocusDefault);
    m_parts.box->setBackground(readColor("BackColor", ControlColor::WindowBackground));
    setFont(bag.ReadProperty(QStringLiteral("Font"), ambientFont()).value<QFont>());
    // Reading is by key, so AutoTab is found whichever position it was written in.
    m_options.autoTab = bag.ReadProperty(QStringLiteral("AutoTab"), true).toBool();
    m_loading = false;
}
