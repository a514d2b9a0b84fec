/*
 * Builds the exit-time backup question. A dark window is covered by a label with a picture painted
 * by questionPicture. Four picture buttons run along the bottom, forming the control array
 * cmdResult with Index 0 to 3. Each button stores its index in m_result and accepts the dialog.
 * showEvent centres the dialog on its screen and moves focus to the hard-disk button, which is
 * also Enter's default. setPicture can replace the painted question with any pixmap, stretched to
 * the window.
 */
#include "frmmsgbackup.h"

#include "formhelpers.h"
#include "units.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

namespace {

QFont pictureFont(int pixels, bool bold)
{
    QFont f(QStringLiteral("굴림"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

// The dialog's picture: the question above the buttons.
QPixmap questionPicture(const QSize &size)
{
    QPixmap pm(size);
    pm.fill(Units::bgrColor(0x404040));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The heading gets a warm colour and a bold 20-pixel font; the body below is white at 14
    // pixels.
    p.setPen(QColor(0xFF, 0xD8, 0x6B));
    p.setFont(pictureFont(20, true));
    p.drawText(QRect(24, 18, size.width() - 48, 34), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("데이터 백업"));
    p.setPen(Qt::white);
    p.setFont(pictureFont(14, false));
    p.drawText(QRect(24, 60, size.width() - 48, 100), Qt::AlignLeft | Qt::AlignTop,
               QStringLiteral("프로그램을 종료합니다.\n소중한 자료를 지키려면 종료하기 전에 백업하세요.\n\n"
                              "백업할 곳을 고르거나, 백업 없이 종료하세요."));
    return pm;
}

// A button's picture: a mark and its meaning.
QPixmap buttonPicture(int index, const QSize &size)
{
    // index must be 0 to 3, in the same order as the names in the constructor, so each button
    // shows its own word and colour.
    static const QString words[] = {QStringLiteral("서버 백업"), QStringLiteral("하드 백업"),
                                    QStringLiteral("백업 없이 종료"), QStringLiteral("취소")};
    static const QColor marks[] = {QColor(0x2E, 0x6E, 0x9E), QColor(0x2E, 0x8B, 0x57),
                                   QColor(0xB0, 0x60, 0x20), QColor(0x80, 0x80, 0x80)};
    QPixmap pm(size);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(marks[index]);
    // An 18-pixel dot, centred horizontally 5 pixels from the top, with the word drawn below from
    // y 26.
    p.drawEllipse(QRectF(size.width() / 2.0 - 9, 5, 18, 18));
    // The word uses a shade of the dot's colour, darker by 30 percent.
    p.setPen(marks[index].darker(130));
    p.setFont(pictureFont(12, true));
    p.drawText(QRect(0, 26, size.width(), size.height() - 28), Qt::AlignCenter, words[index]);
    return pm;
}

} // namespace

frmMsgBackUp::frmMsgBackUp(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMsgBackUp"));
    setWindowTitle(QStringLiteral("데이터 백업"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(Units::twipsSize(DesignWidth, DesignHeight));
    QPalette dark = palette();
    dark.setColor(QPalette::Window, Units::bgrColor(0x404040));
    setPalette(dark);
    setAutoFillBackground(true);

    picture = new QLabel(this);
    // The picture covers the whole window. The buttons, created later as siblings, stack above it
    // along the bottom edge.
    picture->setGeometry(rect());
    picture->setPixmap(questionPicture(size()));

    static const QString names[] = {QStringLiteral("서버 백업"), QStringLiteral("하드 백업"),
                                    QStringLiteral("백업 없이 종료"), QStringLiteral("취소")};
    const QSize buttonSize = Units::twipsSize(1620, 795);
    for (int i = 0; i < 4; ++i) {
        auto *b = new QPushButton(this);
        b->setObjectName(QStringLiteral("cmdResult"));
        SetControlIndex(b, i);
        // Buttons sit side by side from the left, flush with the bottom. Button i starts at x = i
        // × button width, so button 2 starts two widths in.
        b->setGeometry(QRect(QPoint(i * buttonSize.width(), height() - buttonSize.height()), buttonSize));
        // The icon is 8 pixels smaller each way than the button, leaving room for the button's
        // frame.
        b->setIcon(QIcon(buttonPicture(i, buttonSize - QSize(8, 8))));
        b->setIconSize(buttonSize - QSize(8, 8));
        // The face is only a picture, so the accessible name and tooltip carry its text.
        b->setAccessibleName(names[i]);
        b->setToolTip(names[i]);
        QPalette white = b->palette();
        white.setColor(QPalette::Button, Qt::white);
        b->setPalette(white);
        // i is captured by value, so each button reports its own index.
        connect(b, &QPushButton::clicked, this, [this, i] {
            m_result = i;
            accept();
        });
        cmdResult[i] = b;
    }
    // Enter chooses the hard-disk backup; Esc (QDialog's reject) and the close box leave Cancel.
    cmdResult[HardDisk]->setDefault(true);
}

void frmMsgBackUp::setPicture(const QPixmap &pm)
{
    // Stretched to the exact window size, ignoring the source's proportions.
    picture->setPixmap(pm.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

void frmMsgBackUp::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    // Set on every show, so the default choice has focus each time the dialog appears.
    cmdResult[HardDisk]->setFocus();
}
