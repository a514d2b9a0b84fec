#pragma once

#include "qxtypes.h"

#include <QColor>
#include <QFont>
#include <QWidget>

class QLineEdit;

namespace QxControls {

// The masked date box "YYYY-MM-DD" on its own, without a calendar button. A date that fails
// its check keeps the focus: the move out of the box is refused with "날짜입력 확인".
class QXCONTROLS_EXPORT QxDat1 : public QWidget
{
    Q_OBJECT
    Q_CLASSINFO("ToDay", "날짜를 오늘로 설정합니다.")
    Q_PROPERTY(quint32 ForeColor READ ForeColor WRITE setForeColor)
    Q_PROPERTY(int BackStyle READ BackStyle WRITE setBackStyle)
    Q_PROPERTY(int BorderStyle READ BorderStyle WRITE setBorderStyle)
    Q_PROPERTY(bool AllowEmpty READ AllowEmpty WRITE setAllowEmpty)
    Q_PROPERTY(bool AutoTab READ AutoTab WRITE setAutoTab)
    Q_PROPERTY(qulonglong hWnd READ hWnd)
    Q_PROPERTY(QString Text READ Text WRITE setText USER true)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabled)
    Q_PROPERTY(bool FocusEffect READ FocusEffect WRITE setFocusEffect)
    Q_PROPERTY(quint32 FocusEffectParam READ FocusEffectParam WRITE setFocusEffectParam)
    Q_PROPERTY(QColor BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(QFont Font READ Font WRITE setFont)

public:
    explicit QxDat1(QWidget *parent = nullptr);
    ~QxDat1() override;

    quint32 ForeColor() const;
    void setForeColor(quint32 value);
    int BackStyle() const;
    void setBackStyle(int value);
    int BorderStyle() const;
    void setBorderStyle(int value);
    Q_INVOKABLE void Refresh() {}
    bool AllowEmpty() const;
    void setAllowEmpty(bool on);
    bool AutoTab() const;
    void setAutoTab(bool on);
    qulonglong hWnd() const;
    QString Text() const;
    void setText(const QString &text);
    Q_INVOKABLE void ToDay();
    bool Enabled() const { return isEnabled(); }
    bool FocusEffect() const;
    void setFocusEffect(bool on);
    quint32 FocusEffectParam() const;
    void setFocusEffectParam(quint32 color);
    QColor BackColor() const;
    void setBackColor(const QColor &color);
    // The font the box shows, "굴림체" 9.75 pt for a new control: Font and Qt's font are one,
    // set by QWidget::setFont.
    QFont Font() const;

    // The host's save and load of the design-time values, and a newly placed control.
    Q_INVOKABLE void UserControl_InitProperties();
    Q_INVOKABLE void UserControl_ReadProperties(const QxControls::PropertyBag &PropBag);
    Q_INVOKABLE void UserControl_WriteProperties(QxControls::PropertyBag &PropBag) const;

    QLineEdit *meDate() const;

    // What shows a whole date in the box's font; layouts follow a change of the font.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void KeyDown(int &KeyCode, int &Shift);
    void KeyPress(int &KeyAscii);
    void KeyUp(int &KeyCode, int &Shift);
    void Change();
    void Click();
    void DblClick();
    void MouseDown(int &Button, int &Shift, float &X, float &Y);
    void MouseMove(int &Button, int &Shift, float &X, float &Y);
    void MouseUp(int &Button, int &Shift, float &X, float &Y);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Data;
    std::unique_ptr<Data> m_d;
};

} // namespace QxControls
