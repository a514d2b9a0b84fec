#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

class QWidget;
class QPrinter;

// The one seam between the program and everything that waits for a person or reaches
// outside the process: message boxes, the floating notice, the popup menu, the file, colour,
// font and printer dialogs, the input box, process starts and shell opening. The program
// uses UiSeam::current(); tests install a TestUiSeam (testuiseam.h) that records every call
// and answers from a script, so no test blocks on a modal window.

// Button codes of the message boxes, as the callers compare them (1 OK, 2 Cancel, ...).
enum class MsgButton : int
{
    None = 0,
    Ok = 1,
    Cancel = 2,
    Yes = 6,
    No = 7
};
enum class MsgIcon
{
    None,
    Information,
    Warning,
    Critical,
    Question
};
enum class MsgButtons
{
    Ok,
    YesNo,
    OkCancel,
    YesNoCancel
};

struct MessageRequest
{
    QString title;
    QString text; // lines separated by "\r\n", as the callers write them
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::Ok;
    MsgButton defaultButton = MsgButton::Ok;
};

struct MenuItem
{
    int command = 0; // returned when chosen
    QString caption;
    bool separator = false;
    bool enabled = true;
};

struct ProcessRequest
{
    QString program;
    QStringList arguments; // passed as they are, never through a shell
    QString workingFolder;
    bool wait = false;
    bool hidden = false;
};

struct ProcessResult
{
    bool started = false;
    int exitCode = -1;
    QString error;
};

struct FileDialogRequest
{
    QString title;
    QString folder;
    QString fileName;
    QString filter; // Qt's form: "그림 파일 (*.bmp *.jpg *.gif)"
};

class UiSeam
{
public:
    virtual ~UiSeam() = default;

    static UiSeam *current();
    // Installs a seam (tests); nullptr puts the Qt implementation back. Not owned.
    static void install(UiSeam *seam);

    // Every box and dialog below ends with its parent's window: when that is deleted while
    // it is open, it goes too and the call gives its cancel (a box with Cancel: Cancel;
    // Yes and No: No; OK only: OK).
    virtual MsgButton messageBox(QWidget *parent, const MessageRequest &request) = 0;
    // The floating notice. Returns false when the caller should show its own notice window
    // (the Qt implementation); a test double records the text and returns true.
    virtual bool floatNotice(const QString &text, int delayMs) = 0;
    // A popup menu at the cursor; the chosen item's command, 0 when dismissed.
    virtual int popupMenu(QWidget *parent, const QList<MenuItem> &items) = 0;
    // Returns false on cancel.
    virtual bool inputBox(QWidget *parent, const QString &title, const QString &prompt,
                          const QString &initial, QString *answer) = 0;
    // The chosen file's path, "" on cancel.
    virtual QString openFileDialog(QWidget *parent, const FileDialogRequest &request) = 0;
    virtual QString saveFileDialog(QWidget *parent, const FileDialogRequest &request) = 0;
    virtual QString folderDialog(QWidget *parent, const QString &title, const QString &folder) = 0;
    // Invalid colour on cancel.
    virtual QColor colorDialog(QWidget *parent, const QString &title, const QColor &start) = 0;
    virtual bool fontDialog(QWidget *parent, const QFont &start, QFont *chosen) = 0;
    // Lets the user set up printer; false on cancel.
    virtual bool printerDialog(QWidget *parent, QPrinter *printer) = 0;

    virtual ProcessResult startProcess(const ProcessRequest &request) = 0;
    // Opens a local file or a web address with the desktop's default program, without waiting
    // for it. When the desktop cannot open it (no program for it, the program failed, no
    // opener), failed runs on the UI thread: during the call or whenever the desktop says so.
    virtual void openUrl(const QUrl &url, std::function<void()> failed) = 0;
};

// A box that only informs: the title, the text, an icon (none by default) and OK, through
// the installed seam. False when parent was deleted while the box was open (the box went with
// it): a caller that is parent or inside it must then return at once.
bool ShowOkBox(QWidget *parent, const QString &title, const QString &text, MsgIcon icon = MsgIcon::None);

// The Qt implementation: real windows, QProcess, QDesktopServices.
class QtUiSeam : public UiSeam
{
public:
    MsgButton messageBox(QWidget *parent, const MessageRequest &request) override;
    bool floatNotice(const QString &text, int delayMs) override;
    int popupMenu(QWidget *parent, const QList<MenuItem> &items) override;
    bool inputBox(QWidget *parent, const QString &title, const QString &prompt, const QString &initial,
                  QString *answer) override;
    QString openFileDialog(QWidget *parent, const FileDialogRequest &request) override;
    QString saveFileDialog(QWidget *parent, const FileDialogRequest &request) override;
    QString folderDialog(QWidget *parent, const QString &title, const QString &folder) override;
    QColor colorDialog(QWidget *parent, const QString &title, const QColor &start) override;
    bool fontDialog(QWidget *parent, const QFont &start, QFont *chosen) override;
    bool printerDialog(QWidget *parent, QPrinter *printer) override;
    ProcessResult startProcess(const ProcessRequest &request) override;
    void openUrl(const QUrl &url, std::function<void()> failed) override;

    // The printer dialog comes from qtprinterdialog.cpp, which ondrix_platform links in and
    // which installs it before main: what links only ondrix_platform_core (the control
    // library) needs no Qt PrintSupport, and there printerDialog shows nothing (false).
    using PrinterDialog = bool (*)(QWidget *parent, QPrinter *printer);
    static void setPrinterDialog(PrinterDialog dialog);
};
