/*
 * Builds the start-up notice: a white window whose upper part is a label holding a picture painted
 * by noticePicture, with a check box and a close button along the bottom. The button, Esc and
 * ticking the box all close the notice through reject. Ticking "더이상 보지않기" stores NoMsg = 1 under
 * Config for gAppName in SettingsStore. If that store fails, a message says so, and the notice
 * closes either way.
 */
#include "frmintromsg.h"

#include "globals.h"
#include "msgbox.h"
#include "settingsstore.h"
#include "units.h"

#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {

// The notice itself, drawn as the window's picture.
QPixmap noticePicture(const QSize &size)
{
    QPixmap pm(size);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // A 56-pixel header band; the title is centred vertically in it with 24-pixel margins on both
    // sides.
    p.fillRect(QRect(0, 0, size.width(), 56), QColor(0x2E, 0x6E, 0x9E));
    QFont title(QStringLiteral("굴림"));
    title.setPixelSize(20);
    title.setBold(true);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRect(24, 0, size.width() - 48, 56), Qt::AlignVCenter | Qt::AlignLeft,
               gAppName + QStringLiteral(" 이용 안내"));

    QFont body(QStringLiteral("굴림"));
    body.setPixelSize(14);
    p.setFont(body);
    p.setPen(QColor(0x33, 0x33, 0x33));
    const QString text = QStringLiteral("프로그램을 이용해 주셔서 감사합니다.\n\n"
                                        "• 자료는 프로그램 폴더의 DBS 폴더에 저장됩니다.\n"
                                        "  프로그램을 닫을 때 데이터 백업을 권해 드립니다.\n\n"
                                        "• 바탕화면의 색과 로고는 [보조관리] - [바탕화면 설정]에서\n"
                                        "  바꿀 수 있습니다.\n\n"
                                        "• 문의와 원격지원은 [원격지원] 메뉴와\n"
                                        "  [홈페이지] 메뉴를 이용하세요.");
    // The body starts 20 pixels below the header, with 28-pixel side margins and 20 pixels free at
    // the bottom; the line breaks come from the text's own newlines.
    p.drawText(QRect(28, 76, size.width() - 56, size.height() - 96), Qt::AlignLeft | Qt::AlignTop, text);
    p.setPen(QPen(QColor(0xC8, 0xD6, 0xE5), 1));
    // A faint rule 12 pixels above the picture's bottom edge, just over the buttons.
    p.drawLine(24, size.height() - 12, size.width() - 24, size.height() - 12);
    return pm;
}

} // namespace

frmIntroMsg::frmIntroMsg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmIntroMsg"));
    setWindowTitle(QStringLiteral("안내 메시지"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(Units::twipsSize(DesignWidth, DesignHeight));
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    // Needed for the white Window colour to be painted behind the child controls.
    setAutoFillBackground(true);

    // The bottom 44 pixels hold the buttons, and the picture ends 4 pixels above them. For
    // example, a window 400 pixels high gives buttonsTop 356 and a picture 352 pixels high.
    const int buttonsTop = height() - 44;
    picture = new QLabel(this);
    picture->setGeometry(0, 0, width(), buttonsTop - 4);
    // Painted after the label's geometry is set, so the picture matches the label exactly.
    picture->setPixmap(noticePicture(picture->size()));

    Check1 = new QCheckBox(QStringLiteral("더이상 보지않기"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setGeometry(20, buttonsTop + 8, 180, 22);
    btnClose = new QPushButton(QStringLiteral("닫기(&C)"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setGeometry(width() - 120, buttonsTop + 4, 100, 30);
    btnClose->setAutoDefault(false);
    // Enter closes the notice from any control, as the one button it offers.
    btnClose->setDefault(true);
    // Esc is the window's cancel (QDialog::reject), the same as the button.
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    // clicked fires only on a user click, not on setChecked, and unticking does nothing.
    connect(Check1, &QCheckBox::clicked, this, [this](bool ticked) {
        if (!ticked)
            return;
        if (!SettingsStore::set(gAppName, QStringLiteral("Config"), QStringLiteral("NoMsg"),
                                QStringLiteral("1")))
            MsgBoxSettingsNotSaved();
        // The notice closes even when saving failed, after the message.
        reject();
    });
}
