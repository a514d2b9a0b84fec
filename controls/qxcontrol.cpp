#include "qxcontrol.h"

QxControl::QxControl(QWidget *parent) : QWidget(parent) {}
