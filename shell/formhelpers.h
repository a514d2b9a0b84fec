#pragma once

#include <QDate>
#include <algorithm>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <functional>

class QAbstractButton;
class QComboBox;
class QWidget;
class SSPanel;

// Small helpers shared by the windows.

// --- Colour scheme, focus and keys ---

// With gDesignFlag on, recolours the form's 3D panels by the framework scheme and gives its
// flat buttons the default mouse pointer. The flag argument has no effect.
void ApplyFormDesign(QWidget *form, bool flag = false);

// Selects the whole text of the focused control of the active window.
void SelectAllText();

// 13 (Enter) or 40 (Down) moves the focus on as Tab would; 38 (Up) moves it back as
// Shift+Tab; other codes do nothing. The keystroke is posted to the focused widget.
void EnterToTab(int keyCode);

// True (after an information box titled "필수입력" and the focus put on the control) when the
// control's text is "", or "0" with zeroIsEmpty. The text is read from line edits, combo
// boxes, text edits, or the control's "Text"/"text" property.
bool CheckRequiredInput(QWidget *control, const QString &caption, bool zeroIsEmpty = false);

// Closes every window (MDI children included) whose objectName is not formName, compared
// without regard to case.
void UnloadFormsExcept(const QString &formName);

// The locale's name of the date's own weekday.
QString GetWeekdayName(const QDate &date, bool abbreviate = false);

// --- Dialogs and the shell ---

// The open-file dialog; the chosen path, "" when cancelled. It starts in the folder of the
// last file chosen (the program folder at first, or when that folder is gone). The filter
// has the form "설명|*.bmp;*.jpg|설명2|*.txt"; "" means the pictures filter.
QString ShowOpenDialog(QWidget *parent, const QString &title, const QString &fileName, const QString &filter);
// "그림 파일|*.bmp;*.jpg;*.gif" -> "그림 파일 (*.bmp *.jpg *.gif)", entries joined by ";;".
QString DialogFilterToQt(const QString &filter);

// The colour dialog starting at an &HBBGGRR colour; the chosen colour, -1 when cancelled.
qint32 ShowColorDialog(QWidget *parent, const QString &title, qint32 startColor);

// Opens a local file, or an http/https address, with the desktop's default program. Any other
// text is refused: false, and nothing is opened. When the desktop reports that it cannot open
// the target, failed runs, at once or later (UiSeam::openUrl).
bool ShellOpen(QWidget *owner, const QString &target, std::function<void()> failed = {});
// Opens a web page in the desktop's browser; when none can show it, a box gives the address
// to type in by hand, however late the desktop says so.
void OpenWebPage(const QUrl &address);

// --- Combos, values, options ---

// The index of the first entry that starts with text (case-sensitive), -1 when none or when
// text is empty. With select, the selection is cleared first and the match becomes selected.
int FindComboItem(QComboBox *combo, const QString &text, bool select = false);

// "" for a null value, else the value as text.
QString NullToStr(const QVariant &value);

// The index of the first ticked option, 0 when none is.
int GetSelOptionIdx(const QList<QAbstractButton *> &options);
template <class Button> int GetSelOptionIdx(const QList<Button *> &options)
{
    QList<QAbstractButton *> buttons;
    buttons.reserve(options.size());
    for (Button *b : options)
        buttons.append(b);
    return GetSelOptionIdx(buttons);
}

// The caption panel look: back RGB(234,233,233), text RGB(87,159,174), bold 16 points,
// raised outer bevel.
void SetCaptionPanelStyle(SSPanel *panel);

// --- Control arrays ---
// An element of a control array is a widget with the array's name as objectName and its
// index in the dynamic property "Index" (optPrinter(1): objectName "optPrinter", Index 1).

void SetControlIndex(QObject *control, int index);
// The element's index, -1 when the control is not an element of an array.
int ControlIndex(const QObject *control);
bool IsControlArray(const QObject *control);

// The element name(index) among parent's descendants, nullptr when there is none.
template <class T> T *FindControl(const QObject *parent, const QString &name, int index)
{
    const QList<T *> found = parent->findChildren<T *>(name);
    for (T *c : found)
        if (ControlIndex(c) == index)
            return c;
    return nullptr;
}
// The elements of the array name under parent, ordered by index.
template <class T> QList<T *> ControlArray(const QObject *parent, const QString &name)
{
    QList<T *> found;
    for (T *c : parent->findChildren<T *>(name))
        if (ControlIndex(c) >= 0)
            found.append(c);
    std::sort(found.begin(), found.end(), [](T *a, T *b) { return ControlIndex(a) < ControlIndex(b); });
    return found;
}
