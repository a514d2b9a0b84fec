#pragma once

#include "uiseam.h"

#include <QString>

// The program's four message boxes. An empty title means gAppName. All go through
// UiSeam::messageBox, parented to the active window.
void MsgBoxInfo(const QString &text, const QString &title = QString());
void MsgBoxWarn(const QString &text, const QString &title = QString());
// MsgButton::Yes (6) or MsgButton::No (7).
MsgButton MsgBoxYesNo(const QString &text, const QString &title = QString(), bool yesIsDefault = true);
// Reports an error being handled: text, then the error's number and description, titled "오류".
void MsgBoxErr(const QString &text, int errorNumber, const QString &errorDescription);

// A settings write that failed: what was not saved (a text ending in "설정") and the store's
// reason, in a warning box.
void MsgBoxSettingsNotSaved(const QString &what = QStringLiteral("설정"));

// The plain OK box, without an icon.
void MsgBoxPlain(const QString &text, const QString &title = QString());

// The plain OK box a procedure shows for an error it catches itself:
// "Error <n> (<description>) in procedure <procedure> of Module <module>"; a window's own
// procedures name their kind "Form".
void MsgBoxProcError(int errorNumber, const QString &errorDescription, const QString &procedure,
                     const QString &module, const QString &kind = QStringLiteral("Module"));
