/*
 * Shows a frameless notice whose life is driven by a single-shot timer. InitForm sets the text and
 * arms the timer. Its timeout calls unload, which stops the timer, clears the file-wide g_current,
 * ends the dialog and deletes it when WA_DeleteOnClose is set. ShowFloatMsg lets UiSeam take the
 * notice first; otherwise it unloads the notice on screen and shows a new one, modal or modeless.
 * SetTopMost reapplies the stay-on-top flag while keeping the window's geometry and visibility.
 */
#include "frmfloatmsg.h"

#include "formhelpers.h"
#include "keycodes.h"
#include "uiseam.h"
#include "units.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTimer>

namespace {
// A QPointer, so it turns null by itself if the notice is destroyed without unload. Each
// constructor overwrites it, so the newest notice is current.
QPointer<FrmFloatMsg> g_current;
}

FrmFloatMsg::FrmFloatMsg(QWidget *parent) : QDialog(parent, Qt::FramelessWindowHint | Qt::Tool)
{
    setObjectName(QStringLiteral("FrmFloatMsg"));
    setFixedSize(Units::twipsSize(6390, 765));

    m_lblMsg = new QLabel(QStringLiteral("메시지"), this);
    m_lblMsg->setObjectName(QStringLiteral("lblMsg"));
    m_lblMsg->setGeometry(Units::twipsRect(105, 255, 6180, 285));
    m_lblMsg->setAlignment(Qt::AlignCenter);
    m_lblMsg->setAttribute(Qt::WA_TranslucentBackground);
    // A click on the text counts as a click on the notice.
    m_lblMsg->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette pal = m_lblMsg->palette();
    pal.setColor(QPalette::WindowText, Units::bgrColor(0x400000));
    m_lblMsg->setPalette(pal);
    QFont font(QStringLiteral("굴림"));
    font.setPointSize(12);
    font.setBold(true);
    m_lblMsg->setFont(font);

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    // Single-shot: the timeout fires once per InitForm and calls unload.
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &FrmFloatMsg::unload);

    g_current = this;
}

FrmFloatMsg::~FrmFloatMsg()
{
    m_timer->stop();
}

FrmFloatMsg *FrmFloatMsg::current()
{
    return g_current.data();
}

void FrmFloatMsg::InitForm(const QString &strMsg, int lDelay, quint32)
{
    m_lblMsg->setText(strMsg);
    // Stopping first means a second InitForm restarts the delay rather than keeping the old one.
    m_timer->stop();
    // With lDelay 500, the timer runs 500 ms and isArmed is true until then. With lDelay 0 or
    // below, no timer runs and m_unlimited lets a click or Enter close it.
    m_unlimited = lDelay <= 0;
    if (lDelay > 0) {
        m_timer->setInterval(lDelay);
        m_timer->start();
    }
}

bool FrmFloatMsg::isArmed() const
{
    return m_timer->isActive();
}

void FrmFloatMsg::unload()
{
    m_timer->stop();
    // Only the current notice clears the pointer, so unloading an older notice never forgets a
    // newer one.
    if (g_current == this)
        g_current = nullptr;
    done(QDialog::Accepted); // ends a modal run, hides a modeless notice
    if (testAttribute(Qt::WA_DeleteOnClose))
        deleteLater();
}

// Empty, so Escape and QDialog's own cancel paths never close the notice; only unload does.
void FrmFloatMsg::reject() {}

void FrmFloatMsg::closeEarly()
{
    if (isArmed() || m_unlimited)
        unload();
}

void FrmFloatMsg::keyPressEvent(QKeyEvent *event)
{
    if (KeyCodes::keyCode(event) == KeyCodes::Return)
        closeEarly();
    // Every key is swallowed, so QDialog's Enter and Escape handling never runs.
    event->accept();
}

void FrmFloatMsg::mouseReleaseEvent(QMouseEvent *event)
{
    // Counted on release inside the window, so pressing and dragging out does not close it.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        closeEarly();
    event->accept();
}

void FrmFloatMsg::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0.0, QColor(0xF4, 0xF8, 0xFF));
    g.setColorAt(1.0, QColor(0xC9, 0xDB, 0xF2));
    p.fillRect(rect(), g);
    p.setPen(QColor(0x40, 0x5C, 0x9A));
    // The right and bottom edges are pulled in by one pixel so the 1-pixel frame stays inside the
    // window. The white line one pixel further in gives an inner highlight.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.setPen(QColor(0xFF, 0xFF, 0xFF));
    p.drawRect(rect().adjusted(1, 1, -2, -2));
}

void FrmFloatMsg::showEvent(QShowEvent *event)
{
    QScreen *screen = nullptr;
    if (QWidget *active = QApplication::activeWindow())
        screen = active->screen();
    // Centres on the active window's screen, else the primary one; with no screen at all, the
    // position is left alone.
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        QRect r(QPoint(0, 0), size());
        r.moveCenter(screen->availableGeometry().center());
        move(r.topLeft());
    }
    QDialog::showEvent(event);
}

void ShowFloatMsg(const QString &strMsg, int lDelay, int showMode, quint32 BKColor)
{
    // The seam answers true when it has shown the notice itself, and then no window is made.
    if (UiSeam::current()->floatNotice(strMsg, lDelay))
        return;

    // Unloaded before the new notice is built, since the new constructor takes over g_current.
    if (FrmFloatMsg *old = FrmFloatMsg::current())
        old->unload();

    QPointer<FrmFloatMsg> notice = new FrmFloatMsg;
    notice->setAttribute(Qt::WA_DeleteOnClose); // unload() deletes it
    notice->InitForm(strMsg, lDelay, BKColor);
    if (showMode == 1) {
        // Blocks until unload calls done, by timer, Enter or click.
        notice->exec();
    } else {
        notice->show();
        SetTopMost(notice);
    }
}

void SetTopMost(QWidget *window)
{
    // A window already topmost is left alone, avoiding the hide-and-show below.
    if (!window || (window->windowFlags() & Qt::WindowStaysOnTopHint))
        return;
    const QRect geometry = window->geometry();
    const bool visible = window->isVisible();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, true); // hides the window
    // Puts the window back where it was, since changing the flag can move it.
    window->setGeometry(geometry);
    if (visible)
        window->show();
}
