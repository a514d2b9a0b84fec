#pragma once

#include "datecontrol.h"

namespace QxControls {

// The date box in a grey frame: a QxDat1 (qxDT1), the day stepper udMvDay and the calendar
// button cmdCaln that opens FrmCaln. A date that fails its check keeps the focus, as in
// QxDat1; the box never allows an empty date. A newly placed one shows today.
class QXCONTROLS_EXPORT QxDateAdv : public DateControl
{
    Q_OBJECT
    Q_PROPERTY(bool AutoTab READ AutoTab WRITE setAutoTab)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabled)
    Q_PROPERTY(qulonglong hWnd READ hWnd)
    Q_PROPERTY(bool FocusEffect READ FocusEffect WRITE setFocusEffect)
    Q_PROPERTY(quint32 FocusEffectParam READ FocusEffectParam WRITE setFocusEffectParam)
    Q_PROPERTY(QColor BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(QFont Font READ Font WRITE setFont)

public:
    explicit QxDateAdv(QWidget *parent = nullptr);
    ~QxDateAdv() override;

    using DateControl::udMvDay;
};

} // namespace QxControls
