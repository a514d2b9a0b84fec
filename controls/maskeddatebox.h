#pragma once

#include <QLineEdit>
#include <QPointer>

class DateBoxRules;

// The masked date box meDate: "0000-00-00" with "_" for every position not yet typed, so an
// empty box shows "____-__-__". Its box text is what it shows (displayText(); text() of an
// empty box is "--"). Key and focus events go to the box's rules first.
class MaskedDateBox : public QLineEdit
{
    Q_OBJECT

public:
    explicit MaskedDateBox(QWidget *parent = nullptr);

    void setRules(DateBoxRules *rules) { m_rules = rules; }
    DateBoxRules *rules() const { return m_rules; }

    // What the box shows, the empty mask included.
    QString boxText() const { return displayText(); }
    bool isEmptyMask() const;
    bool holdsDate() const;
    // Puts a text into the box: a date in its "YYYY-MM-DD" form, anything else as it is
    // ("" gives the empty mask).
    void putText(const QString &text);

    // The box's background as &HBBGGRR (or a system colour).
    quint32 background() const { return m_background; }
    void setBackground(quint32 color);

    // Wide enough for a whole date or the empty mask in the box's font; a layout never cuts a
    // date short, so the minimum is as wide.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    QSize withDateWidth(const QSize &hint) const;

    QPointer<DateBoxRules> m_rules;
    quint32 m_background = 0x80000005u;
};
