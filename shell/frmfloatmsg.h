#pragma once

#include <QDialog>

class QLabel;
class QTimer;

// The floating notice: a small borderless window in the middle of the screen that closes
// itself after a delay, or earlier on a click or Enter while its timer is armed. Escape never
// closes it. At most one exists at a time (see ShowFloatMsg).
class FrmFloatMsg : public QDialog
{
    Q_OBJECT
public:
    explicit FrmFloatMsg(QWidget *parent = nullptr);
    ~FrmFloatMsg() override;

    // The label shows strMsg; a delay above 0 arms the close timer. The colour is accepted
    // for the callers' sake and changes nothing.
    void InitForm(const QString &strMsg, int lDelay, quint32 BKColor);
    bool isArmed() const;

    // Closes the notice (ends a modal run) and stops the timer; a notice of ShowFloatMsg is
    // deleted too.
    void unload();

    // The notice on screen, nullptr when none.
    static FrmFloatMsg *current();

public slots:
    void reject() override; // Escape and the like: a notice ignores them

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void closeEarly();

    QLabel *m_lblMsg;
    QTimer *m_timer;
    bool m_unlimited = false; // shown without a delay: no timer, a click or Enter closes it
};

// Shows a notice: replaces any notice on screen, then shows the new one. Modal (showMode 1)
// returns after the notice has closed; modeless (0) returns at once with the notice topmost.
// Goes through UiSeam::floatNotice first; the window shows only when the seam leaves it to us.
void ShowFloatMsg(const QString &strMsg, int lDelay = 500, int showMode = 1, quint32 BKColor = 0xFFFF00);

// Puts a window above all windows that are not topmost, keeping its position and size.
void SetTopMost(QWidget *window);
