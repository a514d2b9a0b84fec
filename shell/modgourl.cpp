/*
 * Opens the two support pages. Each one builds its address with HostUrlOrSay, asks a yes/no
 * question unless told not to, and passes a valid address to OpenWebPage.
 */
#include "modgourl.h"

#include "formhelpers.h"
#include "hosturl.h"
#include "msgbox.h"

void GoHomePage()
{
    AskOpenURL(HostUrlOrSay(kWebHost, QString()), QStringLiteral("고객지원센터 홈페이지로 이동하시겠습니까?"),
               false);
}

void GoRemoteSupport()
{
    AskOpenURL(HostUrlOrSay(kSupportHost, QStringLiteral("/taleno")),
               QStringLiteral("원격지원서비스를 실행하시겠습니까?"), false);
}

void AskOpenURL(const QUrl &address, const QString &question, bool noQuestion)
{
    // An invalid address ends here, before the question is asked.
    if (!address.isValid())
        return;
    if (!noQuestion && MsgBoxYesNo(question) != MsgButton::Yes)
        return;
    OpenURL(address);
}

void OpenURL(const QUrl &address)
{
    OpenWebPage(address);
}
