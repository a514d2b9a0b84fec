/*
 * Draws a flat panel by hand. paintEvent fills the back colour, draws a one-pixel bevel, leaves a
 * three-pixel border and centres the caption in the space that remains. Each setter calls
 * update(), so any change repaints the panel.
 */
#include "sspanel.h"

#include "units.h"

#include <QPainter>

namespace {
constexpr int kBevelWidth = 1;  // px
constexpr int kBorderWidth = 3; // between the bevel and the caption
} // namespace

SSPanel::SSPanel(QWidget *parent) : SSPanel(QString(), parent) {}

// The back colour starts as the palette's button colour, and the fore colour starts as 0.
SSPanel::SSPanel(const QString &caption, QWidget *parent)
    : QWidget(parent), m_backColor(Units::bgrValue(palette().color(QPalette::Button))), m_caption(caption)
{
}

void SSPanel::setBackColor(quint32 bgr)
{
    m_backColor = bgr;
    update();
}

void SSPanel::setForeColor(quint32 bgr)
{
    m_foreColor = bgr;
    update();
}

void SSPanel::setCaption(const QString &caption)
{
    m_caption = caption;
    update();
}

void SSPanel::setBevelOuter(int bevel)
{
    m_bevelOuter = bevel;
    update();
}

QSize SSPanel::sizeHint() const
{
    // frame is 2 × (2 × 1 + 3) = 10, so a caption 60 × 16 pixels gives a hint of 78 × 30.
    const int frame = 2 * (2 * kBevelWidth + kBorderWidth);
    const QSize text = fontMetrics().size(Qt::TextSingleLine, m_caption);
    return QSize(text.width() + frame + 8, text.height() + frame + 4);
}

namespace {

// Draws a bevel of the given width inside r and returns the rectangle within it.
QRect drawBevel(QPainter &p, QRect r, int kind, int width, const QColor &face)
{
    if (kind == SSPanel::BevelNone || width <= 0)
        return r;
    // A raised bevel is light on the top and left and dark on the bottom and right; an inset bevel
    // swaps the two.
    const QColor light = face.lighter(160);
    const QColor dark = face.darker(170);
    const QColor topLeft = kind == SSPanel::BevelRaised ? light : dark;
    const QColor bottomRight = kind == SSPanel::BevelRaised ? dark : light;
    // The loop stops early once the rectangle is too small to shrink further.
    for (int i = 0; i < width && r.width() > 1 && r.height() > 1; ++i) {
        p.setPen(topLeft);
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(bottomRight);
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
        r.adjust(1, 1, -1, -1);
    }
    return r;
}

} // namespace

void SSPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QColor face = Units::bgrColor(m_backColor);
    p.fillRect(rect(), face);
    QRect r = drawBevel(p, rect(), m_bevelOuter, kBevelWidth, face);
    r.adjust(kBorderWidth, kBorderWidth, -kBorderWidth, -kBorderWidth);
    if (m_caption.isEmpty())
        return;
    p.setPen(isEnabled() ? Units::bgrColor(m_foreColor)
                         : palette().color(QPalette::Disabled, QPalette::WindowText));
    p.setFont(font());
    // Clipping keeps a long caption off the bevel and the border.
    p.setClipRect(r);
    p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, m_caption);
}
