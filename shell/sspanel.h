#pragma once

#include <QWidget>

// The 3D panel of the forms: a container with a raised or inset bevel and a caption, used as
// the caption label of a field ("*관리코드") and as a frame for other controls. Colours are
// &HBBGGRR numbers as the forms give them.
class SSPanel : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(quint32 BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(quint32 ForeColor READ ForeColor WRITE setForeColor)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
public:
    enum Bevel
    {
        BevelNone = 0,
        BevelInset = 1,
        BevelRaised = 2
    };

    explicit SSPanel(QWidget *parent = nullptr);
    explicit SSPanel(const QString &caption, QWidget *parent = nullptr);

    quint32 BackColor() const { return m_backColor; }
    void setBackColor(quint32 bgr);
    quint32 ForeColor() const { return m_foreColor; }
    void setForeColor(quint32 bgr);
    QString Caption() const { return m_caption; }
    void setCaption(const QString &caption);

    int BevelOuter() const { return m_bevelOuter; }
    void setBevelOuter(int bevel);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    quint32 m_backColor;
    quint32 m_foreColor = 0;
    QString m_caption;
    int m_bevelOuter = BevelRaised;
};
