#pragma once

#include "qxtypes.h"

#include <QColor>
#include <QFont>
#include <QWidget>

class QLineEdit;
class QToolButton;

namespace QxControls {

class QxDat1;

// What QxDate and QxDateAdv share: the box qxDT1, a QxDat1 whose date check refuses a move
// out of it; to its right the calendar button cmdCaln that opens FrmCaln under the box; and
// the members and events that stand for the box. QxDateAdv adds a grey frame and the day
// stepper udMvDay between box and button. Not a control of its own: a host places one of the
// two. Its members come first in theirs, so each shows its members and events in its order.
class QXCONTROLS_EXPORT DateControl : public QWidget
{
    Q_OBJECT
    Q_CLASSINFO("ToDay", "날짜를 오늘로 설정합니다.")
    Q_PROPERTY(quint32 ForeColor READ ForeColor WRITE setForeColor)
    Q_PROPERTY(int BackStyle READ BackStyle WRITE setBackStyle)
    Q_PROPERTY(int BorderStyle READ BorderStyle WRITE setBorderStyle)
    Q_PROPERTY(QString Text READ Text WRITE setText USER true)

public:
    ~DateControl() override;

    quint32 ForeColor() const;
    void setForeColor(quint32 value);
    int BackStyle() const;
    void setBackStyle(int value);
    int BorderStyle() const;
    void setBorderStyle(int value);
    Q_INVOKABLE void Refresh() {}
    QString Text() const;
    void setText(const QString &text);
    Q_INVOKABLE void ToDay();
    bool Enabled() const { return isEnabled(); }
    qulonglong hWnd() const;
    bool FocusEffect() const;
    void setFocusEffect(bool on);
    quint32 FocusEffectParam() const;
    void setFocusEffectParam(quint32 color);
    QColor BackColor() const;
    void setBackColor(const QColor &color);
    // The font the box shows, "굴림체" 9.75 pt for a new control: Font and Qt's font are one,
    // set by QWidget::setFont.
    QFont Font() const;
    bool AutoTab() const;
    void setAutoTab(bool on);

    // The host's save and load of the design-time values, and a newly placed control. Each of
    // the two keeps its own keys with its own defaults.
    Q_INVOKABLE void UserControl_InitProperties();
    Q_INVOKABLE void UserControl_ReadProperties(const QxControls::PropertyBag &PropBag);
    Q_INVOKABLE void UserControl_WriteProperties(QxControls::PropertyBag &PropBag) const;

    // The parts: the date box qxDT1 and its masked box, the calendar button.
    QxDat1 *qxDT1() const;
    QLineEdit *meDate() const;
    QToolButton *cmdCaln() const;

    // What holds the box, its date whole in the box's font, and the parts beside it; layouts
    // follow a change of the font.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void KeyDown(int &KeyCode, int &Shift);
    void KeyPress(int &KeyAscii);
    void KeyUp(int &KeyCode, int &Shift);
    void Change();
    void Click();
    void DateClick();
    void DblClick();
    void MouseDown(int &Button, int &Shift, float &X, float &Y);
    void MouseMove(int &Button, int &Shift, float &X, float &Y);
    void MouseUp(int &Button, int &Shift, float &X, float &Y);

protected:
    // framed: QxDateAdv's frame and day stepper, its keys and its new control showing today.
    DateControl(QWidget *parent, bool framed);

    void resizeEvent(QResizeEvent *event) override;

    // QxDate's only: the box's own AllowEmpty (QxDateAdv's box never allows an empty date).
    bool AllowEmpty() const;
    void setAllowEmpty(bool on);
    // QxDateAdv's only: the day stepper, null in QxDate.
    QWidget *udMvDay() const;

private:
    struct Data;
    std::unique_ptr<Data> m_d;
};

} // namespace QxControls
