/*
 * Keeps and paints the main frame's MDI background. LoadMainBG reads the colour, logo file and
 * layout from the shared settings into the file-local State g and decodes the logo once.
 * ReDrawMainBG then builds a pixmap the size of the viewport from that state and sets it as the
 * area's background brush; FreeMainBG drops the logo. ExecMainBGMenu turns each menu command into
 * a settings write followed by a reload or a repaint. LoadMainBG must run before the first redraw,
 * or no logo appears.
 */
#include "modcompileenv.h"

#include "formhelpers.h"
#include "globals.h"
#include "msgbox.h"
#include "numbers.h"
#include "programfolder.h"
#include "settingsstore.h"
#include "units.h"

#include <QFileInfo>
#include <QImageReader>
#include <QMdiArea>
#include <QPainter>
#include <QPixmap>

#include <memory>

namespace {

const QString kModule = QStringLiteral("modCompileEnv");
const QString kColorKey = QStringLiteral("배경색상");
const QString kLogoKey = QStringLiteral("로고파일경로");
const QString kLayoutKey = QStringLiteral("로고배치형태");
// The error number passed to MsgBoxProcError when the logo file cannot be decoded.
constexpr int kInvalidPicture = 481;

// Shared by every function here. logoLoaded is true only while logo holds a pixmap that was
// decoded successfully.
struct State
{
    bool logoLoaded = false;
    std::unique_ptr<QPixmap> logo; // decoded once per load (no QPixmap before the application exists)
    // 0 means tiled and 1 centred. LoadMainBG turns any other stored value into 0.
    int layout = 0;
    // The colour number as stored in the setting; Units::bgrColor turns it into a QColor when it
    // is painted.
    qint32 backColor = MainBG::kDefaultColor;
};
State g;

QString get(const QString &key, const QString &defaultValue)
{
    return SettingsStore::get(MainBG::kApplication, MainBG::kSection, key, defaultValue);
}

// A setting that could not be stored is said; the frame goes on with the new look.
void save(const QString &key, const QString &value)
{
    if (!SettingsStore::set(MainBG::kApplication, MainBG::kSection, key, value))
        MsgBoxSettingsNotSaved(QStringLiteral("바탕화면 설정"));
}

QString logoPath()
{
    return get(kLogoKey, MainBG::defaultLogoPath());
}

// Stores the path, then frees, reloads and repaints, in that order: LoadMainBG reads the path back
// from the settings.
void applyLogoPath(const QString &path, QMdiArea *area)
{
    save(kLogoKey, path);
    FreeMainBG();
    LoadMainBG(area);
    ReDrawMainBG(area);
}

// A colour shows only where no logo covers it. With layout 0 the box warns about this, but the
// colour is still stored and applied.
void applyColor(qint32 color, QMdiArea *area)
{
    save(kColorKey, QString::number(color));
    if (g.layout == 0)
        MsgBoxInfo(QStringLiteral("로고가 타일형으로 배치되어 있으면 배경색이 적용되지 않습니다.\r\n\r\n"
                                  "가운데 배치 또는 로고를 없앨 경우만 적용됩니다."));
    g.backColor = color;
    ReDrawMainBG(area);
}

} // namespace

QString MainBG::defaultLogoPath()
{
    return ProgramFolder::path() + QStringLiteral("/Image/mainbg.jpg");
}
bool MainBG::logoLoaded()
{
    return g.logoLoaded;
}
int MainBG::layout()
{
    return g.layout;
}

void LoadLoginBG(QWidget *form)
{
    const QString file = ProgramFolder::path() + QStringLiteral("/Image/loginbg.jpg");
    // A missing or undecodable file leaves the form's look as it was.
    if (!QFileInfo(file).isFile())
        return;
    const QPixmap picture(file);
    if (picture.isNull())
        return;
    QPalette palette = form->palette();
    palette.setBrush(QPalette::Window, QBrush(picture));
    form->setPalette(palette);
    form->setAutoFillBackground(true);
}

void LoadMainBG(QMdiArea *area)
{
    // The colour is read again on every load and applied before any logo check, so the area shows
    // it even when no logo loads.
    g.backColor = qint32(Numbers::roundToInt(
        SettingsStore::getNumber(MainBG::kApplication, MainBG::kSection, kColorKey, MainBG::kDefaultColor)));
    area->setBackground(Units::bgrColor(quint32(g.backColor)));
    // Cleared before the file checks, so a failed load draws no logo. Any earlier pixmap stays in
    // g.logo until it is replaced or freed.
    g.logoLoaded = false;

    const QString path = logoPath();
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;

    QImageReader reader(path);
    const QImage image = reader.read();
    if (image.isNull() || image.width() <= 0 || image.height() <= 0) {
        // A tile of no size would never cover the area: no logo rather than a hang.
        MsgBoxProcError(kInvalidPicture,
                        QStringLiteral("Invalid picture: ") + path + QStringLiteral(" (") +
                            reader.errorString() + QLatin1Char(')'),
                        QStringLiteral("LoadMainBG"), kModule);
        return;
    }
    g.logo = std::make_unique<QPixmap>(QPixmap::fromImage(image));
    g.logoLoaded = true;

    // The layout is read only after a logo has loaded. Values outside 0 and 1 fall back to tiled.
    const int layout = Numbers::roundToInt(Numbers::val(get(kLayoutKey, QStringLiteral("0"))));
    g.layout = layout < 0 || layout > 1 ? 0 : layout;
}

void ReDrawMainBG(QMdiArea *area)
{
    if (area->window()->isMinimized())
        return;
    const QColor color = Units::bgrColor(quint32(g.backColor));
    if (!g.logoLoaded) {
        area->setBackground(color);
        return;
    }
    // The canvas matches the viewport. With no size yet, nothing is drawn and the old background
    // stays.
    const QSize size = area->viewport()->size();
    if (size.isEmpty())
        return;
    QPixmap canvas(size);
    canvas.fill(color);
    {
        QPainter painter(&canvas);
        const QPixmap &logo = *g.logo;
        const int w = logo.width();
        const int h = logo.height();
        if (g.layout == 1) {
            // Integer halves, so a logo larger than the area starts left of and above it.
            painter.drawPixmap((size.width() - w) / 2, (size.height() - h) / 2, logo);
        } else {
            // Tiles start at the origin and step by the logo's size. LoadMainBG rejects empty
            // images, so both steps are positive and the loops end. Example: a 300x200 viewport
            // with a 128x128 logo draws at x = 0, 128, 256 and y = 0, 128.
            for (int x = 0; x <= size.width(); x += w)
                for (int y = 0; y <= size.height(); y += h)
                    painter.drawPixmap(x, y, logo);
        }
    }
    // The finished canvas becomes the brush, and update makes the viewport repaint now.
    area->setBackground(QBrush(canvas));
    area->viewport()->update();
}

void FreeMainBG()
{
    if (!g.logoLoaded)
        return;
    g.logoLoaded = false;
    g.logo.reset();
}

// Changes only the state in memory; the caller stores the setting, as ExecMainBGMenu does.
void SetLogoLayout(int layout, QMdiArea *area)
{
    g.layout = layout;
    if (area->isVisible())
        ReDrawMainBG(area);
}

void ExecMainBGMenu(int command, QMdiArea *area)
{
    QWidget *form = area->window();
    switch (command) {
    case 1:
    case 2:
        // Commands 1 and 2 select layouts 0 and 1. When the layout is already that one, nothing is
        // redrawn or stored.
        if (g.layout != command - 1) {
            SetLogoLayout(command - 1, area);
            save(kLayoutKey, QString::number(command - 1));
        }
        break;
    case 3: {
        const QString chosen =
            ShowOpenDialog(form, QStringLiteral("메인 Logo이미지 선택"), logoPath(), QString());
        // An empty result means the file dialog was cancelled.
        if (!chosen.isEmpty())
            applyLogoPath(chosen, area);
        break;
    }
    case 4:
        // Command 4 removes the logo by storing an empty path, which LoadMainBG then stops at.
        if (!logoPath().isEmpty())
            applyLogoPath(QString(), area);
        break;
    case 5:
        // Command 5 restores the default file, unless it is already the one in the settings.
        if (logoPath() != MainBG::defaultLogoPath())
            applyLogoPath(MainBG::defaultLogoPath(), area);
        break;
    case 6: {
        const qint32 chosen = ShowColorDialog(form, QStringLiteral("배경색상 선택"), g.backColor);
        // A negative result means no colour was chosen.
        if (chosen >= 0)
            applyColor(chosen, area);
        break;
    }
    case 7: {
        // Command 7 compares against the stored setting rather than g.backColor, and resets to the
        // default only when the two differ.
        const qint32 stored = qint32(Numbers::roundToInt(SettingsStore::getNumber(
            MainBG::kApplication, MainBG::kSection, kColorKey, MainBG::kDefaultColor)));
        if (stored != MainBG::kDefaultColor)
            applyColor(MainBG::kDefaultColor, area);
        break;
    }
    default:
        break;
    }
}
