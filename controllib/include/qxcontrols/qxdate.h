#pragma once

#include "datecontrol.h"

namespace QxControls {

// The date box: a QxDat1 (qxDT1) and, to its right, the calendar button cmdCaln that opens
// FrmCaln under the box. A date that fails its check keeps the focus, as in QxDat1. Enabled
// and AutoTab are saved with the default False.
class QXCONTROLS_EXPORT QxDate : public DateControl
{
    Q_OBJECT
    Q_PROPERTY(bool AllowEmpty READ AllowEmpty WRITE setAllowEmpty)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabled)
    Q_PROPERTY(qulonglong hWnd READ hWnd)
    Q_PROPERTY(bool FocusEffect READ FocusEffect WRITE setFocusEffect)
    Q_PROPERTY(quint32 FocusEffectParam READ FocusEffectParam WRITE setFocusEffectParam)
    Q_PROPERTY(QColor BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(QFont Font READ Font WRITE setFont)
    Q_PROPERTY(bool AutoTab READ AutoTab WRITE setAutoTab)

public:
    explicit QxDate(QWidget *parent = nullptr);
    ~QxDate() override;

    using DateControl::AllowEmpty;
    using DateControl::setAllowEmpty;
};

} // namespace QxControls
