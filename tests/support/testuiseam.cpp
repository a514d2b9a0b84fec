/*
 * Implements the scripted UiSeam: each override appends its request to a public list and answers
 * from the matching queue, with a fixed answer once the queue is empty. Construction installs the
 * object as the current seam and remembers the one it replaced; destruction puts that one back.
 * clear() empties the recorded calls and the printer count but keeps queued answers and handlers.
 */
#include "testuiseam.h"

// The current seam is read before install replaces it.
TestUiSeam::TestUiSeam() : m_previous(UiSeam::current())
{
    UiSeam::install(this);
}

// A previous QtUiSeam is restored by installing nullptr; any other earlier seam, such as an outer
// TestUiSeam, goes back as it was, so seams destroyed in reverse order unwind correctly.
TestUiSeam::~TestUiSeam()
{
    // The Qt implementation is the default; put back whatever test seam was there.
    UiSeam::install(dynamic_cast<QtUiSeam *>(m_previous) ? nullptr : m_previous);
}

void TestUiSeam::clear()
{
    boxes.clear();
    notices.clear();
    menus.clear();
    inputPrompts.clear();
    fileDialogs.clear();
    colorDialogs.clear();
    processes.clear();
    openedUrls.clear();
    printerDialogs = 0;
}

MsgButton TestUiSeam::messageBox(QWidget *, const MessageRequest &request)
{
    // onBox runs before the answer is chosen, so this box is not yet in boxes.
    if (onBox)
        onBox(request);
    // A queued answer wins over the request's default; with neither, a YesNo box gets Yes and
    // every other box Ok.
    MsgButton answer = request.defaultButton;
    if (!boxAnswers.isEmpty())
        answer = boxAnswers.dequeue();
    else if (answer == MsgButton::None)
        answer = request.buttons == MsgButtons::YesNo ? MsgButton::Yes : MsgButton::Ok;
    boxes.append({request, answer});
    return answer;
}

bool TestUiSeam::floatNotice(const QString &text, int)
{
    notices.append(text);
    // True unless showRealNotice is set.
    return !showRealNotice;
}

int TestUiSeam::popupMenu(QWidget *, const QList<MenuItem> &items)
{
    menus.append(items);
    // With no queued answer the result is 0, which the header treats as a dismissed menu.
    return menuAnswers.isEmpty() ? 0 : menuAnswers.dequeue();
}

bool TestUiSeam::inputBox(QWidget *, const QString &, const QString &prompt, const QString &, QString *answer)
{
    inputPrompts.append(prompt);
    // An empty queue and a queued null QString both cancel; an empty but non-null string is a real
    // answer.
    if (inputAnswers.isEmpty())
        return false;
    const QString a = inputAnswers.dequeue();
    if (a.isNull())
        return false;
    // The queued answer is used up even when answer is null.
    if (answer)
        *answer = a;
    return true;
}

QString TestUiSeam::openFileDialog(QWidget *, const FileDialogRequest &request)
{
    fileDialogs.append(request);
    return fileAnswers.isEmpty() ? QString() : fileAnswers.dequeue();
}

QString TestUiSeam::saveFileDialog(QWidget *, const FileDialogRequest &request)
{
    fileDialogs.append(request);
    return fileAnswers.isEmpty() ? QString() : fileAnswers.dequeue();
}

QString TestUiSeam::folderDialog(QWidget *, const QString &, const QString &)
{
    // Folder dialogs are answered but not recorded.
    return folderAnswers.isEmpty() ? QString() : folderAnswers.dequeue();
}

QColor TestUiSeam::colorDialog(QWidget *, const QString &title, const QColor &start)
{
    colorDialogs.append({title, start});
    return colorAnswers.isEmpty() ? QColor() : colorAnswers.dequeue();
}

bool TestUiSeam::fontDialog(QWidget *, const QFont &, QFont *chosen)
{
    if (fontAnswers.isEmpty())
        return false;
    // With a null chosen the queued font is not dequeued and stays for the next call.
    if (chosen)
        *chosen = fontAnswers.dequeue();
    return true;
}

bool TestUiSeam::printerDialog(QWidget *, QPrinter *)
{
    ++printerDialogs;
    return printerAnswers.isEmpty() ? false : printerAnswers.dequeue();
}

ProcessResult TestUiSeam::startProcess(const ProcessRequest &request)
{
    processes.append(request);
    // A handler's result is returned as it is; without one every start reports started with exit
    // code 0.
    if (onProcess)
        return onProcess(request);
    ProcessResult r;
    r.started = true;
    r.exitCode = 0;
    return r;
}

void TestUiSeam::openUrl(const QUrl &url, std::function<void()> failed)
{
    openedUrls.append(url);
    // failed runs at once, inside this call, only when openUrlResult is false and a callback was
    // given.
    if (!openUrlResult && failed)
        failed();
}
