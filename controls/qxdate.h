#pragma once

#include "qxdatefamily.h"

class PropertyBag;
class MaskedDateBox;
class QToolButton;

// The date box: a masked box meDate holding "YYYY-MM-DD" and the calendar button cmdCaln
// that opens the picker under the box. Text reads "" for the empty mask; writing a date puts
// it in as "YYYY-MM-DD", anything else empties the box. Its date check runs after the focus
// has left, and pulls the focus back. Enabled and Font are QWidget's own.
class QxDate : public QxDateFamily
{
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE setText)
    Q_PROPERTY(quint32 BackColor READ BackColor WRITE setBackColor)

public:
    static constexpr int DesignWidth = 1500; // twips
    static constexpr int DesignHeight = 330;

    explicit QxDate(QWidget *parent = nullptr);

    QString Text() const;
    void setText(const QString &text);
    void ToDay();
    quint32 BackColor() const;
    void setBackColor(quint32 color);

    void UserControl_InitProperties();
    void UserControl_ReadProperties(const PropertyBag &bag);
    void UserControl_WriteProperties(PropertyBag &bag) const;
    virtual void UserControl_Resize();

    // What holds the box, its date whole in the box's font, and the parts beside it.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    MaskedDateBox *meDate() const { return m_parts.box; }
    QToolButton *cmdCaln() const { return m_parts.button; }
    DateBoxRules *rules() const { return m_rules; }

protected:
    // The framed box with a day stepper (QxDateAdv).
    QxDate(QWidget *parent, bool framed);

    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

    DateBoxParts m_parts;
    DateBoxRules *m_rules = nullptr;
    bool m_autoTabLast = false; // the framed box writes AutoTab last
};
