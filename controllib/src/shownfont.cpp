/*
 * Installs the program's font substitutions once per process and keeps a control's parts on the
 * control's own font. followShownFont parents a FontFollower to the control and installs it as the
 * control's event filter, so each later FontChange on the control hands the current font to the
 * apply callback. The filter is in place before the design font is set.
 */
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

    // Gives the parts the control's font as it is now.
    void follow() { m_apply(m_control->font()); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_control && event->type() == QEvent::FontChange)
            follow();
        // Returning false lets the control still handle its own FontChange.
        return false;
    }

private:
    QWidget *m_control;
    std::function<void(const QFont &)> m_apply;
};

} // namespace

void installDesignFonts()
{
    // The lambda runs only on the first call, through the function-local static; later calls do
    // nothing.
    static const bool substituted = [] {
        Fonts::installSubstitutions();
        return true;
    }();
    (void)substituted;
}

void followShownFont(QWidget *control, const QFont &design, std::function<void(const QFont &)> apply)
{
    installDesignFonts();
    auto *follower = new FontFollower(control, std::move(apply));
    control->installEventFilter(follower);
    control->setFont(design);
    // Called directly so that apply gets the font even if setFont sent no FontChange.
    follower->follow();
}

QFont dateDesignFont()
{
    return QxDateFamily::designFont();
}

} // namespace QxControls
