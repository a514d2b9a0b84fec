#include "qxcontrols/qxtext.h"

#include "bagdata.h"
#include "keyforward.h"
#include "leavingfocus.h"
#include "olecolor.h"
#include "qxtext.h"
#include "shownfont.h"
#include "wrapping.h"

#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <optional>

namespace QxControls {

struct QxText::Data
{
    ::QxText *inner = nullptr;
    // What the form designed, while it is being designed (null once a bag is loaded).
    std::optional<QString> designedText;
    std::optional<quint32> designedBackColor;
    bool polished = false;
    // The designed text is being shown again: the host hears no Change for it.
    bool quiet = false;
};

QxText::QxText(QWidget *parent) : QWidget(parent), m_d(std::make_unique<Data>())
{
    installDesignFonts();
    auto *in = new ::QxText(this, TextRules::Older);
    m_d->inner = in;
    wrapControl(this, in);
    forwardKeyEvents(in, this);
    connect(in, &::QxText::Change, this, [this] {
        if (!m_d->quiet)
            emit Change();
    });
    connect(in, &::QxText::Click, this, &QxText::Click);
    connect(in, &::QxText::DblClick, this, &QxText::DblClick);
    reportLeaving(this);
}

QxText::~QxText() = default;

bool QxText::beingDesigned() const
{
    return !m_d->polished || m_d->inner->designMode();
}

// The designed text as a Text write puts it into the box with the settings as they are now:
// the same text for every order of the writes. A box that holds that very text already would
// skip the write's own formatting, so it is emptied first. Only the Text write itself is heard
// as a change, as it would be once the control is shown: a setting written after it shows the
// text again without Change.
void QxText::showDesignedText(bool textWritten)
{
    if (!m_d->designedText)
        return;
    const bool again = m_d->inner->txtBox()->text() == *m_d->designedText;
    m_d->quiet = !textWritten || again;
    if (again)
        m_d->inner->setText(QString());
    m_d->inner->setText(*m_d->designedText);
    m_d->quiet = false;
}

bool QxText::event(QEvent *event)
{
    if (event->type() == QEvent::Polish)
        m_d->polished = true;
    return QWidget::event(event);
}

void QxText::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The box has taken the enabled colours by now: a designed background stands over them.
    if (event->type() == QEvent::EnabledChange && beingDesigned() && m_d->designedBackColor)
        m_d->inner->setBackColor(*m_d->designedBackColor);
}

void QxText::UserControl_Resize()
{
    m_d->inner->UserControl_Resize();
}
qulonglong QxText::hWnd() const
{
    return m_d->inner->hWnd();
}
QColor QxText::ForeColor() const
{
    return shownColor(m_d->inner->ForeColor());
}
void QxText::setForeColor(const QColor &c)
{
    m_d->inner->setForeColor(storedColor(m_d->inner->ForeColor(), c));
}
QString QxText::Text() const
{
    return m_d->inner->Text();
}
void QxText::setText(const QString &text)
{
    if (!beingDesigned()) {
        m_d->inner->setText(text);
        return;
    }
    m_d->designedText = text;
    showDesignedText(true);
}
CaseType QxText::ConvertCase() const
{
    return static_cast<CaseType>(m_d->inner->ConvertCase());
}
void QxText::setConvertCase(CaseType value)
{
    m_d->inner->setConvertCase(static_cast<int>(value));
}
CharacterType QxText::AcceptType() const
{
    return static_cast<CharacterType>(m_d->inner->AcceptType());
}
void QxText::setAcceptType(CharacterType value)
{
    m_d->inner->setAcceptType(static_cast<int>(value));
    if (beingDesigned())
        showDesignedText();
}
bool QxText::ShowSeparate() const
{
    return m_d->inner->ShowSeparate();
}
void QxText::setShowSeparate(bool on)
{
    m_d->inner->setShowSeparate(on);
    if (beingDesigned())
        showDesignedText();
}
void QxText::UserControl_InitProperties()
{
    m_d->inner->UserControl_InitProperties();
}
void QxText::UserControl_ReadProperties(const PropertyBag &bag)
{
    m_d->designedText.reset();
    m_d->designedBackColor.reset();
    m_d->inner->UserControl_ReadProperties(BagAccess::inner(bag));
    QWidget::setFont(m_d->inner->font()); // the font loaded into the box
}
void QxText::UserControl_WriteProperties(PropertyBag &bag) const
{
    m_d->inner->UserControl_WriteProperties(BagAccess::inner(bag));
}
int QxText::MaxLength() const
{
    return m_d->inner->MaxLength();
}
void QxText::setMaxLength(int value)
{
    m_d->inner->setMaxLength(value);
}
bool QxText::Locked() const
{
    return m_d->inner->Locked();
}
void QxText::setLocked(bool on)
{
    m_d->inner->setLocked(on);
}
bool QxText::bChanged() const
{
    return m_d->inner->bChanged();
}
void QxText::setBChanged(bool value)
{
    m_d->inner->setbChanged(value);
}
int QxText::IMEMode() const
{
    return m_d->inner->IMEMode();
}
void QxText::setIMEMode(int mode)
{
    m_d->inner->setIMEMode(mode);
}
int QxText::DecPlace() const
{
    return m_d->inner->DecPlace();
}
void QxText::setDecPlace(int value)
{
    const QPointer<QxText> self(this);
    m_d->inner->setDecPlace(value); // its box may outlast the window, and this
    if (self && beingDesigned())
        showDesignedText();
}
QString QxText::PasswordChar() const
{
    return m_d->inner->PasswordChar();
}
void QxText::setPasswordChar(const QString &ch)
{
    m_d->inner->setPasswordChar(ch);
}
bool QxText::AutoTab() const
{
    return m_d->inner->AutoTab();
}
void QxText::setAutoTab(bool on)
{
    m_d->inner->setAutoTab(on);
}
int QxText::Appearance() const
{
    return m_d->inner->Appearance();
}
void QxText::setAppearance(int value)
{
    m_d->inner->setAppearance(value);
}
QFont QxText::Font() const
{
    return m_d->inner->txtBox()->font();
}
bool QxText::FocusEffect() const
{
    return m_d->inner->FocusEffect();
}
void QxText::setFocusEffect(bool on)
{
    m_d->inner->setFocusEffect(on);
}
quint32 QxText::FocusEffectParam() const
{
    return m_d->inner->FocusEffectParam();
}
void QxText::setFocusEffectParam(quint32 color)
{
    m_d->inner->setFocusEffectParam(color);
}
QColor QxText::BackColor() const
{
    return shownColor(m_d->inner->BackColor());
}
void QxText::setBackColor(const QColor &c)
{
    m_d->inner->setBackColor(storedColor(m_d->inner->BackColor(), c));
    if (beingDesigned())
        m_d->designedBackColor = m_d->inner->BackColor();
}
int QxText::BorderStyle() const
{
    return m_d->inner->BorderStyle();
}
void QxText::setBorderStyle(int value)
{
    m_d->inner->setBorderStyle(value);
}
int QxText::TopMagin() const
{
    return m_d->inner->TopMagin();
}
void QxText::setTopMagin(int twips)
{
    m_d->inner->setTopMagin(twips);
}
QLineEdit *QxText::txtBox() const
{
    return m_d->inner->txtBox();
}

} // namespace QxControls
