#pragma once

#include <QWidget>

// A gallery of the house control styles, kept for designing windows: flat buttons, caption
// panels, a grid, the places of a date box and a text box, and lines. Nothing opens it.
// (No Q_OBJECT: the window has no signals or slots of its own.)
class Frm1_컨트롤모음 : public QWidget
{
public:
    explicit Frm1_컨트롤모음(QWidget *parent = nullptr);

    // The captions Label1(0..3) take clicks and do nothing with them.
    void Label1_Click(int Index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
