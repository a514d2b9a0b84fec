/*
 * Builds QxDate on DateControl without the frame and the day stepper.
 */
#include "qxcontrols/qxdate.h"

namespace QxControls {

QxDate::QxDate(QWidget *parent) : DateControl(parent, false) {}
QxDate::~QxDate() = default;

} // namespace QxControls
