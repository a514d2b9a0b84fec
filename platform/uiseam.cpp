/*
 * Holds the current UiSeam and the Qt implementation behind it. current() returns the installed
 * seam, or else a function-local static QtUiSeam, so install(nullptr) brings Qt's back. QtUiSeam
 * maps the program's button and icon enums onto QMessageBox values and back, runs its dialogs
 * through OwnedDialog, and turns a box that ends without an answer into the cancel of its button
 * set. The printer dialog is a function pointer set from outside, and openUrl starts xdg-open
 * without waiting and reports failure from the process's signals.
 */
#include "uiseam.h"

#include "owneddialog.h"

#include <QApplication>
#include <QColorDialog>
#include <QCursor>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>

namespace {
// Set only by install; while null, current() gives the Qt implementation.
UiSeam *g_seam = nullptr;
// Null until setPrinterDialog runs; printerDialog then returns false and shows nothing.
QtUiSeam::PrinterDialog g_printerDialog = nullptr;

QMessageBox::StandardButton toStandard(MsgButton b)
{
    switch (b) {
    case MsgButton::Ok:
        return QMessageBox::Ok;
    case MsgButton::Cancel:
        return QMessageBox::Cancel;
    case MsgButton::Yes:
        return QMessageBox::Yes;
    case MsgButton::No:
        return QMessageBox::No;
    case MsgButton::None:
        break;
    }
    // None has no QMessageBox counterpart and maps to NoButton, which messageBox reads as no
    // default button to set.
    return QMessageBox::NoButton;
}

// Any value other than the four buttons, NoButton included, reads as None, which messageBox turns
// into its cancel answer.
MsgButton fromStandard(int b)
{
    switch (b) {
    case QMessageBox::Ok:
        return MsgButton::Ok;
    case QMessageBox::Cancel:
        return MsgButton::Cancel;
    case QMessageBox::Yes:
        return MsgButton::Yes;
    case QMessageBox::No:
        return MsgButton::No;
    default:
        return MsgButton::None;
    }
}
} // namespace

UiSeam *UiSeam::current()
{
    // Built on the first call and kept for the rest of the process.
    static QtUiSeam qt;
    return g_seam ? g_seam : &qt;
}

void UiSeam::install(UiSeam *seam)
{
    g_seam = seam;
}

MsgButton QtUiSeam::messageBox(QWidget *parent, const MessageRequest &r)
{
    OwnedDialog<QMessageBox> box(parent);
    box->setWindowTitle(r.title);
    QString text = r.text;
    // Callers separate lines with "\r\n"; each becomes a single "\n" before the text goes into the
    // box.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    box->setText(text);
    switch (r.icon) {
    case MsgIcon::None:
        box->setIcon(QMessageBox::NoIcon);
        break;
    case MsgIcon::Information:
        box->setIcon(QMessageBox::Information);
        break;
    case MsgIcon::Warning:
        box->setIcon(QMessageBox::Warning);
        break;
    case MsgIcon::Critical:
        box->setIcon(QMessageBox::Critical);
        break;
    case MsgIcon::Question:
        box->setIcon(QMessageBox::Question);
        break;
    }
    QMessageBox::StandardButtons buttons;
    switch (r.buttons) {
    case MsgButtons::Ok:
        buttons = QMessageBox::Ok;
        break;
    case MsgButtons::YesNo:
        buttons = QMessageBox::Yes | QMessageBox::No;
        break;
    case MsgButtons::OkCancel:
        buttons = QMessageBox::Ok | QMessageBox::Cancel;
        break;
    case MsgButtons::YesNoCancel:
        buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        break;
    }
    box->setStandardButtons(buttons);
    if (toStandard(r.defaultButton) != QMessageBox::NoButton)
        box->setDefaultButton(toStandard(r.defaultButton));
    // Gone with its window, or closed with the window's close box: the cancel of its kind
    // (an OK-only box has no other answer).
    const MsgButton b = box.exec() ? fromStandard(box->result()) : MsgButton::None;
    // A YesNo box that gives no answer returns No, an Ok box Ok, and OkCancel or YesNoCancel boxes
    // Cancel.
    if (b == MsgButton::None)
        return r.buttons == MsgButtons::YesNo ? MsgButton::No
               : r.buttons == MsgButtons::Ok  ? MsgButton::Ok
                                              : MsgButton::Cancel;
    return b;
}

// Always false, so the caller shows its own notice window; the text and delay are ignored here.
bool QtUiSeam::floatNotice(const QString &, int)
{
    return false;
}

int QtUiSeam::popupMenu(QWidget *parent, const QList<MenuItem> &items)
{
    OwnedDialog<QMenu> menu(parent);
    for (const MenuItem &item : items) {
        if (item.separator) {
            menu->addSeparator();
            continue;
        }
        QAction *a = menu->addAction(item.caption);
        // The command rides on the action so the chosen QAction hands it back; disabled items stay
        // visible but cannot be chosen.
        a->setData(item.command);
        a->setEnabled(item.enabled);
    }
    QAction *chosen = menu->exec(QCursor::pos());
    // Both the chosen action and the menu must still be there; otherwise the result is 0, the same
    // as a dismissed menu.
    return chosen && menu ? chosen->data().toInt() : 0;
}

// The dialogs below are Qt's own static ones, held the same way as the boxes.

bool QtUiSeam::inputBox(QWidget *parent, const QString &title, const QString &prompt, const QString &initial,
                        QString *answer)
{
    OwnedDialog<QInputDialog> dialog(parent);
    dialog->setWindowTitle(title);
    dialog->setLabelText(prompt);
    dialog->setTextValue(initial);
    // On cancel *answer is left as it was.
    if (!dialog.accepted())
        return false;
    if (answer)
        *answer = dialog->textValue();
    return true;
}

namespace {

QString runFileDialog(QWidget *parent, const FileDialogRequest &r, QFileDialog::AcceptMode accept,
                      QFileDialog::FileMode mode)
{
    QString start = r.folder;
    if (!r.fileName.isEmpty())
        start = r.folder.isEmpty() ? r.fileName : r.folder + QLatin1Char('/') + r.fileName;
    auto dialog = OwnedDialog<QFileDialog>::adopt(new QFileDialog(parent, r.title, start, r.filter));
    dialog->setAcceptMode(accept);
    dialog->setFileMode(mode);
    if (mode == QFileDialog::Directory)
        dialog->setOption(QFileDialog::ShowDirsOnly);
    if (!dialog.accepted())
        return QString();
    // value(0) gives "" when nothing is selected, the same answer as a cancel.
    return dialog->selectedFiles().value(0);
}

} // namespace

QString QtUiSeam::openFileDialog(QWidget *parent, const FileDialogRequest &r)
{
    return runFileDialog(parent, r, QFileDialog::AcceptOpen, QFileDialog::ExistingFile);
}

QString QtUiSeam::saveFileDialog(QWidget *parent, const FileDialogRequest &r)
{
    return runFileDialog(parent, r, QFileDialog::AcceptSave, QFileDialog::AnyFile);
}

QString QtUiSeam::folderDialog(QWidget *parent, const QString &title, const QString &folder)
{
    FileDialogRequest r;
    r.title = title;
    r.folder = folder;
    // Directory mode with AcceptOpen picks an existing folder; the request's file name and filter
    // stay empty.
    return runFileDialog(parent, r, QFileDialog::AcceptOpen, QFileDialog::Directory);
}

QColor QtUiSeam::colorDialog(QWidget *parent, const QString &title, const QColor &start)
{
    OwnedDialog<QColorDialog> dialog(parent);
    if (!title.isEmpty())
        dialog->setWindowTitle(title);
    dialog->setCurrentColor(start);
    // A default-constructed QColor is invalid, which is the cancel answer the interface promises.
    return dialog.accepted() ? dialog->selectedColor() : QColor();
}

bool QtUiSeam::fontDialog(QWidget *parent, const QFont &start, QFont *chosen)
{
    OwnedDialog<QFontDialog> dialog(parent);
    dialog->setCurrentFont(start);
    if (!dialog.accepted())
        return false;
    if (chosen)
        *chosen = dialog->selectedFont();
    return true;
}

bool QtUiSeam::printerDialog(QWidget *parent, QPrinter *printer)
{
    // False when no printer dialog was installed, as in programs linked without print support.
    return g_printerDialog && g_printerDialog(parent, printer);
}

void QtUiSeam::setPrinterDialog(PrinterDialog dialog)
{
    g_printerDialog = dialog;
}

ProcessResult QtUiSeam::startProcess(const ProcessRequest &r)
{
    ProcessResult result;
    if (!r.wait) {
        // A detached start only tells whether the program started; the exit is never seen, so
        // exitCode is set to 0.
        result.started = QProcess::startDetached(r.program, r.arguments, r.workingFolder);
        if (!result.started)
            result.error = QStringLiteral("cannot start %1").arg(r.program);
        result.exitCode = 0;
        return result;
    }
    QProcess process;
    process.setProgram(r.program);
    process.setArguments(r.arguments);
    if (!r.workingFolder.isEmpty())
        process.setWorkingDirectory(r.workingFolder);
    // The child's output goes straight to this process's stdout and stderr.
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start();
    // -1 waits with no time limit; a program that cannot start leaves started false and Qt's error
    // text in error.
    if (!process.waitForStarted(-1)) {
        result.error = process.errorString();
        return result;
    }
    result.started = true;
    process.waitForFinished(-1);
    // A crash or a kill reads as -1, so it cannot be taken for a normal exit with code 0.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return result;
}

bool ShowOkBox(QWidget *parent, const QString &title, const QString &text, MsgIcon icon)
{
    MessageRequest request;
    request.title = title;
    request.text = text;
    request.icon = icon;
    // The QPointer turns null if parent is deleted while the box is open; with no parent there is
    // nothing to lose, so the result is true.
    const QPointer<QWidget> owner(parent);
    UiSeam::current()->messageBox(parent, request);
    return !parent || owner;
}

void QtUiSeam::openUrl(const QUrl &url, std::function<void()> failed)
{
    // Not while the program ends: the opener is then stopped, which is no failure to show.
    const auto report = [failed = std::move(failed)] {
        // closingDown() is checked when the report runs, not when openUrl is called, since the
        // answer may come long after.
        if (failed && !QCoreApplication::closingDown())
            failed();
    };
    // Qt only tells whether xdg-open could be started, not whether the desktop had a program
    // for the file or page; xdg-open says so in its exit code, which may take seconds, or never
    // come while the program it started stays in the foreground. So nothing here waits: the
    // answer is taken when it comes.
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    // Without xdg-open, QDesktopServices answers at once, and its failure is reported during the
    // call.
    if (opener.isEmpty()) {
        if (!QDesktopServices::openUrl(url))
            report();
        return;
    }
    // Parented to qApp so the process outlives this call; it deletes itself once it has failed to
    // start or has finished.
    auto *process = new QProcess(qApp);
    process->setProgram(opener);
    // Local files are passed as plain paths, other addresses in fully encoded form.
    process->setArguments({url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded)});
    // All three channels go to the null device, so the opener reads nothing from the program and
    // writes nothing into its output.
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::errorOccurred, process, [process, report](QProcess::ProcessError e) {
        // A crash or a kill ends in finished() as well.
        if (e != QProcess::FailedToStart)
            return;
        process->deleteLater();
        report();
    });
    QObject::connect(process, &QProcess::finished, process,
                     [process, report](int exitCode, QProcess::ExitStatus status) {
                         process->deleteLater();
                         // A non-zero exit code from xdg-open means the desktop could not open the
                         // address, so it is reported like a crash.
                         if (status != QProcess::NormalExit || exitCode != 0)
                             report();
                     });
    process->start();
}
