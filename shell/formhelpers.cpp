/*
 * Helpers shared by the forms for styling, focus and selection, required input, closing forms,
 * dialogs, links, combo search and control arrays. File dialogs, the colour dialog and URL opening
 * go through UiSeam::current(), and messages go through the MsgBox functions. The open dialog's
 * folder lives in g_openDialogFolder for the whole run, falling back to ProgramFolder::path() and
 * following each chosen file. A control's array index is kept as an "Index" dynamic property that
 * SetControlIndex writes and ControlIndex reads back.
 */
#include "formhelpers.h"

#include "chameleonbutton.h"
#include "globals.h"
#include "msgbox.h"
#include "programfolder.h"
#include "sspanel.h"
#include "uiseam.h"
#include "units.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QUrl>

namespace {

// The open-file dialog's folder, kept for the whole run.
QString g_openDialogFolder;

// Known editors first, then a Text or text property, so any control that exposes one is read too;
// anything else reads as empty.
QString controlText(const QWidget *control)
{
    if (auto *e = qobject_cast<const QLineEdit *>(control))
        return e->text();
    if (auto *c = qobject_cast<const QComboBox *>(control))
        return c->currentText();
    if (auto *t = qobject_cast<const QTextEdit *>(control))
        return t->toPlainText();
    if (auto *t = qobject_cast<const QPlainTextEdit *>(control))
        return t->toPlainText();
    for (const char *name : {"Text", "text"}) {
        const QVariant v = control->property(name);
        if (v.isValid())
            return v.toString();
    }
    return QString();
}

// Decides which top-level widgets UnloadFormsExcept may close.
bool isForm(const QWidget *w)
{
    switch (w->windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Drawer:
    case Qt::Tool:
    case Qt::SplashScreen:
        return true;
    default: // popups, tool tips, the desktop
        return false;
    }
}

} // namespace

void ApplyFormDesign(QWidget *form, bool)
{
    // Does nothing unless gDesignFlag is set and a form is given.
    if (!gDesignFlag || !form)
        return;
    // findChildren searches recursively, so panels and buttons nested inside frames are restyled
    // too.
    for (QWidget *w : form->findChildren<QWidget *>()) {
        if (auto *panel = qobject_cast<SSPanel *>(w)) {
            // Only panels with exactly one of these two back colours change; among the first kind,
            // a caption starting with '*' picks a different fore colour.
            if (panel->BackColor() == 0x808000) {
                panel->setBackColor(0xB9DCB9);
                panel->setForeColor(panel->Caption().startsWith(QLatin1Char('*')) ? 0x963703 : 0x063703);
            } else if (panel->BackColor() == 0x92B0BB) {
                panel->setBackColor(0xCD848D);
                panel->setForeColor(0xFFFFFE);
            }
        } else if (auto *button = qobject_cast<ChameleonButton *>(w)) {
            // Pointer 0 drops the buttons' own cursor.
            button->setMousePointer(0);
        }
    }
}

void SelectAllText()
{
    QWidget *w = QApplication::focusWidget();
    if (!w)
        return;
    if (auto *e = qobject_cast<QLineEdit *>(w)) {
        if (!e->inputMask().isEmpty()) {
            // A masked box: two characters past its text, which the box cuts to its length.
            e->setCursorPosition(0);
            if (!e->text().isEmpty())
                e->setSelection(0, e->displayText().size() + 2);
        } else if (e->text().isEmpty()) {
            e->setCursorPosition(0);
        } else {
            e->setSelection(0, e->text().size());
        }
    } else if (auto *c = qobject_cast<QComboBox *>(w)) {
        // Only an editable combo has a line edit to select in.
        if (c->lineEdit())
            c->lineEdit()->selectAll();
    } else if (auto *t = qobject_cast<QTextEdit *>(w)) {
        t->selectAll();
    } else if (auto *t = qobject_cast<QPlainTextEdit *>(w)) {
        t->selectAll();
    } else if (auto *s = qobject_cast<QAbstractSpinBox *>(w)) {
        s->selectAll();
    }
}

void EnterToTab(int keyCode)
{
    int key;
    Qt::KeyboardModifiers mods = Qt::NoModifier;
    // Codes 13 and 40 move forward as Tab, 38 moves back as Shift+Backtab, and any other code
    // posts nothing.
    if (keyCode == 13 || keyCode == 40) {
        key = Qt::Key_Tab;
    } else if (keyCode == 38) {
        key = Qt::Key_Backtab;
        mods = Qt::ShiftModifier;
    } else {
        return;
    }
    // Posted, as a typed key would be: it arrives after the caller's key handling is done.
    if (QWidget *w = QApplication::focusWidget())
        QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyPress, key, mods));
}

bool CheckRequiredInput(QWidget *control, const QString &caption, bool zeroIsEmpty)
{
    const QString text = controlText(control);
    // Non-empty text passes, except "0" when zeroIsEmpty is set; the result is true when input is
    // missing, so callers stop on true.
    if (!text.isEmpty() && !(zeroIsEmpty && text == QLatin1String("0")))
        return false;
    MsgBoxInfo(caption.isEmpty()
                   ? QStringLiteral("필수 입력사항을 입력하지 않았습니다.")
                   : QLatin1Char('[') + caption + QStringLiteral("]은(는) 필수 입력 사항입니다."),
               QStringLiteral("필수입력"));
    // Focus moves only to a control that can take it; a hidden or disabled one leaves focus where
    // it was.
    if (control->isEnabled() && control->isVisible())
        control->setFocus();
    return true;
}

void UnloadFormsExcept(const QString &formName)
{
    // Names are compared without case; a subwindow is kept when either its own name or its
    // widget's name matches.
    auto keep = [&](const QWidget *w) { return w->objectName().compare(formName, Qt::CaseInsensitive) == 0; };

    // MDI children first: they are not windows of their own to Qt.
    QList<QPointer<QMdiSubWindow>> children;
    // Collected into QPointers first because closing one window can delete others, which then read
    // as null and are skipped.
    const QList<QWidget *> all = QApplication::allWidgets();
    for (QWidget *w : all)
        if (auto *sub = qobject_cast<QMdiSubWindow *>(w))
            children.append(sub);
    for (const QPointer<QMdiSubWindow> &sub : children) {
        if (!sub)
            continue;
        // A subwindow without a widget is judged by its own name.
        const QWidget *form = sub->widget() ? sub->widget() : sub.data();
        if (!keep(form) && !keep(sub))
            sub->close();
    }

    // Guarded the same way, so a form deleted while earlier ones close is skipped.
    QList<QPointer<QWidget>> windows;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (isForm(w))
            windows.append(w);
    for (const QPointer<QWidget> &w : windows)
        if (w && !keep(w))
            w->close();
}

QString GetWeekdayName(const QDate &date, bool abbreviate)
{
    // dayOfWeek runs from 1 for Monday to 7 for Sunday, the range dayName takes; names come in the
    // default locale's language.
    return QLocale().dayName(date.dayOfWeek(), abbreviate ? QLocale::ShortFormat : QLocale::LongFormat);
}

QString DialogFilterToQt(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    // Parts pair up as description and patterns; an odd last part has no patterns and is dropped,
    // and "Text|*.txt;*.log" becomes "Text (*.txt *.log)".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        // "Pictures (*.bmp;*.jpg)" already names its patterns: Qt reads them from the brackets.
        if (description.endsWith(QLatin1Char(')'))) {
            // Only the text before the last '(' is kept, so "Pictures (*.bmp;*.jpg)" becomes
            // "Pictures" before the next part's patterns are added back.
            const int open = description.lastIndexOf(QLatin1Char('('));
            if (open >= 0)
                description = description.left(open).trimmed();
        }
        QStringList patterns;
        for (const QString &p : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts))
            if (!p.trimmed().isEmpty())
                patterns.append(p.trimmed());
        entries.append(description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                       QLatin1Char(')'));
    }
    // Qt separates the filters of a dialog with ";;".
    return entries.join(QStringLiteral(";;"));
}

QString ShowOpenDialog(QWidget *parent, const QString &title, const QString &fileName, const QString &filter)
{
    // A remembered folder that no longer exists is replaced by the program folder.
    if (g_openDialogFolder.isEmpty() || !QFileInfo(g_openDialogFolder).isDir())
        g_openDialogFolder = ProgramFolder::path();

    FileDialogRequest r;
    r.title = title;
    r.folder = g_openDialogFolder;
    r.fileName = fileName;
    // With no filter a picture filter is used.
    r.filter = DialogFilterToQt(
        filter.isEmpty() ? QStringLiteral("Pictures (*.bmp;*.jpg;*.gif)|*.bmp;*.jpg;*.gif") : filter);
    const QString chosen = UiSeam::current()->openFileDialog(parent, r);
    // An empty result leaves the remembered folder unchanged.
    if (chosen.isEmpty())
        return QString();
    g_openDialogFolder = QFileInfo(chosen).absolutePath();
    return chosen;
}

qint32 ShowColorDialog(QWidget *parent, const QString &title, qint32 startColor)
{
    const QColor chosen =
        UiSeam::current()->colorDialog(parent, title, Units::bgrColor(static_cast<quint32>(startColor)));
    // An invalid colour gives -1, which no chosen colour can give since bgrValue never sets the
    // high bit.
    if (!chosen.isValid())
        return -1;
    return static_cast<qint32>(Units::bgrValue(chosen));
}

bool ShellOpen(QWidget *, const QString &target, std::function<void()> failed)
{
    QUrl url;
    const QFileInfo file(target);
    // An absolute path or an existing relative one is a file; anything else must be a full http or
    // https address with a host, or nothing is opened and false is returned.
    if (!target.isEmpty() && (file.isAbsolute() || file.exists())) {
        // fromLocalFile: a "#" or "?" in a file name stays part of the name.
        url = QUrl::fromLocalFile(file.absoluteFilePath());
    } else {
        url = QUrl(target, QUrl::StrictMode);
        const QString scheme = url.scheme().toLower();
        if (!url.isValid() || url.host().isEmpty() ||
            (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
            return false;
    }
    // failed is handed on to openUrl, so true only means the target was accepted, not that it
    // opened.
    UiSeam::current()->openUrl(url, std::move(failed));
    return true;
}

void OpenWebPage(const QUrl &address)
{
    const QString shown = address.toString();
    // The message repeats the address so the user can type it in by hand.
    ShellOpen(nullptr, shown, [shown] {
        MsgBoxWarn(QStringLiteral("웹 페이지를 열 수 없습니다.\r\n"
                                  "웹 브라우저를 열고 아래 주소를 직접 입력해 주십시오.\r\n\r\n") +
                   shown);
    });
}

int FindComboItem(QComboBox *combo, const QString &text, bool select)
{
    // With select the current item is cleared first, so a search that finds nothing leaves no item
    // selected.
    if (select)
        combo->setCurrentIndex(-1);
    if (text.isEmpty())
        return -1;
    for (int i = 0; i < combo->count(); ++i) {
        // The first item whose text starts with text, case-sensitive: "Ap" among "Apple" and
        // "Apricot" gives 0.
        if (combo->itemText(i).startsWith(text, Qt::CaseSensitive)) {
            if (select)
                combo->setCurrentIndex(i);
            return i;
        }
    }
    return -1;
}

QString NullToStr(const QVariant &value)
{
    // Null gives "", and a bool gives "True" or "False" rather than QVariant's lower-case text.
    if (value.isNull())
        return QString();
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return value.toString();
}

int GetSelOptionIdx(const QList<QAbstractButton *> &options)
{
    for (int i = 0; i < options.size(); ++i) {
        // A null entry ends the search with the error; buttons after it are not looked at.
        if (!options[i]) {
            // A gap in the array: reported as the runtime error 340 that callers know.
            MsgBoxProcError(340, QStringLiteral("Control array element '%1' doesn't exist").arg(i),
                            QStringLiteral("GetSelOptionIdx"), QStringLiteral("modOptionBtn"));
            return 0;
        }
        if (options[i]->isChecked())
            return i;
    }
    // No checked option also gives 0, the same as the first option being checked.
    return 0;
}

void SetCaptionPanelStyle(SSPanel *panel)
{
    // Colours are given as RGB and turned into the panel's BGR numbers.
    panel->setBackColor(Units::bgrValue(QColor(234, 233, 233)));
    panel->setForeColor(Units::bgrValue(QColor(87, 159, 174)));
    QFont font = panel->font();
    font.setBold(true);
    font.setPointSize(16);
    panel->setFont(font);
    panel->setBevelOuter(SSPanel::BevelRaised);
}

void SetControlIndex(QObject *control, int index)
{
    control->setProperty("Index", index);
}

int ControlIndex(const QObject *control)
{
    bool ok = false;
    // A missing property, one that is not a number, and a negative value all give -1, the value
    // that marks a control outside any array.
    const int index = control ? control->property("Index").toInt(&ok) : -1;
    return ok && index >= 0 ? index : -1;
}

bool IsControlArray(const QObject *control)
{
    return ControlIndex(control) >= 0;
}
