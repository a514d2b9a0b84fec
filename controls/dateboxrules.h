#pragma once

#include "controlcolor.h"
#include "focusreasonfilter.h"
#include "owneddialog.h"

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>

class DateFrame;
class DayStepper;
class MaskedDateBox;
class QAbstractButton;
class QFocusEvent;
class QKeyEvent;
class QToolButton;
class QWidget;
class QxControl;

// The settings a date box's rules read; a control with two boxes shares one for both.
struct DateBoxOptions
{
    bool autoTab = true;
    bool allowEmpty = false;
    bool focusEffect = false;
    quint32 focusEffectParam = ControlColor::FocusDefault;
};

// When the date check runs.
enum class DateCheckMode
{
    AfterMove,          // after the focus has left; the move itself is never refused
    BeforeAndAfterMove, // refuses a move to a validating widget, checks after any other move
    BeforeMove,         // refuses a move to a validating widget only
};

// The widgets of one date box: the optional grey frame, the box, the optional day stepper and
// the calendar button, named as the forms name them.
struct DateBoxParts
{
    DateFrame *frame = nullptr;
    MaskedDateBox *box = nullptr;
    DayStepper *stepper = nullptr;
    QToolButton *button = nullptr;

    static DateBoxParts create(QWidget *parent, bool framed);
    // The index of the box in a pair of boxes, on each of its widgets.
    void setIndex(int index) const;
    // Frame at frameTwips; the box 30 twips inside it, the stepper and the button to its
    // right with 30-twip gaps, all three with the box's top and height.
    void placeFramed(const QRect &frameTwips) const;
    // The same for any box widget; frame and stepper may be null.
    static void placeFramed(const QRect &frameTwips, QWidget *frame, QWidget *box, QWidget *stepper,
                            QWidget *button);
    // The box without a frame: the box at the left of the control, the button at its right
    // edge, 30 twips apart, both of the control's height.
    static void placeBeside(const QSize &controlTwips, QWidget *box, QWidget *button);
    // The size of a control whose box, placed as above, gets boxSize (pixels): framed when
    // frame is set, else beside. Stepper and button keep their widths and take the box's height.
    static QSize sizeAround(const QSize &boxSize, const QWidget *frame, const QWidget *stepper,
                            const QWidget *button);
    QSize sizeAround(const QSize &boxSize) const;
};

// The date entry rules of one box: reading and writing the date, the focus colour, focus in
// (today into a box without a date), the date check, the keys, the calendar button and the
// day step. The events are signals with the host's by-reference arguments; hosts without
// events connect none.
class DateBoxRules : public QObject
{
    Q_OBJECT

public:
    // Runs a calendar picker over parent at the global point at, handed the box's text, and
    // gives back the picker's text when it closes (the picked date, else the date handed in,
    // else ""). The picker ends with its parent.
    using Picker = std::function<QString(QWidget *parent, const QString &text, const QPoint &at)>;
    template <class Dialog> static QString runPicker(QWidget *parent, const QString &text, const QPoint &at)
    {
        OwnedDialog<Dialog> picker(parent);
        picker->setText(text);
        picker->move(at);
        if (!picker.exec())
            return QString(); // the window went, and the box with it
        return picker->Text();
    }

    // control may be null (a dialog's box); options must outlive the rules.
    DateBoxRules(const DateBoxParts &parts, const DateBoxOptions *options, DateCheckMode mode,
                 QxControl *control, QObject *parent);

    MaskedDateBox *box() const { return m_parts.box; }
    const DateBoxParts &parts() const { return m_parts; }

    // "" for the empty mask, else the box text as it stands (possibly partly typed).
    QString text() const;
    // A date goes in as "YYYY-MM-DD"; anything else empties the box.
    void setText(const QString &text);
    void putToday();

    // The check: a date passes, the empty mask passes with AllowEmpty.
    bool passesCheck() const;
    // Whether the guard refuses moves out of this box now (not in design mode).
    bool validatesMoves() const;
    // The calendar button opens this picker (FrmCalendar unless set).
    void setPicker(Picker picker) { m_picker = std::move(picker); }
    // The day step of a stepper click: +1 up, -1 down.
    void step(int days);
    // Gives the box the focus back after a failed check, so the user corrects what is there:
    // this focus-in fills in nothing.
    void refocus();

    bool boxKeyPress(QKeyEvent *event);
    void boxKeyRelease(QKeyEvent *event);
    void boxFocusIn(QFocusEvent *event);
    void boxFocusOut(QFocusEvent *event);

signals:
    void KeyDown(int &KeyCode, int &Shift);
    void KeyPress(int &KeyAscii);
    void KeyUp(int &KeyCode, int &Shift);
    void Change();
    void DateClick();

private:
    void calendarClicked();
    void runPendingCheck();
    void checkFailed();

    DateBoxParts m_parts;
    const DateBoxOptions *m_options;
    DateCheckMode m_mode;
    QxControl *m_control;
    Picker m_picker;
    FocusReasonFilter m_focusFilter;
    bool m_checkPending = false;
    bool m_refocusing = false; // the check puts the focus back: focus in fills nothing
};
