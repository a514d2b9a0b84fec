#pragma once

#include "qxtypes.h"

#include <QColor>
#include <QFont>
#include <QVariant>
#include <QWidget>

class QComboBox;

namespace QxControls {

// The drop-down list with a hidden code per item. A numeric item text also gives the item
// its ItemData. Index errors and refused items come back as an invalid QVariant or false.
class QXCONTROLS_EXPORT QxCombo : public QWidget
{
    Q_OBJECT
    Q_CLASSINFO("FindItemData", "목록에서 해당 ItemData를 찾아 그 인덱스를 반환")
    Q_PROPERTY(int BorderStyle READ BorderStyle WRITE setBorderStyle)
    Q_PROPERTY(int ListCount READ ListCount)
    Q_PROPERTY(int ListIndex READ ListIndex WRITE setListIndex)
    Q_PROPERTY(bool AutoTab READ AutoTab WRITE setAutoTab)
    Q_PROPERTY(bool AutoShowItem READ AutoShowItem WRITE setAutoShowItem)
    Q_PROPERTY(QString Text READ Text WRITE setText USER true)
    Q_PROPERTY(QString Text2 READ Text2 WRITE setText2)
    Q_PROPERTY(int NewIndex READ NewIndex)
    Q_PROPERTY(QColor BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(QColor ForeColor READ ForeColor WRITE setForeColor)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabled)
    Q_PROPERTY(QFont Font READ Font WRITE setFont)
    Q_PROPERTY(int BackStyle READ BackStyle WRITE setBackStyle)
    Q_PROPERTY(qulonglong hWnd READ hWnd)
    Q_PROPERTY(bool FocusEffect READ FocusEffect WRITE setFocusEffect)
    Q_PROPERTY(quint32 FocusEffectParam READ FocusEffectParam WRITE setFocusEffectParam)

public:
    explicit QxCombo(QWidget *parent = nullptr);
    ~QxCombo() override;

    int BorderStyle() const;
    void setBorderStyle(int value);
    // Index: an optional position; a numeric Item outside the Long range is refused (false)
    // and neither list changes.
    Q_INVOKABLE bool AddItem(const QString &Item, const QVariant &Index = QVariant(),
                             const QString &Item2 = QString());
    Q_INVOKABLE void Clear();
    int ListCount() const;
    int ListIndex() const;
    void setListIndex(int index);
    bool AutoTab() const;
    void setAutoTab(bool on);
    bool AutoShowItem() const;
    void setAutoShowItem(bool on);
    Q_INVOKABLE void SetListSize(int TwipWidth, int TwipHeight);
    QString Text() const;
    void setText(const QString &text);
    QString Text2() const;
    void setText2(const QString &text);
    Q_INVOKABLE QVariant List(int Index) const;
    Q_INVOKABLE bool setList(int Index, const QString &text);
    Q_INVOKABLE QVariant List2(int Index) const;
    Q_INVOKABLE bool setList2(int Index, const QString &code);
    Q_INVOKABLE QVariant ItemData(int Index = -2) const;
    Q_INVOKABLE bool setItemData(int Index, int value);
    int NewIndex() const;
    Q_INVOKABLE int FindItemData(int nItem) const;
    Q_INVOKABLE int FindCODE(const QString &CODE, bool bMoveListidx = false);
    QColor BackColor() const;
    void setBackColor(const QColor &color);
    QColor ForeColor() const;
    void setForeColor(const QColor &color);
    bool Enabled() const { return isEnabled(); }
    // The font the list shows: Font and Qt's font are one, set by QWidget::setFont.
    QFont Font() const;
    int BackStyle() const;
    void setBackStyle(int value);
    qulonglong hWnd() const;
    bool FocusEffect() const;
    void setFocusEffect(bool on);
    quint32 FocusEffectParam() const;
    void setFocusEffectParam(quint32 color);

    Q_INVOKABLE void UserControl_InitProperties();
    Q_INVOKABLE void UserControl_ReadProperties(const QxControls::PropertyBag &PropBag);
    Q_INVOKABLE void UserControl_WriteProperties(QxControls::PropertyBag &PropBag) const;

    QComboBox *cmbMain() const;
    // The hidden code list beside it, never shown.
    QComboBox *cmbExtItem() const;

Q_SIGNALS:
    void DblClick();
    void KeyDown(int &KeyCode, int &Shift);
    void KeyPress(int &KeyAscii);
    void KeyUp(int &KeyCode, int &Shift);
    void MouseDown(int &Button, int &Shift, float &X, float &Y);
    void Click();
    void MouseMove(int &Button, int &Shift, float &X, float &Y);
    void MouseUp(int &Button, int &Shift, float &X, float &Y);

private:
    struct Data;
    std::unique_ptr<Data> m_d;
};

} // namespace QxControls
