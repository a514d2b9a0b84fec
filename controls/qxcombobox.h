#pragma once

#include <QComboBox>

class QxCombo;

// The visible list of QxCombo. Hands key, focus and mouse events to the owning control, also
// the keys that reach the open list, and sizes the open list as SetListSize asked.
class QxComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit QxComboBox(QxCombo *owner);
    void detachOwner() { m_owner = nullptr; }

    // Height of the list window with its open list, and width of the open list; 0 = Qt's own.
    void setListWindowHeight(int px) { m_listWindowHeight = px; }
    void setDroppedWidth(int px) { m_droppedWidth = px; }

    void showPopup() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QxCombo *m_owner;
    int m_listWindowHeight = 0;
    int m_droppedWidth = 0;
};
