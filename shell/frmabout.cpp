/*
 * Builds the About dialog in code, placing each control by twips through Units, then fills in the
 * texts from gAppName and AppVersion after ApplyFormDesign. The OK button accepts the dialog. The
 * system-information button runs StartSysInfo. StartSysInfo first asks GetKeyValue for a registry
 * path; when that answers false, it looks for hardinfo on the PATH and starts it through UiSeam.
 * When no tool starts, an information box says so.
 */
#include "frmabout.h"

#include "appversion.h"
#include "formhelpers.h"
#include "globals.h"
#include "msgbox.h"
#include "uiseam.h"
#include "units.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QStyle>

frmAbout::frmAbout(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    // CustomizeWindowHint turns off the default decorations, so only the title bar and close box
    // listed here appear, with no minimise or maximise box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    // The design size of 5730×3555 twips is converted to pixels by Units, and the window cannot be
    // resized.
    setFixedSize(Units::twipsSize(DesignWidth, DesignHeight));

    picIcon = new QLabel(this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    // Falls back to the style's computer icon when the application has no window icon of its own.
    const QIcon icon = QApplication::windowIcon().isNull() ? style()->standardIcon(QStyle::SP_ComputerIcon)
                                                           : QApplication::windowIcon();
    picIcon->setPixmap(icon.pixmap(32, 32));
    picIcon->setGeometry(Units::twipsRect(240, 240, 480, 480));

    lblTitle = new QLabel(this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont titleFont(QStringLiteral("굴림"));
    titleFont.setPointSize(12);
    lblTitle->setFont(titleFont);
    QPalette blue = lblTitle->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    lblTitle->setPalette(blue);
    lblTitle->setGeometry(Units::twipsRect(1050, 240, 4400, 480));

    lblVersion = new QLabel(this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblVersion->setGeometry(Units::twipsRect(1050, 780, 4400, 300));

    lblDescription = new QLabel(this);
    lblDescription->setObjectName(QStringLiteral("lblDescription"));
    lblDescription->setFrameShape(QFrame::Box);
    lblDescription->setWordWrap(true);
    lblDescription->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblDescription->setMargin(4);
    lblDescription->setGeometry(Units::twipsRect(1050, 1125, 4400, 1000));

    // The two lines form the control array Line1 with Index 0 and 1. A grey line with a white one
    // 15 twips below it (y 2265 and 2280) gives an etched rule.
    for (int i = 0; i < 2; ++i) {
        Line1[i] = new QFrame(this);
        Line1[i]->setObjectName(QStringLiteral("Line1"));
        SetControlIndex(Line1[i], i);
        Line1[i]->setFrameShape(QFrame::HLine);
        Line1[i]->setFrameShadow(QFrame::Plain);
        QPalette pal = Line1[i]->palette();
        pal.setColor(QPalette::WindowText, i == 0 ? QColor(0x80, 0x80, 0x80) : Qt::white);
        Line1[i]->setPalette(pal);
        Line1[i]->setGeometry(Units::twipsRect(120, 2265 + i * 15, 5490, 15));
    }

    cmdOK = new QPushButton(QStringLiteral("확인"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(Units::twipsRect(3960, 2520, 1590, 375));
    cmdOK->setDefault(true);
    cmdSysInfo = new QPushButton(QStringLiteral("시스템 정보(&S)..."), this);
    cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    cmdSysInfo->setGeometry(Units::twipsRect(3960, 2970, 1590, 375));
    // Without this, the button would become the dialog's default while it has focus, and Enter
    // would start the tool instead of closing the box.
    cmdSysInfo->setAutoDefault(false);
    // Esc (QDialog's reject) and Enter both end the box, as its one button does.
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::StartSysInfo);

    // Load.
    ApplyFormDesign(this);
    setWindowTitle(gAppName + QStringLiteral(" 정보"));
    lblVersion->setText(QStringLiteral("버전 ") + AppVersion::text());
    lblTitle->setText(gAppName);
    lblDescription->setText(QStringLiteral("상품 목록을 관리하고 바코드 라벨을 감열 프린터나 "
                                           "라벨 용지에 인쇄하는 프로그램입니다."));
    cmdOK->setFocus();
}

bool frmAbout::GetKeyValue(qint32, const QString &, const QString &, QString &result)
{
    // The result is cleared even on failure, so a caller never reads text left over from before.
    result.clear();
    return false;
}

void frmAbout::StartSysInfo()
{
    QString path;
    bool started = false;
    if (GetKeyValue(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"),
                    QStringLiteral("PATH"), path)) {
        // Only the reported started flag matters here; the path comes from the registry read.
        started = UiSeam::current()->startProcess({path, {}, {}, false, false}).started;
    } else {
        // The desktop's system profiler, from the PATH.
        const QString tool = QStandardPaths::findExecutable(QStringLiteral("hardinfo"));
        // findExecutable answers "" when hardinfo is not on the PATH, and started then stays
        // false.
        if (!tool.isEmpty())
            started = UiSeam::current()->startProcess({tool, {}, {}, false, false}).started;
    }
    // One message covers both cases: the tool was not found, or it failed to start.
    if (!started)
        MsgBoxInfo(QStringLiteral("지금은 시스템 정보를 사용할 수 없습니다."), gAppName);
}
