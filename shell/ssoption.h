#pragma once

#include <QRadioButton>

// The 3D option button of the forms. Options with the same parent exclude each other; setting
// Value to true unticks the others and emits toggled() as a click would.
class SSOption : public QRadioButton
{
    Q_OBJECT
    Q_PROPERTY(bool Value READ Value WRITE setValue)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(quint32 BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(quint32 ForeColor READ ForeColor WRITE setForeColor)
public:
    explicit SSOption(QWidget *parent = nullptr);
    explicit SSOption(const QString &caption, QWidget *parent = nullptr);

    bool Value() const { return isChecked(); }
    void setValue(bool value) { setChecked(value); }
    QString Caption() const { return text(); }
    void setCaption(const QString &caption) { setText(caption); }
    quint32 BackColor() const;
    void setBackColor(quint32 bgr);
    quint32 ForeColor() const;
    void setForeColor(quint32 bgr);
};
