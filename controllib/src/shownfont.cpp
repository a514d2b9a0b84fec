#include "shownfont.h"

#include "fonts.h"
#include "qxdatefamily.h"

#include <QEvent>
#include <QWidget>

namespace QxControls {

namespace {

class FontFollower : public QObject
{
public:
    FontFollower(QWidget *control, std::function<void(const QFont &)> apply)
        : QObject(control), m_control(control), m_apply(std::move(apply))
    {
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_control && event->type() == QEvent::FontChange)
            m_apply(m_control->font());
        return false;
    }

private:
    QWidget *m_control;
    std::function<void(const QFont &)> m_apply;
};

} // namespace

void followShownFont(QWidget *control, const QFont &design, std::function<void(const QFont &)> apply)
{
    static const bool substituted = [] {
        Fonts::installSubstitutions();
        return true;
    }();
    (void)substituted;
    control->installEventFilter(new FontFollower(control, apply));
    control->QWidget::setFont(design);
    apply(control->font());
}

QFont dateDesignFont()
{
    return QxDateFamily::designFont();
}

} // namespace QxControls
