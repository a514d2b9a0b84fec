#pragma once

#include "uiseam.h"

#include <QQueue>
#include <functional>

// A scripted seam for tests: records every call and answers from queues. A box with no
// queued answer takes its default button; a menu with none is dismissed (0); dialogs with
// none are cancelled; a process start with no handler "starts" and exits 0 without running.
// Installs itself on construction and puts the previous seam back on destruction.
class TestUiSeam : public UiSeam
{
public:
    TestUiSeam();
    ~TestUiSeam() override;

    struct Box
    {
        MessageRequest request;
        MsgButton answer;
    };
    QList<Box> boxes;
    QQueue<MsgButton> boxAnswers;
    // Called for each box before it is answered (lets a test look at the state at that moment).
    std::function<void(const MessageRequest &)> onBox;

    QStringList notices;
    bool showRealNotice = false; // let the real notice window show (notice tests)

    QList<QList<MenuItem>> menus;
    QQueue<int> menuAnswers;

    QList<QString> inputPrompts;
    QQueue<QString> inputAnswers; // a null QString answers Cancel

    QList<FileDialogRequest> fileDialogs;
    QQueue<QString> fileAnswers;
    QQueue<QString> folderAnswers;
    struct ColorRequest
    {
        QString title;
        QColor start;
    };
    QList<ColorRequest> colorDialogs;
    QQueue<QColor> colorAnswers;
    QQueue<QFont> fontAnswers;
    int printerDialogs = 0;
    QQueue<bool> printerAnswers;

    QList<ProcessRequest> processes;
    std::function<ProcessResult(const ProcessRequest &)> onProcess;

    QList<QUrl> openedUrls;
    bool openUrlResult = true; // false: the desktop reports a failure at once

    // The text of the last box, "" when none was shown.
    QString lastBoxText() const { return boxes.isEmpty() ? QString() : boxes.last().request.text; }
    void clear();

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

private:
    UiSeam *m_previous;
};
