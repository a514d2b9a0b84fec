/*
 * Starts the outside backup program at most once per run and puts the closing question to the
 * user. ExecBackUp checks that the program file exists, may ask for confirmation, closes the other
 * windows, stores the database folder in the settings and starts the program through UiSeam, with
 * the mode word as its only argument. ExecBackUpAuto shows the frmMsgBackUp dialog in a loop and
 * calls ExecBackUp for the hard-disk choice. g_started is shared by both, can be read and set
 * through ModBackUpTesting, and blocks a second start.
 */
#include "modbackup.h"

#include "formhelpers.h"
#include "frmmsgbackup.h"
#include "globals.h"
#include "modbackuptesting.h"
#include "msgbox.h"
#include "owneddialog.h"
#include "programfolder.h"
#include "settingsstore.h"
#include "uiseam.h"

#include <QFileInfo>
#include <QPixmap>

namespace {

// Set only after a successful start. Once it is true, ExecBackUp refuses at once and
// ExecBackUpAuto lets the caller close without asking.
bool g_started = false;
const QString kModule = QStringLiteral("mdlBackUp");

// The kind shown in the confirmation title. Modes 1 and 2 have their own kind; every other mode, 3
// included, counts as hard disk.
QString kindText(int mode)
{
    switch (mode) {
    case 1:
        return QStringLiteral("서버");
    case 2:
        return QStringLiteral("AS");
    default:
        return QStringLiteral("하드");
    }
}

const QString kServerRefused = QStringLiteral("서버 백업은 제작사 서버가 있어야 합니다.\r\n"
                                              "이 컴퓨터에서는 서버 백업을 할 수 없습니다.\r\n"
                                              "자료를 지키려면 다음 창에서 하드 백업을 고르세요.");

} // namespace

namespace ModBackUpTesting {

bool started()
{
    return g_started;
}
void setStarted(bool started)
{
    g_started = started;
}

} // namespace ModBackUpTesting

QString GetBackUpModeArg(int mode)
{
    switch (mode) {
    case 1:
        return QStringLiteral(" SERVERUP");
    case 2:
        return QStringLiteral(" AS");
    case 3:
        return QStringLiteral(" HDDAUTO");
    default:
        return QString();
    }
}

bool ExecBackUp(int mode, bool noQuestion, const QString &keepForm, const QString &dbPath)
{
    if (g_started)
        return false;
    const QString program = ProgramFolder::path() + QLatin1Char('/') + kBackUpProgram;
    if (!QFileInfo(program).isFile()) {
        MsgBoxInfo(QStringLiteral("데이터백업 프로그램을 찾을 수 없습니다.\r\n경로) ") + program, gAppName);
        return false;
    }
    // With noQuestion the box is skipped. Any answer but Yes stops here, before any window is
    // closed or any setting is written.
    if (!noQuestion &&
        MsgBoxYesNo(QStringLiteral("안전한 백업을 위하여 현재 사용중인 ") + gAppName +
                        QStringLiteral(" 프로그램을 종료합니다.\r\n계속하시겠습니까?"),
                    QStringLiteral("데이터 백업(") + kindText(mode) + QLatin1Char(')')) != MsgButton::Yes)
        return false;
    if (!keepForm.isEmpty())
        UnloadFormsExcept(keepForm);
    // The folder is stored before the start so that the program can read it. If it cannot be
    // stored, nothing is started, although the other windows have already closed.
    if (!dbPath.isEmpty() && !SettingsStore::set(QStringLiteral("Backup"), QStringLiteral("DB경로"),
                                                 QStringLiteral("경로"), dbPath)) {
        MsgBoxSettingsNotSaved(QStringLiteral("백업 설정"));
        return false;
    }
    // The mode word is the one argument; the program is never run through a shell.
    const QString word = GetBackUpModeArg(mode).trimmed();
    ProcessRequest request;
    request.program = program;
    // Mode 0 gives an empty word, so the program then starts with no arguments at all.
    if (!word.isEmpty())
        request.arguments = {word};
    const ProcessResult run = UiSeam::current()->startProcess(request);
    if (!run.started) {
        // The process's own error text is shown when there is one; otherwise the program path is
        // shown.
        MsgBoxProcError(53, run.error.isEmpty() ? program : run.error, QStringLiteral("ExecBackUp"), kModule);
        return false;
    }
    g_started = true;
    return true;
}

bool ExecBackUpAuto(const QString &keepForm, const QString &dbPath, const QPixmap *picture)
{
    if (g_started)
        return true;
    // Each pass builds a fresh dialog. Only the server choice loops back to ask again.
    for (;;) {
        // Stays Cancel when exec returns false, as it does after the close box.
        int result = frmMsgBackUp::Cancel;
        {
            // Held on the heap: whoever deletes the open dialog only cancels it.
            OwnedDialog<frmMsgBackUp> dialog(nullptr);
            if (picture)
                dialog->setPicture(*picture);
            if (dialog.exec())
                result = dialog->Result();
        }
        switch (result) {
        case frmMsgBackUp::Server:
            // Said here, while the caller is still open: the backup program could only say it
            // once everything had closed, out of reach of the hard-disk backup.
            MsgBoxWarn(kServerRefused, QStringLiteral("데이터 백업(서버)"));
            continue;
        case frmMsgBackUp::HardDisk:
            // The dialog was already the question, so ExecBackUp asks nothing more. Mode 0 is the
            // plain hard-disk backup.
            ExecBackUp(0, true, keepForm, dbPath);
            return true;
        case frmMsgBackUp::CloseOnly:
            return true;
        default:
            return false;
        }
    }
}
