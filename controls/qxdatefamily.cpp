/*
 * Holds the stored values and the DateBoxOptions that the date boxes' rules read by pointer, and
 * turns each setter into a propertyChanged report. Subclasses create their rules and then call
 * forwardEvents. That makes the rules' key events, Change and DateClick appear as the control's
 * own signals.
 */
#include "qxdatefamily.h"

#include "controlfont.h"
#include "keyforward.h"

QxDateFamily::QxDateFamily(QWidget *parent) : QxControl(parent)
{
    setFont(designFont());
    // One line of dates, as a line edit: a layout stretches its width only.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QFont QxDateFamily::designFont()
{
    return ControlFont::make("굴림체", 9.75);
}

quintptr QxDateFamily::hWnd() const
{
    // For a non-native control this is the handle of its nearest native ancestor, so other widgets
    // may share it.
    return static_cast<quintptr>(effectiveWinId());
}

void QxDateFamily::initStoredValues()
{
    // These are the same defaults the subclasses pass to WriteProperty and ReadProperty for each
    // value.
    m_foreColor = 0;
    m_backStyle = 0;
    m_borderStyle = 0;
    m_options.focusEffect = false;
    m_options.focusEffectParam = ControlColor::FocusDefault;
    m_options.allowEmpty = false;
    m_options.autoTab = true;
}

void QxDateFamily::forwardEvents(DateBoxRules *rules)
{
    // Every rules object passed in is connected, so several boxes can raise the control's single
    // set of signals.
    forwardKeyEvents(rules, this);
    connect(rules, &DateBoxRules::Change, this, &QxDateFamily::Change);
    connect(rules, &DateBoxRules::DateClick, this, &QxDateFamily::DateClick);
}

void QxDateFamily::setForeColor(quint32 value)
{
    m_foreColor = value;
    notifyChanged(QStringLiteral("ForeColor"));
}

void QxDateFamily::setBackStyle(int value)
{
    m_backStyle = value;
    notifyChanged(QStringLiteral("BackStyle"));
}

void QxDateFamily::setBorderStyle(int value)
{
    m_borderStyle = value;
    notifyChanged(QStringLiteral("BorderStyle"));
}

void QxDateFamily::setFocusEffect(bool on)
{
    m_options.focusEffect = on;
    notifyChanged(QStringLiteral("FocusEffect"));
}

void QxDateFamily::setFocusEffectParam(quint32 color)
{
    m_options.focusEffectParam = color;
    notifyChanged(QStringLiteral("FocusEffectParam"));
}

void QxDateFamily::setAutoTab(bool on)
{
    m_options.autoTab = on;
    notifyChanged(QStringLiteral("AutoTab"));
}

void QxDateFamily::setAllowEmpty(bool on)
{
    m_options.allowEmpty = on;
    notifyChanged(QStringLiteral("AllowEmpty"));
}
