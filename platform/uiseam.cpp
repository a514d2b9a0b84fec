#include "uiseam.h"

#include <QApplication>
#include <QColorDialog>
#include <QCursor>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>

namespace {
UiSeam *g_seam = nullptr;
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
    return QMessageBox::NoButton;
}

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
    static QtUiSeam qt;
    return g_seam ? g_seam : &qt;
}

void UiSeam::install(UiSeam *seam)
{
    g_seam = seam;
}

MsgButton QtUiSeam::messageBox(QWidget *parent, const MessageRequest &r)
{
    QMessageBox box(parent);
    box.setWindowTitle(r.title);
    QString text = r.text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    box.setText(text);
    switch (r.icon) {
    case MsgIcon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case MsgIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case MsgIcon::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case MsgIcon::Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    case MsgIcon::Question:
        box.setIcon(QMessageBox::Question);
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
    box.setStandardButtons(buttons);
    if (toStandard(r.defaultButton) != QMessageBox::NoButton)
        box.setDefaultButton(toStandard(r.defaultButton));
    const int answer = box.exec();
    MsgButton b = fromStandard(answer);
    if (b == MsgButton::None) // closed with the window's close box
        b = r.buttons == MsgButtons::YesNo ? MsgButton::No
            : r.buttons == MsgButtons::Ok  ? MsgButton::Ok
                                           : MsgButton::Cancel;
    return b;
}

bool QtUiSeam::floatNotice(const QString &, int)
{
    return false;
}

int QtUiSeam::popupMenu(QWidget *parent, const QList<MenuItem> &items)
{
    QMenu menu(parent);
    for (const MenuItem &item : items) {
        if (item.separator) {
            menu.addSeparator();
            continue;
        }
        QAction *a = menu.addAction(item.caption);
        a->setData(item.command);
        a->setEnabled(item.enabled);
    }
    QAction *chosen = menu.exec(QCursor::pos());
    return chosen ? chosen->data().toInt() : 0;
}

bool QtUiSeam::inputBox(QWidget *parent, const QString &title, const QString &prompt, const QString &initial,
                        QString *answer)
{
    bool ok = false;
    const QString text = QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, initial, &ok);
    if (ok && answer)
        *answer = text;
    return ok;
}

QString QtUiSeam::openFileDialog(QWidget *parent, const FileDialogRequest &r)
{
    QString start = r.folder;
    if (!r.fileName.isEmpty())
        start = r.folder.isEmpty() ? r.fileName : r.folder + QLatin1Char('/') + r.fileName;
    return QFileDialog::getOpenFileName(parent, r.title, start, r.filter);
}

QString QtUiSeam::saveFileDialog(QWidget *parent, const FileDialogRequest &r)
{
    QString start = r.folder;
    if (!r.fileName.isEmpty())
        start = r.folder.isEmpty() ? r.fileName : r.folder + QLatin1Char('/') + r.fileName;
    return QFileDialog::getSaveFileName(parent, r.title, start, r.filter);
}

QString QtUiSeam::folderDialog(QWidget *parent, const QString &title, const QString &folder)
{
    return QFileDialog::getExistingDirectory(parent, title, folder);
}

QColor QtUiSeam::colorDialog(QWidget *parent, const QString &title, const QColor &start)
{
    return QColorDialog::getColor(start, parent, title);
}

bool QtUiSeam::fontDialog(QWidget *parent, const QFont &start, QFont *chosen)
{
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, start, parent);
    if (ok && chosen)
        *chosen = f;
    return ok;
}

bool QtUiSeam::printerDialog(QWidget *parent, QPrinter *printer)
{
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
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start();
    if (!process.waitForStarted(-1)) {
        result.error = process.errorString();
        return result;
    }
    result.started = true;
    process.waitForFinished(-1);
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return result;
}

void ShowOkBox(QWidget *parent, const QString &title, const QString &text, MsgIcon icon)
{
    MessageRequest request;
    request.title = title;
    request.text = text;
    request.icon = icon;
    UiSeam::current()->messageBox(parent, request);
}

void QtUiSeam::openUrl(const QUrl &url, std::function<void()> failed)
{
    // Not while the program ends: the opener is then stopped, which is no failure to show.
    const auto report = [failed = std::move(failed)] {
        if (failed && !QCoreApplication::closingDown())
            failed();
    };
    // Qt only tells whether xdg-open could be started, not whether the desktop had a program
    // for the file or page; xdg-open says so in its exit code, which may take seconds, or never
    // come while the program it started stays in the foreground. So nothing here waits: the
    // answer is taken when it comes.
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        if (!QDesktopServices::openUrl(url))
            report();
        return;
    }
    auto *process = new QProcess(qApp);
    process->setProgram(opener);
    process->setArguments({url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded)});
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
                         if (status != QProcess::NormalExit || exitCode != 0)
                             report();
                     });
    process->start();
}
