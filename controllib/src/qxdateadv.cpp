/*
 * Builds QxDateAdv on DateControl with the grey frame and the day stepper.
 */
#include "qxcontrols/qxdateadv.h"

namespace QxControls {

QxDateAdv::QxDateAdv(QWidget *parent) : DateControl(parent, true) {}
QxDateAdv::~QxDateAdv() = default;

} // namespace QxControls
