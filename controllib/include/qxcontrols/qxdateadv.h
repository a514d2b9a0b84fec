#pragma once

#include "qxtypes.h"

#include <QColor>
#include <QFont>
#include <QWidget>

class QLineEdit;
class QToolButton;

namespace QxControls {

class QxDat1;

// The date box in a grey frame: a QxDat1 (qxDT1), the day stepper udMvDay and the calendar
// button cmdCaln that opens FrmCaln. A date that fails its check keeps the focus, as in
// QxDat1; the box never allows an empty date. A newly placed one shows today.
class QXCONTROLS_EXPORT QxDateAdv : public QWidget
{
    Q_OBJECT
    Q_CLASSINFO("ToDay", "날짜를 오늘로 설정합니다.")
    Q_PROPERTY(quint32 ForeColor READ ForeColor WRITE setForeColor)
    Q_PROPERTY(int BackStyle READ BackStyle WRITE setBackStyle)
    Q_PROPERTY(int BorderStyle READ BorderStyle WRITE setBorderStyle)
    Q_PROPERTY(QString Text READ Text WRITE setText)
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

    quint32 ForeColor() const;
    void setForeColor(quint32 value);
    int BackStyle() const;
    void setBackStyle(int value);
    int BorderStyle() const;
    void setBorderStyle(int value);
    Q_INVOKABLE void Refresh() {}
    QString Text() const;
    void setText(const QString &text);
    bool AutoTab() const;
    void setAutoTab(bool on);
    Q_INVOKABLE void ToDay();
    bool Enabled() const { return isEnabled(); }
    qulonglong hWnd() const;
    bool FocusEffect() const;
    void setFocusEffect(bool on);
    quint32 FocusEffectParam() const;
    void setFocusEffectParam(quint32 color);
    QColor BackColor() const;
    void setBackColor(const QColor &color);
    // The font the box shows, "굴림체" 9.75 pt for a new control. Setting it by any name (Font,
    // font) gives the box that font.
    QFont Font() const;
    // The name uic calls; it hides QWidget::setFont and does the same.
    void setFont(const QFont &font);

    void initProperties();
    void readProperties(const PropertyBag &bag);
    void writeProperties(PropertyBag &bag) const;

    // The parts: the date box qxDT1 and its masked box, the calendar button.
    QxDat1 *qxDT1() const;
    QLineEdit *meDate() const;
    QWidget *udMvDay() const;
    QToolButton *cmdCaln() const;
    void setDesignMode(bool on);

signals:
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
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Data;
    std::unique_ptr<Data> m_d;
};

} // namespace QxControls
