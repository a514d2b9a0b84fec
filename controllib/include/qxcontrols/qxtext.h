#pragma once

#include "qxtypes.h"

#include <QColor>
#include <QFont>
#include <QWidget>

class QLineEdit;

namespace QxControls {

// The text box of the library: the data-entry text box without border lines, with the four
// input kinds All, Numbers, Letters and Telno. Text is the value an item delegate or a
// QDataWidgetMapper edits. Until the control is first shown, and always in Designer, it is
// being designed: a form may set its properties in any order, so the designed Text is shown
// again with every AcceptType, ShowSeparate and DecPlace written after it, the designed
// BackColor again after an enabled change, and the box is right-aligned for Numbers and
// left-aligned otherwise. A property bag loads in its own order instead.
class QXCONTROLS_EXPORT QxText : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabled)
    Q_PROPERTY(qulonglong hWnd READ hWnd)
    Q_PROPERTY(QColor ForeColor READ ForeColor WRITE setForeColor)
    Q_PROPERTY(QString Text READ Text WRITE setText USER true)
    Q_PROPERTY(QxControls::CaseType ConvertCase READ ConvertCase WRITE setConvertCase)
    Q_PROPERTY(QxControls::CharacterType AcceptType READ AcceptType WRITE setAcceptType)
    Q_PROPERTY(bool ShowSeparate READ ShowSeparate WRITE setShowSeparate)
    Q_PROPERTY(int MaxLength READ MaxLength WRITE setMaxLength)
    Q_PROPERTY(bool Locked READ Locked WRITE setLocked)
    Q_PROPERTY(bool bChanged READ bChanged WRITE setBChanged)
    Q_PROPERTY(int IMEMode READ IMEMode WRITE setIMEMode)
    Q_PROPERTY(int DecPlace READ DecPlace WRITE setDecPlace)
    Q_PROPERTY(QString PasswordChar READ PasswordChar WRITE setPasswordChar)
    Q_PROPERTY(bool AutoTab READ AutoTab WRITE setAutoTab)
    Q_PROPERTY(int Appearance READ Appearance WRITE setAppearance)
    Q_PROPERTY(QFont Font READ Font WRITE setFont)
    Q_PROPERTY(bool FocusEffect READ FocusEffect WRITE setFocusEffect)
    Q_PROPERTY(quint32 FocusEffectParam READ FocusEffectParam WRITE setFocusEffectParam)
    Q_PROPERTY(QColor BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(int BorderStyle READ BorderStyle WRITE setBorderStyle)
    Q_PROPERTY(int TopMagin READ TopMagin WRITE setTopMagin)

public:
    explicit QxText(QWidget *parent = nullptr);
    ~QxText() override;

    Q_INVOKABLE void UserControl_Resize();
    bool Enabled() const { return isEnabled(); }
    qulonglong hWnd() const;
    QColor ForeColor() const;
    void setForeColor(const QColor &color);
    QString Text() const;
    void setText(const QString &text);
    CaseType ConvertCase() const;
    void setConvertCase(CaseType value);
    CharacterType AcceptType() const;
    void setAcceptType(CharacterType value);
    bool ShowSeparate() const;
    void setShowSeparate(bool on);
    Q_INVOKABLE void UserControl_InitProperties();
    Q_INVOKABLE void UserControl_ReadProperties(const QxControls::PropertyBag &PropBag);
    Q_INVOKABLE void UserControl_WriteProperties(QxControls::PropertyBag &PropBag) const;
    int MaxLength() const;
    void setMaxLength(int value);
    bool Locked() const;
    void setLocked(bool on);
    bool bChanged() const;
    // Never takes effect (the name is the one uic calls for bChanged).
    void setBChanged(bool value);
    int IMEMode() const;
    void setIMEMode(int mode);
    int DecPlace() const;
    void setDecPlace(int value);
    QString PasswordChar() const;
    void setPasswordChar(const QString &ch);
    bool AutoTab() const;
    void setAutoTab(bool on);
    int Appearance() const;
    void setAppearance(int value);
    // The font the box shows: Font and Qt's font are one, set by QWidget::setFont.
    QFont Font() const;
    bool FocusEffect() const;
    void setFocusEffect(bool on);
    quint32 FocusEffectParam() const;
    void setFocusEffectParam(quint32 color);
    QColor BackColor() const;
    void setBackColor(const QColor &color);
    int BorderStyle() const;
    void setBorderStyle(int value);
    int TopMagin() const;
    void setTopMagin(int twips);

    QLineEdit *txtBox() const;

Q_SIGNALS:
    void KeyPress(int &KeyAscii);
    void KeyUp(int &KeyCode, int &Shift);
    void KeyDown(int &KeyCode, int &Shift);
    void Change();
    void Click();
    void DblClick();

protected:
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    bool beingDesigned() const;
    void showDesignedText(bool textWritten = false);

    struct Data;
    std::unique_ptr<Data> m_d;
};

} // namespace QxControls
