#pragma once

#include "qxtypes.h"

#include <QFont>
#include <QWidget>

class QPushButton;

namespace QxControls {

class QxDateAdv;

// The date range: a start and an end QxDateAdv (QxDateAdv1, Index 0 and 1), and between them
// the quick-period button cmdAdvn that opens FrmEasyDate over the control. Only the boxes'
// KeyDown, KeyPress and KeyUp are raised. BackColor and Enabled are kept and saved only:
// Enabled is a property of its own beside Qt's enabled, which disables the control as in any
// Qt widget. Text1 is the value an item delegate or a QDataWidgetMapper edits.
class QXCONTROLS_EXPORT QxTerm : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(quint32 BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(quint32 ForeColor READ ForeColor WRITE setForeColor)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setStoredEnabled)
    Q_PROPERTY(int BackStyle READ BackStyle WRITE setBackStyle)
    Q_PROPERTY(int BorderStyle READ BorderStyle WRITE setBorderStyle)
    Q_PROPERTY(QString Text2 READ Text2 WRITE setText2)
    Q_PROPERTY(QString Text1 READ Text1 WRITE setText1 USER true)
    Q_PROPERTY(qulonglong hWnd READ hWnd)
    Q_PROPERTY(bool FocusEffect READ FocusEffect WRITE setFocusEffect)
    Q_PROPERTY(quint32 FocusEffectParam READ FocusEffectParam WRITE setFocusEffectParam)
    Q_PROPERTY(int EasyDateShowPos READ EasyDateShowPos WRITE setEasyDateShowPos)
    Q_PROPERTY(QFont Font READ Font WRITE setFont)

public:
    explicit QxTerm(QWidget *parent = nullptr);
    ~QxTerm() override;

    quint32 BackColor() const;
    void setBackColor(quint32 value);
    quint32 ForeColor() const;
    void setForeColor(quint32 value);
    // Kept and saved only. Its setter has its own name, so it leaves QWidget::setEnabled alone
    // and Designer saves it for uic to set by name.
    bool Enabled() const;
    void setStoredEnabled(bool on);
    int BackStyle() const;
    void setBackStyle(int value);
    int BorderStyle() const;
    void setBorderStyle(int value);
    Q_INVOKABLE void Refresh() {}
    QString Text2() const;
    void setText2(const QString &text);
    QString Text1() const;
    void setText1(const QString &text);
    Q_INVOKABLE void ThisMonth();
    Q_INVOKABLE void ToDay();
    Q_INVOKABLE void ThisYear();
    qulonglong hWnd() const;
    bool FocusEffect() const;
    void setFocusEffect(bool on);
    quint32 FocusEffectParam() const;
    void setFocusEffectParam(quint32 color);
    int EasyDateShowPos() const;
    void setEasyDateShowPos(int value);
    // The font the start box shows, "굴림체" 9.75 pt for a new control: Font and Qt's font are
    // one, set by QWidget::setFont, which gives both boxes that font.
    QFont Font() const;

    Q_INVOKABLE void UserControl_InitProperties();
    Q_INVOKABLE void UserControl_ReadProperties(const QxControls::PropertyBag &PropBag);
    Q_INVOKABLE void UserControl_WriteProperties(QxControls::PropertyBag &PropBag) const;

    // The start (0) and end (1) boxes, null for another index.
    QxDateAdv *QxDateAdv1(int index) const;
    QPushButton *cmdAdvn() const;

    // What holds both boxes, their dates whole in the boxes' font, and the button between
    // them; layouts follow a change of the font.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void KeyDown(int &KeyCode, int &Shift);
    void KeyPress(int &KeyAscii);
    void KeyUp(int &KeyCode, int &Shift);
    void Click();
    void DblClick();
    void MouseDown(int &Button, int &Shift, float &X, float &Y);
    void MouseMove(int &Button, int &Shift, float &X, float &Y);
    void MouseUp(int &Button, int &Shift, float &X, float &Y);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void quickPeriodClicked();

    struct Data;
    std::unique_ptr<Data> m_d;
};

} // namespace QxControls
