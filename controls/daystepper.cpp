/*
 * Builds two non-focusable, auto-repeating tool buttons that emit stepped with a fixed sign;
 * resizeEvent splits the height between them, the lower one taking an odd pixel.
 */
#include "daystepper.h"

#include <QToolButton>

DayStepper::DayStepper(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    auto make = [this](Qt::ArrowType arrow, const char *name, int step) {
        auto *b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setArrowType(arrow);
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRepeat(true);
        // Each auto-repeat of a held button is a separate click, so one step per repeat.
        connect(b, &QToolButton::clicked, this, [this, step] { emit stepped(step); });
        return b;
    };
    m_up = make(Qt::UpArrow, "udUp", 1);
    m_down = make(Qt::DownArrow, "udDown", -1);
}

void DayStepper::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int top = height() / 2;
    m_up->setGeometry(0, 0, width(), top);
    m_down->setGeometry(0, top, width(), height() - top);
}
