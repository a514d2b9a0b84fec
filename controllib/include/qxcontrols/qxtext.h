#pragma once

#include "qxtypes.h"

#include <QColor>
#include <QFont>
#include <QWidget>

class QLineEdit;

namespace QxControls {

// The text box of the library: the data-entry text box without border lines, with the four
// input kinds All, Numbers, Letters and Telno.
class QXCONTROLS_EXPORT QxText : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabled)
    Q_PROPERTY(qulonglong hWnd READ hWnd)
    Q_PROPERTY(QColor ForeColor READ ForeColor WRITE setForeColor)
    Q_PROPERTY(QString Text READ Text WRITE setText)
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
    // The font the box shows. Setting it by any name (Font, font) gives the box that font.
    QFont Font() const;
    // The name uic calls; it hides QWidget::setFont and does the same.
    void setFont(const QFont &font);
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

signals:
    void KeyPress(int &KeyAscii);
    void KeyUp(int &KeyCode, int &Shift);
    void KeyDown(int &KeyCode, int &Shift);
    void Change();
    void Click();
    void DblClick();

private:
    struct Data;
    std::unique_ptr<Data> m_d;
};

} // namespace QxControls
