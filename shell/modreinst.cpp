/*
 * Prepares and starts a reinstall. GoReInst checks that the manager and its library are in the
 * program folder and asks the user. It then copies both files into the folder from ReInstFolder,
 * writes the manager's settings, waits a second and starts the copy through UiSeam. Any failure
 * after the question shows a procedure-error box through fail and returns false.
 */
#include "modreinst.h"

#include "globals.h"
#include "msgbox.h"
#include "programfolder.h"
#include "settingsstore.h"
#include "uiseam.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

namespace {

const QString kModule = QStringLiteral("modReInst");
const QString kManager = QStringLiteral("Velstra.exe");
const QString kLibrary = QStringLiteral("libmySQL.dll");

// Shows the numbered error as coming from GoReInst in this module and returns false, so callers
// can return its result directly.
bool fail(int number, const QString &why)
{
    MsgBoxProcError(number, why, QStringLiteral("GoReInst"), kModule);
    return false;
}

// Copies over an earlier copy: into a temporary name first, so a failed copy leaves the old one.
bool replaceCopy(const QString &from, const QString &to, QString *why)
{
    const QString partial = to + QStringLiteral(".part");
    // QFile::copy refuses an existing destination, so a leftover partial copy is removed first.
    QFile::remove(partial);
    QFile source(from);
    if (!source.copy(partial)) {
        *why = from + QStringLiteral(": ") + source.errorString();
        return false;
    }
    // QFile::rename also refuses an existing target, so the old copy is removed only once the new
    // one is complete.
    QFile::remove(to);
    if (!QFile::rename(partial, to)) {
        *why = QStringLiteral("cannot replace ") + to;
        QFile::remove(partial);
        return false;
    }
    return true;
}

} // namespace

QString ReInstFolder()
{
    QString data = qEnvironmentVariable("XDG_DATA_HOME");
    // The XDG base-directory rule ignores a relative value, so the code falls back to
    // ~/.local/share.
    if (data.isEmpty() || !QDir::isAbsolutePath(data))
        data = QDir::homePath() + QStringLiteral("/.local/share");
    return data + QStringLiteral("/TLSoft");
}

bool GoReInst(const QString &dbFolderName, const QString &programFileName)
{
    const QString folder = ProgramFolder::path();
    const QString manager = folder + QLatin1Char('/') + kManager;
    const QString library = folder + QLatin1Char('/') + kLibrary;
    if (!QFileInfo(manager).isFile()) {
        MsgBoxInfo(QStringLiteral("재설치관리자(Velstra.exe)를 찾을 수 없습니다."), gAppName);
        return false;
    }
    if (!QFileInfo(library).isFile()) {
        MsgBoxInfo(QStringLiteral("DB라이브러리(libmySQL.dll)를 찾을 수 없습니다."), gAppName);
        return false;
    }
    // Linux paths have no drive letter, so the question is always asked.
    if (MsgBoxYesNo(
            QStringLiteral("정말 재설치 하시겠습니까?\r\n[") + folder +
                QStringLiteral("]경로내 모든 파일 삭제됨(DB제외)\r\n\r\n※ 개발자는 소스삭제 주의요함"),
            QString(), false) != MsgButton::Yes)
        return false;

    const QString tlsoft = ReInstFolder();
    if (!QDir().mkpath(tlsoft))
        return fail(75, QStringLiteral("cannot make the folder ") + tlsoft);
    // Sets owner-only read, write and execute, so no other user can change the files the manager
    // is started from.
    if (!QFile::setPermissions(tlsoft, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return fail(75, QStringLiteral("cannot make the folder private: ") + tlsoft);
    QString why;
    if (!replaceCopy(manager, tlsoft + QLatin1Char('/') + kManager, &why) ||
        !replaceCopy(library, tlsoft + QLatin1Char('/') + kLibrary, &why))
        return fail(75, why);
    const QString velstra = QStringLiteral("Velstra");
    const QString config = QStringLiteral("Config");
    // Three values in the Config group give the program file name, the install folder and the
    // database folder name.
    if (!SettingsStore::setMany(velstra, {{config, QStringLiteral("FileURL"), programFileName},
                                          {config, QStringLiteral("DestAppPath"), folder},
                                          {config, QStringLiteral("DBFoldName"), dbFolderName}}))
        return fail(75, SettingsStore::lastError());

    // A second for the settings to settle; the windows keep painting but take no input.
    QEventLoop wait;
    QTimer::singleShot(1000, &wait, &QEventLoop::quit);
    wait.exec(QEventLoop::ExcludeUserInputEvents);

    ProcessRequest request;
    request.program = tlsoft + QLatin1Char('/') + kManager;
    const ProcessResult run = UiSeam::current()->startProcess(request);
    // Error 53 reports a program that could not start. The runner's message is used if there is
    // one, otherwise the program's path.
    if (!run.started)
        return fail(53, run.error.isEmpty() ? request.program : run.error);
    return true;
}
