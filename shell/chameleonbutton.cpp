/*
 * Paints a push button itself instead of through the style: the face from BackColor and the
 * caption from ForeColor, both read through Units::bgrColor on every paint. Hover is tracked by
 * the enter and leave events and only changes shading. Every setter and the hover handlers just
 * store a value and call update, so paintEvent is the one place the look is worked out.
 */
#include "chameleonbutton.h"

#include "units.h"

#include <QPainter>
#include <QStyleOptionFocusRect>

ChameleonButton::ChameleonButton(QWidget *parent) : ChameleonButton(QString(), parent) {}

ChameleonButton::ChameleonButton(const QString &caption, QWidget *parent) : QPushButton(caption, parent)
{
    setAttribute(Qt::WA_Hover);
    // Applies the default pointer number, 99, so the cursor matches the stored value from
    // construction on.
    setMousePointer(m_mousePointer);
}

void ChameleonButton::setBackColor(quint32 bgr)
{
    m_backColor = bgr;
    update();
}

void ChameleonButton::setForeColor(quint32 bgr)
{
    m_foreColor = bgr;
    update();
}

void ChameleonButton::setMousePointer(int pointer)
{
    m_mousePointer = pointer;
    switch (pointer) {
    case 1:
        setCursor(Qt::ArrowCursor);
        break;
    case 2:
        setCursor(Qt::CrossCursor);
        break;
    case 3:
        setCursor(Qt::IBeamCursor);
        break;
    case 11:
        setCursor(Qt::WaitCursor);
        break;
    case 13:
        setCursor(Qt::BusyCursor);
        break;
    case 99:
        setCursor(Qt::PointingHandCursor);
        break;
    default:
        // Any other number, 0 included, drops the button's own cursor so the parent's pointer
        // shows.
        unsetCursor();
        break;
    }
}

QSize ChameleonButton::sizeHint() const
{
    const QSize textSize = fontMetrics().size(Qt::TextShowMnemonic, text());
    int w = textSize.width() + 16;
    if (!icon().isNull())
        w += iconSize().width() + 4;
    // The 16 extra pixels of width and 10 of height cover the border and the 4-pixel side and
    // 2-pixel top and bottom insets that paintEvent uses; an icon adds its width plus a 4-pixel
    // gap.
    return QSize(w, qMax(textSize.height(), icon().isNull() ? 0 : iconSize().height()) + 10);
}

void ChameleonButton::enterEvent(QEnterEvent *event)
{
    m_hover = true;
    update();
    QPushButton::enterEvent(event);
}

void ChameleonButton::leaveEvent(QEvent *event)
{
    m_hover = false;
    update();
    QPushButton::leaveEvent(event);
}

void ChameleonButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QColor face = Units::bgrColor(m_backColor);
    // Pressed darkens the face and hover lightens it; a disabled button keeps its plain face under
    // the mouse.
    if (isDown())
        face = face.darker(115);
    else if (m_hover && isEnabled())
        face = face.lighter(108);
    const QRect r = rect();
    p.fillRect(r, face);
    // The border takes a fixed colour only under the mouse on an enabled button; otherwise it is a
    // darker shade of the face.
    p.setPen(m_hover && isEnabled() ? QColor(0x3C, 0x7F, 0xB1) : face.darker(150));
    p.drawRect(r.adjusted(0, 0, -1, -1));

    QRect content = r.adjusted(4, 2, -4, -2);
    if (isDown())
        content.translate(1, 1);
    if (!icon().isNull()) {
        const QSize is = iconSize();
        const QPixmap pm = icon().pixmap(is, isEnabled() ? QIcon::Normal : QIcon::Disabled);
        const int textWidth = text().isEmpty() ? 0 : fontMetrics().horizontalAdvance(text()) + 4;
        // Icon and text are centred as one block: content 100 wide, icon 16 and text 40 plus a
        // 4-pixel gap give (100 - 16 - 44) / 2 = 20 pixels in; the text is then drawn left-aligned
        // after the icon.
        const int x = content.left() + qMax(0, (content.width() - is.width() - textWidth) / 2);
        p.drawPixmap(x, content.top() + (content.height() - is.height()) / 2, pm);
        content.setLeft(x + is.width() + 4);
    }
    p.setPen(isEnabled() ? Units::bgrColor(m_foreColor)
                         : palette().color(QPalette::Disabled, QPalette::ButtonText));
    p.setFont(font());
    const int align =
        (icon().isNull() ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter | Qt::TextShowMnemonic;
    p.drawText(content, align, text());

    // The focus frame is inset 3 pixels so it sits inside the border.
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = r.adjusted(3, 3, -3, -3);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
    }
}
