#pragma once

#include <QDialog>
#include <QElapsedTimer>

class QLabel;
class QProgressBar;
class QPushButton;

// Shown while a long sheet run draws its pages: how many are done of how many, and a button
// that stops the run after the page being drawn. A run that ends within ShowAfterMs never
// shows it.
class SheetPrintProgress : public QDialog
{
    Q_OBJECT

public:
    explicit SheetPrintProgress(QWidget *parent = nullptr);

    // Told after each page that another follows; false once the user has cancelled. Keeps
    // the windows painted meanwhile, and takes clicks and keys only once the window shows.
    bool pageDone(qint64 done, qint64 total);
    bool cancelled() const { return m_cancelled; }

    static constexpr int ShowAfterMs = 500;

public slots:
    // Esc, the close box and the cancel button.
    void reject() override;

private:
    QLabel *m_label;
    QProgressBar *m_bar;
    QPushButton *m_cancel;
    QElapsedTimer m_clock;
    qint64 m_lastUpdate = -1;
    bool m_cancelled = false;
};
