/*
 * Implements the masked date line edit. The input mask keeps its text in the year-month-day shape,
 * and the size hints make room for a whole date in the current font. Every key and focus event is
 * offered to the attached rules object. The rules may take a key before QLineEdit or the mask ever
 * sees it.
 */
#include "maskeddatebox.h"

#include "controlcolor.h"
#include "dateboxrules.h"
#include "datetext.h"
#include "units.h"

#include <QKeyEvent>
#include <QStyle>
#include <QStyleOptionFrame>

MaskedDateBox::MaskedDateBox(QWidget *parent) : QLineEdit(parent)
{
    // Each 0 takes a required digit and _ marks an untyped place. Setting an empty text right
    // after makes the box show the empty mask.
    setInputMask(QStringLiteral("0000-00-00;_"));
    setText(QString());
    // Dropped text would skip the key rules.
    setAcceptDrops(false);
    // Pushes the field's starting colour into the palette; the stored value alone paints nothing.
    setBackground(m_background);
}

bool MaskedDateBox::isEmptyMask() const
{
    return displayText() == DateText::emptyMask();
}

bool MaskedDateBox::holdsDate() const
{
    return DateText::isDate(displayText());
}

void MaskedDateBox::putText(const QString &text)
{
    // The mask would turn an unpadded "2024-3-5" into "2024-3_-5_".
    setText(DateText::forBox(text));
}

void MaskedDateBox::setBackground(quint32 color)
{
    m_background = color;
    QPalette pal = palette();
    pal.setColor(QPalette::Base, Units::bgrColor(color));
    setPalette(pal);
}

QSize MaskedDateBox::sizeHint() const
{
    return withDateWidth(QLineEdit::sizeHint());
}

QSize MaskedDateBox::minimumSizeHint() const
{
    return withDateWidth(QLineEdit::minimumSizeHint());
}

// Width comes from the font, height from QLineEdit. Say the widest of the ten digits and the
// prompt is 7 pixels and a dash is 4: the text then needs 8×7 + 2×4 = 64 pixels, unless the empty
// mask measures wider. The two side margins, the caret and the text and contents margins are added
// to that.
QSize MaskedDateBox::withDateWidth(const QSize &hint) const
{
    const QFontMetrics fm(font());
    // Eight places, each the widest digit or the prompt, and the two dashes: any date fits.
    int place = fm.horizontalAdvance(QLatin1Char('_'));
    for (char c = '0'; c <= '9'; ++c)
        place = qMax(place, fm.horizontalAdvance(QLatin1Char(c)));
    const int text = qMax(8 * place + 2 * fm.horizontalAdvance(QLatin1Char('-')),
                          fm.horizontalAdvance(DateText::emptyMask()));
    // QLineEdit keeps 2 pixels free on either side of its text, and the caret takes its own.
    constexpr int LineEditTextMargin = 2;
    QStyleOptionFrame opt;
    initStyleOption(&opt);
    const int caret = style()->pixelMetric(QStyle::PM_TextCursorWidth, &opt, this);
    const QMargins margins = textMargins() + contentsMargins();
    const int inner = text + 2 * LineEditTextMargin + caret + margins.left() + margins.right();
    // The style wraps its frame around the inner size; only the resulting width is kept.
    const QSize framed =
        style()->sizeFromContents(QStyle::CT_LineEdit, &opt, QSize(inner, hint.height()), this);
    return QSize(framed.width(), hint.height());
}

void MaskedDateBox::keyPressEvent(QKeyEvent *event)
{
    // A key the rules take never reaches QLineEdit or the mask. Once the rules object is deleted,
    // the QPointer reads null, and the box then acts as a plain masked line edit.
    if (m_rules && m_rules->boxKeyPress(event)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void MaskedDateBox::keyReleaseEvent(QKeyEvent *event)
{
    // Here QLineEdit handles the event first, so the rules run after the box's own handling.
    QLineEdit::keyReleaseEvent(event);
    if (m_rules)
        m_rules->boxKeyRelease(event);
}

void MaskedDateBox::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    if (m_rules)
        m_rules->boxFocusIn(event);
}

void MaskedDateBox::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (m_rules)
        m_rules->boxFocusOut(event);
}
