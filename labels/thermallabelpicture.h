#pragma once

#include <QWidget>

// The picture beside the thermal printer settings: a label with its fields, showing where the
// positions are measured from (the label's top left corner, in dots) and what the column
// pitch and the two-up halves mean.
class ThermalLabelPicture : public QWidget
{
    Q_OBJECT

public:
    explicit ThermalLabelPicture(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
