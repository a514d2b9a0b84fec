#pragma once

#include "dateboxrules.h"
#include "qxcontrol.h"

// What QxDate, QxDateAdv and QxTerm have in common: the stored values (ForeColor, BackStyle
// and BorderStyle change nothing on screen), the settings their boxes' rules read, hWnd,
// Refresh, and the ten events in their declared order. Click, DblClick and the mouse events
// are never raised.
class QxDateFamily : public QxControl
{
    Q_OBJECT
    Q_PROPERTY(quint32 ForeColor READ ForeColor WRITE setForeColor)
    Q_PROPERTY(int BackStyle READ BackStyle WRITE setBackStyle)
    Q_PROPERTY(int BorderStyle READ BorderStyle WRITE setBorderStyle)
    Q_PROPERTY(bool FocusEffect READ FocusEffect WRITE setFocusEffect)
    Q_PROPERTY(quint32 FocusEffectParam READ FocusEffectParam WRITE setFocusEffectParam)
    Q_PROPERTY(bool AutoTab READ AutoTab WRITE setAutoTab)
    Q_PROPERTY(bool AllowEmpty READ AllowEmpty WRITE setAllowEmpty)

public:
    explicit QxDateFamily(QWidget *parent = nullptr);

    quint32 ForeColor() const { return m_foreColor; }
    void setForeColor(quint32 value);
    int BackStyle() const { return m_backStyle; }
    void setBackStyle(int value);
    int BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(int value);
    void Refresh() {}
    quintptr hWnd() const;
    bool FocusEffect() const { return m_options.focusEffect; }
    void setFocusEffect(bool on);
    quint32 FocusEffectParam() const { return m_options.focusEffectParam; }
    void setFocusEffectParam(quint32 color);
    bool AutoTab() const { return m_options.autoTab; }
    void setAutoTab(bool on);
    bool AllowEmpty() const { return m_options.allowEmpty; }
    void setAllowEmpty(bool on);

    // The font of the design, "굴림체" 9.75 pt.
    static QFont designFont();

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
    // The defaults of a newly placed control for the stored values.
    void initStoredValues();
    // The box's events become the control's.
    void forwardEvents(DateBoxRules *rules);

    DateBoxOptions m_options;
    quint32 m_foreColor = 0;
    int m_backStyle = 0;
    int m_borderStyle = 0;
    bool m_loading = false;
};
