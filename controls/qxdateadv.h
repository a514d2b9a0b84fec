#pragma once

#include "qxdate.h"

class DayStepper;
class DateFrame;

// The date box in a grey frame (RectRound) with a day stepper (udMvDay) between box and
// calendar button. Members, events and stored values are QxDate's; a move out of a box that
// fails its date check is refused, and Enabled covers the stepper too.
class QxDateAdv : public QxDate
{
    Q_OBJECT

public:
    static constexpr int DesignWidth = 1815; // twips
    static constexpr int DesignHeight = 390;

    explicit QxDateAdv(QWidget *parent = nullptr);

    void UserControl_Resize() override;

    DateFrame *RectRound() const { return m_parts.frame; }
    DayStepper *udMvDay() const { return m_parts.stepper; }
};
