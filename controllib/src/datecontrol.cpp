#include "datecontrol.h"

#include "dateboxrules.h"
#include "dateframe.h"
#include "daystepper.h"
#include "maskeddatebox.h"
#include "qxcontrols/frmcaln.h"
#include "qxcontrols/qxdat1.h"
#include "qxdateadv.h"
#include "units.h"

#include <QToolButton>

namespace QxControls {

DateControl::DateControl(QWidget *owner, bool framed)
{
    if (framed)
        frame = new DateFrame(owner);
    qxDT1 = new QxDat1(owner);
    qxDT1->setObjectName(QStringLiteral("qxDT1"));
    box = qobject_cast<MaskedDateBox *>(qxDT1->meDate());
    rules = box->rules();
    backColor = {[b = box] { return b->background(); }, [b = box](quint32 c) { b->setBackground(c); }};
    if (framed) {
        stepper = new DayStepper(owner);
        stepper->setObjectName(QStringLiteral("udMvDay"));
        stepper->resize(Units::twipsSize(240, 330));
        QObject::connect(stepper, &DayStepper::stepped, rules, &DateBoxRules::step);
    }
    // qxDT1's own calendar button, which its rules already answer, shown beside the box.
    button = rules->parts().button;
    button->setParent(owner);
    button->setFocusPolicy(Qt::StrongFocus);
    button->show();
    QWidget::setTabOrder(box, button);
    owner->setFocusProxy(qxDT1);
}

QSize DateControl::designSize() const
{
    return frame ? Units::twipsSize(::QxDateAdv::DesignWidth, ::QxDateAdv::DesignHeight)
                 : Units::twipsSize(::QxDate::DesignWidth, ::QxDate::DesignHeight);
}

void DateControl::place(const QSize &size) const
{
    const QSize twips(Units::pxToTwips(size.width()), Units::pxToTwips(size.height()));
    if (frame)
        DateBoxParts::placeFramed(QRect(QPoint(0, 0), twips), frame, qxDT1, stepper, button);
    else
        DateBoxParts::placeBeside(twips, qxDT1, button);
}

QString runFrmCaln(QWidget *parent, const QString &text, const QPoint &at)
{
    return DateBoxRules::runPicker<FrmCaln>(parent, text, at);
}

} // namespace QxControls
