#pragma once

#include "dateforward.h"

#include <QSize>

class DateBoxRules;
class DateFrame;
class DayStepper;
class MaskedDateBox;
class QToolButton;
class QWidget;

namespace QxControls {

class QxDat1;

// The inside of the library's QxDate and QxDateAdv: the box qxDT1, a QxDat1, whose date
// check refuses a move out of it; for QxDateAdv the grey frame and the day stepper udMvDay;
// and the calendar button cmdCaln, which opens FrmCaln under the box.
struct DateControl
{
    DateControl(QWidget *owner, bool framed);

    // The design size of a newly placed control, in pixels.
    QSize designSize() const;
    // Lays the parts out in a control of that size (pixels).
    void place(const QSize &size) const;

    DateFrame *frame = nullptr;
    QxDat1 *qxDT1 = nullptr;
    MaskedDateBox *box = nullptr; // the masked box inside qxDT1
    DateBoxRules *rules = nullptr;
    DayStepper *stepper = nullptr;
    QToolButton *button = nullptr;
    RawColor backColor;
};

// The calendar picker of the library's date boxes.
QString runFrmCaln(QWidget *parent, const QString &text, const QPoint &at);

} // namespace QxControls
