#pragma once

#include <QLineEdit>

class QxText;

// The inner box of QxText. It hands its key, input-method, focus, mouse and paste events to
// the owning control first, so the control's filter sees every way text can come in.
class QxTextBox : public QLineEdit
{
    Q_OBJECT

public:
    explicit QxTextBox(QxText *owner);
    // The owner is going away: from now on the box behaves as a plain line edit.
    void detachOwner() { m_owner = nullptr; }
    void baseInputMethodEvent(QInputMethodEvent *event) { QLineEdit::inputMethodEvent(event); }
    void setPasswordCharacter(QChar ch);
    // The next click selects all, as the click that brings the focus does, unless a key comes
    // first or the focus goes.
    void selectAllOnNextClick() { m_clickedIn = true; }

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    QxText *m_owner;
    // The focus came with a mouse press: that click selects all, as Tab does, instead of
    // placing the caret; it lasts until the button is released.
    bool m_clickedIn = false;
    bool m_selectingAll = false;
};
