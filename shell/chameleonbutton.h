#pragma once

#include <QPushButton>

// The flat button of the forms: a plain coloured face with a thin border that lights up under
// the mouse. Caption keeps "&" access keys ("닫기 &C" answers Alt+C). MousePointer takes the
// forms' pointer numbers: 0 the default pointer, 1 arrow, 2 cross, 3 I-beam, 11 hourglass,
// 13 arrow and hourglass, 99 the button's own pointer (a pointing hand, its design value).
class ChameleonButton : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(quint32 BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(quint32 ForeColor READ ForeColor WRITE setForeColor)
    Q_PROPERTY(int MousePointer READ MousePointer WRITE setMousePointer)
public:
    explicit ChameleonButton(QWidget *parent = nullptr);
    explicit ChameleonButton(const QString &caption, QWidget *parent = nullptr);

    QString Caption() const { return text(); }
    void setCaption(const QString &caption) { setText(caption); }
    quint32 BackColor() const { return m_backColor; }
    void setBackColor(quint32 bgr);
    quint32 ForeColor() const { return m_foreColor; }
    void setForeColor(quint32 bgr);
    int MousePointer() const { return m_mousePointer; }
    void setMousePointer(int pointer);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    quint32 m_backColor = 0xE8E8E8;
    quint32 m_foreColor = 0;
    int m_mousePointer = 99;
    bool m_hover = false;
};
