#pragma once

#include <QWidget>

class QToolButton;

// The day stepper udMvDay: an up and a down arrow stacked, repeating while held. It takes no
// focus, so a step moves no focus and runs no date check.
class DayStepper : public QWidget
{
    Q_OBJECT

public:
    explicit DayStepper(QWidget *parent = nullptr);

    QToolButton *upButton() const { return m_up; }
    QToolButton *downButton() const { return m_down; }

signals:
    // +1 for the up arrow, -1 for the down arrow.
    void stepped(int step);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QToolButton *m_up;
    QToolButton *m_down;
};
