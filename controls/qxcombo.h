#pragma once

#include "focusreasonfilter.h"
#include "qxcontrol.h"

#include <QComboBox>
#include <QString>
#include <optional>

class PropertyBag;
class QxComboBox;
class QKeyEvent;
class QFocusEvent;

// The code combo box: a drop-down list (cmbMain) whose items each carry a code in a hidden
// parallel list (cmbExtItem), so a host can fill it with text/code pairs, select by code and
// read back the chosen item's code. Enabled and Font are QWidget's own (setEnabled, setFont).
// Members that can fail for the caller return false or an empty optional.
class QxCombo : public QxControl
{
    Q_OBJECT
    Q_PROPERTY(int BorderStyle READ BorderStyle WRITE setBorderStyle)
    Q_PROPERTY(int ListCount READ ListCount)
    Q_PROPERTY(int ListIndex READ ListIndex WRITE setListIndex)
    Q_PROPERTY(bool AutoTab READ AutoTab WRITE setAutoTab)
    Q_PROPERTY(bool AutoShowItem READ AutoShowItem WRITE setAutoShowItem)
    Q_PROPERTY(QString Text READ Text WRITE setText)
    Q_PROPERTY(QString Text2 READ Text2 WRITE setText2)
    Q_PROPERTY(int NewIndex READ NewIndex)
    Q_PROPERTY(quint32 BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(quint32 ForeColor READ ForeColor WRITE setForeColor)
    Q_PROPERTY(int BackStyle READ BackStyle WRITE setBackStyle)
    Q_PROPERTY(bool FocusEffect READ FocusEffect WRITE setFocusEffect)
    Q_PROPERTY(quint32 FocusEffectParam READ FocusEffectParam WRITE setFocusEffectParam)

public:
    static constexpr int DesignWidth = 1515; // twips
    static constexpr int DesignHeight = 315;

    explicit QxCombo(QWidget *parent = nullptr);
    ~QxCombo() override;

    int BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(int value);

    // Inserts the text into the list and the code into the code list at the same index (at
    // the end without one). An index outside 0..ListCount adds nothing and returns false.
    bool AddItem(const QString &Item, std::optional<int> Index = std::nullopt,
                 const QString &Item2 = QString());
    void Clear();
    int ListCount() const;

    int ListIndex() const;
    // -1..ListCount-1; raises Click. Anything else is refused (false).
    bool setListIndex(int index);

    bool AutoTab() const { return m_autoTab; }
    void setAutoTab(bool on);
    bool AutoShowItem() const { return m_autoShowItem; }
    void setAutoShowItem(bool on);

    // Width of the open list and height of list window plus list, both in twips.
    void SetListSize(int TwipWidth, int TwipHeight);

    QString Text() const;
    // Selects the first item whose text equals text (case ignored); false when none does.
    bool setText(const QString &text);
    QString Text2() const;
    void setText2(const QString &text);

    std::optional<QString> List(int Index) const;
    bool setList(int Index, const QString &text);
    std::optional<QString> List2(int Index) const;
    bool setList2(int Index, const QString &code);
    // Index -2 is the selected item.
    std::optional<int> ItemData(int Index = -2) const;
    bool setItemData(int Index, int value);
    int NewIndex() const { return m_newIndex; }

    int FindItemData(int nItem) const;
    int FindCODE(const QString &code, bool bMoveListidx = false);

    quint32 BackColor() const { return m_backColor; }
    void setBackColor(quint32 color);
    quint32 ForeColor() const { return m_foreColor; }
    void setForeColor(quint32 color);
    int BackStyle() const { return m_backStyle; }
    void setBackStyle(int value);
    quintptr hWnd() const;
    bool FocusEffect() const { return m_focusEffect; }
    void setFocusEffect(bool on);
    quint32 FocusEffectParam() const { return m_focusEffectParam; }
    void setFocusEffectParam(quint32 color);

    void UserControl_InitProperties();
    void UserControl_ReadProperties(const PropertyBag &bag);
    void UserControl_WriteProperties(PropertyBag &bag) const;

    // The visible list, for hosts that need it (focus order, tests).
    QComboBox *cmbMain() const;
    // The hidden code list: never shown, item i holds the code of item i of cmbMain, and its
    // text (any text, Text2) is the selected item's code.
    QComboBox *cmbExtItem() const;

    // The list's own: its height is the control's, which a layout does not stretch.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void DblClick();
    void KeyDown(int &KeyCode, int &Shift);
    void KeyPress(int &KeyAscii);
    void KeyUp(int &KeyCode, int &Shift);
    void MouseDown(int &Button, int &Shift, float &X, float &Y);
    void Click();
    void MouseMove(int &Button, int &Shift, float &X, float &Y);
    void MouseUp(int &Button, int &Shift, float &X, float &Y);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    friend class QxComboBox;

    bool boxKeyPress(QKeyEvent *event, bool fromOpenList);
    void boxKeyRelease(QKeyEvent *event);
    void boxFocusIn(QFocusEvent *event);
    void boxFocusOut(QFocusEvent *event);
    void onCurrentIndexChanged(int index);
    void onActivated(int index);
    void selectionHandled(int index);
    void userChose(int index);
    void applyBackground(quint32 color);
    void layoutBox();
    void setCodeListText(const QString &text);

    QxComboBox *m_box = nullptr;
    FocusReasonFilter m_focusFilter;
    QComboBox *m_codes = nullptr; // cmbExtItem
    int m_newIndex = -1;
    int m_borderStyle = 0;
    int m_backStyle = 0;
    bool m_autoTab = true;
    bool m_autoShowItem = true;
    bool m_focusEffect = false;
    quint32 m_focusEffectParam = 12640511u;
    quint32 m_backColor = 0x80000005u;
    quint32 m_foreColor = 0x80000008u;
    int m_quietChanges = 0;     // index changes the control makes itself
    bool m_userChanged = false; // the user moved the selection since the last activation
};
