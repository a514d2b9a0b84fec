// makepictures <Image folder>
// Draws the program's own pictures: the main frame's logo tile (mainbg.jpg) and the login
// window's background (loginbg.jpg, with the words beside the login boxes).
#include "atomicfile.h"
#include "startsignals.h"

#include <QBuffer>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <cstdio>

namespace {

// The size is given in pixels, so the drawn text has the same size in the image whatever the
// screen's resolution.
QFont font(int pixels, bool bold)
{
    QFont f(QStringLiteral("NanumGothic"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

QImage mainLogo()
{
    // A 320×200 tile: the larger circle spans x 60–112 and the smaller one x 84–114, so the word
    // starting at x 120 stays clear of both.
    QImage img(320, 200, QImage::Format_RGB32);
    img.fill(QColor(241, 241, 241));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xD5, 0xE3, 0xEF));
    p.drawEllipse(QRectF(60, 54, 52, 52));
    p.setBrush(QColor(0x9F, 0xC0, 0xDB));
    p.drawEllipse(QRectF(84, 70, 30, 30));
    p.setFont(font(34, true));
    p.setPen(QColor(0xB4, 0xC8, 0xD9));
    p.drawText(QRect(120, 52, 190, 44), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Ondrix"));
    p.setFont(font(14, false));
    p.setPen(QColor(0xBE, 0xC9, 0xD2));
    p.drawText(QRect(122, 96, 190, 22), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("상품 바코드 관리"));
    return img;
}

QImage loginBackground()
{
    // No fill is needed first, because the gradient's fillRect covers the whole image.
    QImage img(356, 116, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, 116);
    g.setColorAt(0, QColor(0xF4, 0xF8, 0xFC));
    g.setColorAt(1, QColor(0xDC, 0xE8, 0xF3));
    p.fillRect(img.rect(), g);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(0x2E, 0x6E, 0x9E));
    p.setFont(font(13, true));
    p.drawText(QRect(10, 4, 220, 20), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Ondrix 사용자 로그인"));
    p.setFont(font(12, true));
    p.setPen(QColor(0x33, 0x44, 0x55));
    // Both labels are right-aligned in the same 20–104 box, so they end at the same x, just left
    // of where the login boxes go.
    p.drawText(QRect(20, 28, 84, 22), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("아이디"));
    p.drawText(QRect(20, 56, 84, 22), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("비밀번호"));
    p.setFont(font(11, false));
    p.setPen(QColor(0x66, 0x77, 0x88));
    p.drawText(QRect(20, 84, 200, 20), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("암호를 기억하려면"));
    return img;
}

// A picture takes its name only when it is whole, so a failed build never leaves a cut one
// that the next build takes for done.
bool save(const QImage &img, const QString &file)
{
    // The JPEG (quality 92) is encoded in memory first, so AtomicFile::write gets the whole
    // picture in a single call.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    return buffer.open(QIODevice::WriteOnly) && img.save(&buffer, "JPG", 92) &&
           AtomicFile::write(file, bytes);
}

} // namespace

int main(int argc, char *argv[])
{
    StartSignals::ignoreFileSizeLimit();
    // Defaults to the offscreen platform so the pictures can be drawn without a display; a
    // platform that is already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The arguments are checked only after the application is built; a wrong count exits with code
    // 2.
    if (argc != 2) {
        std::fputs("usage: makepictures <Image folder>\n", stderr);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    // The steps run in order and stop at the first failure: a failed mainbg.jpg skips loginbg.jpg,
    // but a mainbg.jpg already written stays when loginbg.jpg fails.
    if (!QDir().mkpath(folder) || !save(mainLogo(), folder + QStringLiteral("/mainbg.jpg")) ||
        !save(loginBackground(), folder + QStringLiteral("/loginbg.jpg"))) {
        std::fprintf(stderr, "makepictures: cannot write the pictures into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
