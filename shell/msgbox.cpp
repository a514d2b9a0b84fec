/*
 * Every box goes through show, which fills a MessageRequest and asks the current UiSeam to display
 * it over the active window. The public functions only choose the icon, buttons, default button
 * and title. An empty title is replaced by gAppName, except in the error box, which always uses
 * its own fixed title.
 */
#include "msgbox.h"

#include "globals.h"
#include "settingsstore.h"

#include <QApplication>

namespace {

MsgButton show(const QString &text, const QString &title, MsgIcon icon, MsgButtons buttons,
               MsgButton defaultButton)
{
    MessageRequest r;
    r.title = title;
    r.text = text;
    r.icon = icon;
    r.buttons = buttons;
    r.defaultButton = defaultButton;
    return UiSeam::current()->messageBox(QApplication::activeWindow(), r);
}

QString orAppName(const QString &title)
{
    return title.isEmpty() ? gAppName : title;
}

} // namespace

void MsgBoxInfo(const QString &text, const QString &title)
{
    show(text, orAppName(title), MsgIcon::Information, MsgButtons::Ok, MsgButton::Ok);
}

void MsgBoxWarn(const QString &text, const QString &title)
{
    show(text, orAppName(title), MsgIcon::Warning, MsgButtons::Ok, MsgButton::Ok);
}

MsgButton MsgBoxYesNo(const QString &text, const QString &title, bool yesIsDefault)
{
    const MsgButton answer = show(text, orAppName(title), MsgIcon::Question, MsgButtons::YesNo,
                                  yesIsDefault ? MsgButton::Yes : MsgButton::No);
    // Any answer other than Yes counts as No, including a box closed without a choice.
    return answer == MsgButton::Yes ? MsgButton::Yes : MsgButton::No;
}

void MsgBoxErr(const QString &text, int errorNumber, const QString &errorDescription)
{
    // The error number and description follow on their own lines, joined with CR LF.
    const QString full = text + QStringLiteral("\r\n오류번호 : ") + QString::number(errorNumber) +
                         QStringLiteral("\r\n오류내용 : ") + errorDescription;
    show(full, QStringLiteral("오류"), MsgIcon::Warning, MsgButtons::Ok, MsgButton::Ok);
}

void MsgBoxSettingsNotSaved(const QString &what)
{
    // The store's last error is read when the box is built, so call this right after the failed
    // write.
    MsgBoxWarn(what + QStringLiteral("을 저장하지 못했습니다.\r\n") + SettingsStore::lastError());
}

void MsgBoxPlain(const QString &text, const QString &title)
{
    show(text, orAppName(title), MsgIcon::None, MsgButtons::Ok, MsgButton::Ok);
}

void MsgBoxProcError(int errorNumber, const QString &errorDescription, const QString &procedure,
                     const QString &module, const QString &kind)
{
    // With the default kind, MsgBoxProcError(75, "x", "GoReInst", "modReInst") reads "Error 75 (x)
    // in procedure GoReInst of Module modReInst".
    MsgBoxPlain(QStringLiteral("Error ") + QString::number(errorNumber) + QStringLiteral(" (") +
                errorDescription + QStringLiteral(") in procedure ") + procedure + QStringLiteral(" of ") +
                kind + QLatin1Char(' ') + module);
}
