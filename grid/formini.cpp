/*
 * Reads and writes each window's layout INI file. LoadFormIni restores the window's place, size
 * and state from the FormPosition section, then passes every child grid to LoadSpreadIni, which
 * reads column widths, font size and row height from the grid's own sections. The Save procedures
 * each build a list of section/key/value triples and hand it to writeFormIniValues, which loads
 * the whole file, sets the values and saves it, so keys not in the list survive. A failure becomes
 * a FormIniError, and report() shows it with the procedure's name. Every file name goes through
 * formIniPath, so a title that fails isLayoutFileTitle never reaches the file system.
 */
#include "formini.h"

#include "cp949.h"
#include "fileerror.h"
#include "fpspread.h"
#include "inifile.h"
#include "msgbox.h"
#include "programfolder.h"
#include "units.h"
#include "numbers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cerrno>

namespace {

// Module name shown in every error box, next to the procedure name.
const QString kModule = QStringLiteral("modFormIni");
// Section holding Left, Top, Width, Height (twips) and WindowState.
const QString kFormPosition = QStringLiteral("FormPosition");

// Fonts and rows beyond these are no size a person could use, so they count as not stored.
// (Column widths the header cannot scroll are capped by the grid itself.)
constexpr double kMinFontSize = 1, kMaxFontSize = 400;
constexpr double kMinRowHeight = 1, kMaxRowHeight = 409;
// Smallest restored window: enough to grab and resize it.
constexpr int kMinWindowWidth = 100, kMinWindowHeight = 50;

// Turns the errno of a failed save or remove into the number callers test. The description joins
// the system text with the native path; for example ENOENT on a missing folder gives number 76.
FormIniError errorFromErrno(int code, const QString &path)
{
    // The error numbers callers test for: full disk, no right, no path, any other.
    int number = 75;
    switch (code) {
    case ENOSPC:
    case EFBIG:
    case EDQUOT:
        number = 61;
        break;
    case EACCES:
    case EPERM:
    case EROFS:
        number = 70;
        break;
    case ENOENT:
    case ENOTDIR:
        number = 76;
        break;
    default:
        break;
    }
    return {number, FileErrorText(code) + QStringLiteral(": ") + QDir::toNativeSeparators(path)};
}

// Number 52, for a title that formIniPath rejects; the title is quoted exactly as given.
FormIniError badNameError(const QString &fileTitle)
{
    return {52, QStringLiteral("파일 이름이 잘못되었습니다: \"%1\"").arg(fileTitle)};
}

// A single-precision number as layout files hold it: "15300", "12.5".
QString singleText(double v)
{
    // Casting to float before printing 7 significant digits keeps stored values short: 12.5 stays
    // "12.5", and 1/3 becomes "0.3333333" instead of a long double expansion.
    return QString::number(static_cast<float>(v), 'g', 7);
}

// Section prefix of a grid: its objectName, plus "_<index>" for an array element. For example,
// grid "spd" with index 2 gives sections such as "spd_2_ColsWidth".
QString gridBase(const FpSpread *grid, int arrayIndex)
{
    QString base = grid->objectName();
    if (arrayIndex >= 0)
        base += QLatin1Char('_') + QString::number(arrayIndex);
    return base;
}

// Passes ok straight through and shows the error box only on failure, so callers can return its
// result directly.
bool report(bool ok, const FormIniError &error, const QString &procedure)
{
    if (!ok)
        MsgBoxProcError(error.number, error.description, procedure, kModule);
    return ok;
}

// The title bar must lie on a screen so that the user can grab the window.
bool isReachable(const QRect &frame)
{
    // The title-bar strip is taken as the top 30 px of the frame, or the whole frame when it is
    // shorter.
    const QRect titleBar(frame.left(), frame.top(), frame.width(), qMin(frame.height(), 30));
    for (const QScreen *screen : QGuiApplication::screens()) {
        const QRect shared = screen->availableGeometry().intersected(titleBar);
        // At least 100 px of width (the whole width when narrower) and 10 px of height must lie on
        // one screen's available area. An 800 px wide window with only 60 px on screen counts as
        // unreachable.
        if (shared.width() >= qMin(frame.width(), 100) && shared.height() >= qMin(titleBar.height(), 10))
            return true;
    }
    return false;
}

// Brings a restored window back to a usable size on a visible screen.
void keepOnScreen(QWidget *form)
{
    // The screen is the one under the window's centre, else the widget's own, else the primary
    // screen; with none, nothing changes.
    QScreen *screen = QGuiApplication::screenAt(form->geometry().center());
    if (!screen)
        screen = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect avail = screen->availableGeometry();
    // Decoration size is known only once the window is shown; while it is hidden it counts as
    // zero.
    const QSize frameExtra = form->isVisible() ? form->frameGeometry().size() - form->size() : QSize(0, 0);
    QSize size = form->size().boundedTo(avail.size() - frameExtra);
    // The window first shrinks to fit the screen, then grows to at least 100×50 and its minimum
    // size, so the minimum wins over fitting the screen.
    size = size.expandedTo(QSize(kMinWindowWidth, kMinWindowHeight)).expandedTo(form->minimumSize());
    if (size != form->size())
        form->resize(size);
    const QRect frame(form->pos(), form->size() + frameExtra);
    if (isReachable(frame))
        return;
    const QSize outer = frame.size();
    // Clamps the frame into the available area. qMax keeps the upper bound from falling below the
    // lower one: with the area spanning 0..1919 and the frame 2000 wide, the bound is max(0, -80)
    // = 0, so x becomes 0.
    const int x = qBound(avail.left(), frame.left(), qMax(avail.left(), avail.right() + 1 - outer.width()));
    const int y = qBound(avail.top(), frame.top(), qMax(avail.top(), avail.bottom() + 1 - outer.height()));
    form->move(x, y);
}

} // namespace

// QChar::isLetter is Unicode-aware, so non-Latin letters pass; dots, slashes and spaces do not.
bool isLayoutFileTitle(const QString &fileTitle)
{
    if (fileTitle.isEmpty())
        return false;
    for (const QChar c : fileTitle) {
        if (!(c.isLetter() || c.isDigit() || c == QLatin1Char('_')))
            return false;
    }
    return true;
}

QString formIniPath(const QString &fileTitle)
{
    if (!isLayoutFileTitle(fileTitle))
        return QString();
    return ProgramFolder::findCaseInsensitive(ProgramFolder::path(), QStringLiteral("FormIni/") + fileTitle +
                                                                         QStringLiteral(".ini"));
}

// Steps run in order: path, folder, load, set every value, save. Any failure returns before save,
// so no part of the list is written.
bool writeFormIniValues(const QString &fileTitle, const QList<FormIniValue> &values, FormIniError *error)
{
    const QString path = formIniPath(fileTitle);
    if (path.isEmpty()) {
        *error = badNameError(fileTitle);
        return false;
    }
    const QString folder = QFileInfo(path).absolutePath();
    QString why;
    if (!ProgramFolder::ensureWritableFolder(folder, &why)) {
        *error = {75, why};
        return false;
    }
    IniFile ini;
    if (!ini.load(path)) {
        // Never rewrite a file we could not read: its other keys would be lost.
        *error = {75, ini.errorString() + QStringLiteral(": ") + QDir::toNativeSeparators(path)};
        return false;
    }
    for (const FormIniValue &v : values) {
        // One value that setValue refuses aborts the whole write, with number 5 naming its section
        // and key.
        if (!ini.setValue(v.section, v.key, v.value)) {
            *error = {
                5, QStringLiteral("프로시저 호출 또는 인수가 잘못되었습니다: [%1] %2").arg(v.section, v.key)};
            return false;
        }
    }
    if (!ini.save()) {
        *error = errorFromErrno(ini.errorCode(), path);
        return false;
    }
    return true;
}

void LoadFormIni(QWidget *form, bool posOnly, const QString &iniSuffix)
{
    // The suffix lets one window keep several layouts; suffix "_2" on window "frmMain" reads
    // "frmMain_2.ini".
    const QString title = form->objectName() + iniSuffix;
    const QString path = formIniPath(title);
    if (path.isEmpty()) {
        report(false, badNameError(title), QStringLiteral("LoadFormIni"));
        return;
    }
    // A missing file is not an error. The window keeps its geometry, and its grids are not
    // restored either, since this return comes before the grid loop.
    if (!QFileInfo(path).isFile())
        return;

    IniFile ini(path);
    auto read = [&](const QString &key) {
        // Each value is cut to its first 9 bytes in CP949, then trimmed; "1234567890" is read as
        // "123456789".
        return Cp949::leftBytes(ini.value(kFormPosition, key), 9).trimmed();
    };
    // Converts twips to pixels. The text must be numeric and above 0, and the rounded pixel count
    // must be above 0; with 15 twips per pixel, "1500" gives 100. A stored Left or Top of 0 leaves
    // that coordinate as it is.
    auto positive = [](const QString &text, int *px) {
        if (!Numbers::isNumeric(text) || Numbers::val(text) <= 0)
            return false;
        *px = qRound(Numbers::val(text) / Units::TwipsPerPixel);
        return *px > 0;
    };

    QPoint pos = form->pos();
    QSize size = form->size();
    int px = 0;
    bool moved = false, sized = false;
    if (positive(read(QStringLiteral("Left")), &px)) {
        pos.setX(px);
        moved = true;
    }
    if (positive(read(QStringLiteral("Top")), &px)) {
        pos.setY(px);
        moved = true;
    }
    if (!posOnly) {
        // A size of 0 or less would make the window vanish: only sizes above 0 are applied.
        if (positive(read(QStringLiteral("Width")), &px)) {
            size.setWidth(px);
            sized = true;
        }
        if (positive(read(QStringLiteral("Height")), &px)) {
            size.setHeight(px);
            sized = true;
        }
    }
    // Move comes before resize, and keepOnScreen runs only when something was applied, so an
    // unchanged window is never pulled around.
    if (moved)
        form->move(pos);
    if (sized)
        form->resize(size);
    if (moved || sized)
        keepOnScreen(form);

    if (!posOnly) {
        const QString state = read(QStringLiteral("WindowState"));
        // A non-numeric WindowState leaves the state untouched.
        if (Numbers::isNumeric(state)) {
            // 0 normal and 2 maximised; a saved minimised state comes back as a normal window.
            const int wanted = static_cast<int>(Numbers::val(state));
            const bool maximised = form->windowState() & Qt::WindowMaximized;
            if (wanted == 2 && !maximised)
                form->setWindowState((form->windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
            else if ((wanted == 0 || wanted == 1) &&
                     (maximised || (form->windowState() & Qt::WindowMinimized)))
                form->setWindowState(form->windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
        }
    }

    // findChildren searches recursively, so grids nested in containers are restored too; each
    // reads the same file under its own array index.
    for (FpSpread *grid : form->findChildren<FpSpread *>())
        LoadSpreadIni(grid, path, grid->arrayIndex());
}

void LoadSpreadIni(FpSpread *grid, const QString &fileName, int arrayIndex)
{
    // Reads the given path directly, without the title check formIniPath applies.
    IniFile ini(fileName);
    const QString base = gridBase(grid, arrayIndex);
    auto read = [&](const QString &section, const QString &key) {
        return Cp949::leftBytes(ini.value(section, key), 9).trimmed();
    };

    const QString widths = base + QStringLiteral("_ColsWidth");
    const int maxCols = grid->maxCols();
    // Keys are the column numbers "1" to MaxCols. A missing or non-numeric value keeps that
    // column's current width.
    for (int col = 1; col <= maxCols; ++col) {
        const QString v = read(widths, QString::number(col));
        if (Numbers::isNumeric(v))
            grid->setColWidth(col, Numbers::val(v));
    }

    const QString general = base + QStringLiteral("_General");
    const double fontSize = Numbers::val(read(general, QStringLiteral("FontSize")));
    // A font size outside 1–400 is skipped entirely.
    if (fontSize >= kMinFontSize && fontSize <= kMaxFontSize) {
        // Col -1 and Row -1 set the sheet default, which does not reach header cells, so row 0
        // gets the size separately. The cursor is left at Col -1, Row 0.
        grid->setCol(-1);
        grid->setRow(-1);
        grid->setFontSize(fontSize);
        grid->setRow(0);
        grid->setFontSize(fontSize);
    }
    const double rowHeight = Numbers::val(read(general, QStringLiteral("RowHeight")));
    if (rowHeight >= kMinRowHeight && rowHeight <= kMaxRowHeight) {
        // Row -1 is the default for every data row. The header row gets 2 points more: 12 gives a
        // header row of 14.
        grid->setRowHeight(-1, rowHeight);
        grid->setRowHeight(0, rowHeight + 2);
    }
}

bool SaveFormIni(QWidget *form, const QString &iniSuffix)
{
    // A hidden or minimised window reports success without writing, so callers treat it as done.
    if (!form->isVisible() || (form->windowState() & Qt::WindowMinimized))
        return true;
    const bool maximised = form->windowState() & Qt::WindowMaximized;
    // When maximised, only WindowState 2 is written. The Left, Top, Width and Height already in
    // the file stay, and LoadFormIni applies them before maximising.
    QList<FormIniValue> values{{kFormPosition, QStringLiteral("WindowState"), maximised ? "2" : "0"}};
    if (!maximised) {
        // Position of the frame and size of the client area, the same pair LoadFormIni sets.
        values.append({kFormPosition, QStringLiteral("Left"), singleText(Units::pxToTwips(form->pos().x()))});
        values.append({kFormPosition, QStringLiteral("Top"), singleText(Units::pxToTwips(form->pos().y()))});
        values.append({kFormPosition, QStringLiteral("Width"), singleText(Units::pxToTwips(form->width()))});
        values.append(
            {kFormPosition, QStringLiteral("Height"), singleText(Units::pxToTwips(form->height()))});
    }
    FormIniError error;
    return report(writeFormIniValues(form->objectName() + iniSuffix, values, &error), error,
                  QStringLiteral("SaveFormIni"));
}

bool SaveSpreadColWidth(QWidget *form, FpSpread *grid, int col, const QString &iniSuffix, int arrayIndex)
{
    // An invisible grid reports success and writes nothing.
    if (!grid->isVisible())
        return true;
    const QList<FormIniValue> values{{gridBase(grid, arrayIndex) + QStringLiteral("_ColsWidth"),
                                      QString::number(col), singleText(grid->colWidth(col))}};
    FormIniError error;
    return report(writeFormIniValues(form->objectName() + iniSuffix, values, &error), error,
                  QStringLiteral("SaveSpreadColWidth"));
}

bool SaveSpreadIni_Gn(QWidget *form, FpSpread *grid, const QString &keyName, const QString &value,
                      const QString &iniSuffix)
{
    // Read and written under the same name, with the array index when the grid has one.
    const QList<FormIniValue> values{
        {gridBase(grid, grid->arrayIndex()) + QStringLiteral("_General"), keyName, value}};
    FormIniError error;
    return report(writeFormIniValues(form->objectName() + iniSuffix, values, &error), error,
                  QStringLiteral("SaveSpreadIni_Gn"));
}

bool DelFormIni(const QString &fileTitle)
{
    const QString path = formIniPath(fileTitle);
    // A bad title is reported and gives false.
    if (path.isEmpty())
        return report(false, badNameError(fileTitle), QStringLiteral("DelFormIni"));
    QFile file(path);
    if (!file.exists())
        return true;
    if (!file.remove()) {
        // Only a permission failure keeps its own code (number 70); any other remove failure is
        // reported as EIO, which maps to 75.
        const int code = file.error() == QFileDevice::PermissionsError ? EACCES : EIO;
        return report(false, errorFromErrno(code, path), QStringLiteral("DelFormIni"));
    }
    return true;
}
