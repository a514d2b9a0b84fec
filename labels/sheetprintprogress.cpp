/*
 * Shows a modal progress window during a sheet print run and records whether the user cancelled.
 * The constructor builds a label, a bar and a cancel button, and starts the clock. The run calls
 * pageDone after each page. That call redraws at most once per 50 ms, shows the window only after
 * ShowAfterMs, and processes pending events. Cancel, Esc and the close box all reach reject, which
 * only sets the flag, so the run learns of it from pageDone's next return value.
 */
#include "sheetprintprogress.h"

#include "globals.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Repainting more often than this costs drawing time and shows nothing a person can read.
constexpr qint64 kUpdateEveryMs = 50;
} // namespace

SheetPrintProgress::SheetPrintProgress(QWidget *parent)
    : QDialog(parent), m_label(new QLabel(this)), m_bar(new QProgressBar(this)),
      m_cancel(new QPushButton(QStringLiteral("취소"), this))
{
    setObjectName(QStringLiteral("sheetPrintProgress"));
    setWindowTitle(gAppName);
    setWindowModality(Qt::ApplicationModal);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    m_label->setObjectName(QStringLiteral("lblProgress"));
    m_bar->setObjectName(QStringLiteral("barProgress"));
    m_cancel->setObjectName(QStringLiteral("btnCancel"));
    // The range is in thousandths of the run, finer than percent: page 3 of 7 sets the bar to 428.
    m_bar->setRange(0, 1000);
    m_bar->setTextVisible(false);
    m_cancel->setAutoDefault(false);
    // The override of reject leaves the window open, so the caller stays in charge of hiding it
    // once the run has stopped.
    connect(m_cancel, &QPushButton::clicked, this, &SheetPrintProgress::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(m_bar);
    layout->addLayout(buttons);
    m_label->setText(
        QStringLiteral("라벨을 인쇄하는 중입니다.\n취소하면 인쇄 중인 페이지까지만 프린터로 보냅니다."));
    setMinimumWidth(360);
    // ShowAfterMs is measured from here, so build the dialog just before the run starts.
    m_clock.start();
}

bool SheetPrintProgress::pageDone(qint64 done, qint64 total)
{
    if (m_cancelled)
        return false;
    const qint64 now = m_clock.elapsed();
    // Calls that come too soon return without processing events. Because m_lastUpdate starts at
    // -1, the first real update waits until the clock reaches 49 ms.
    if (now - m_lastUpdate < kUpdateEveryMs)
        return true;
    m_lastUpdate = now;
    if (!isVisible() && now >= ShowAfterMs)
        show();
    if (isVisible()) {
        const QLocale korean(QLocale::Korean);
        // Pages, not labels: "장" counts the labels a run asks about.
        m_label->setText(QStringLiteral("라벨을 인쇄하는 중입니다. (%1 / %2페이지)\n"
                                        "취소하면 인쇄 중인 페이지까지만 프린터로 보냅니다.")
                             .arg(korean.toString(done), korean.toString(total)));
        // The product is taken in 64 bits before dividing, and a total of zero leaves the bar
        // empty.
        m_bar->setValue(total > 0 ? static_cast<int>(done * 1000 / total) : 0);
    }
    // The window is modal: while it shows, clicks and keys reach only its cancel.
    QCoreApplication::processEvents(isVisible() ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    // This reads the flag again, because a click on cancel may have been handled by the
    // processEvents call just above.
    return !m_cancelled;
}

void SheetPrintProgress::reject()
{
    // Disabling the button stops repeated clicks while the run finishes the page it is drawing.
    m_cancelled = true;
    m_cancel->setEnabled(false);
    m_label->setText(QStringLiteral("인쇄를 취소하는 중입니다..."));
}
