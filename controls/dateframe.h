#pragma once

#include <QWidget>

// RectRound: the grey outline around a date box, its stepper and its calendar button;
// transparent inside and to the mouse.
class DateFrame : public QWidget
{
    Q_OBJECT

public:
    explicit DateFrame(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
