#include "xlsxexporter.h"

#include "atomicfile.h"
#include "fileerror.h"
#include "numbers.h"
#include "spreadmodel.h"
#include "xlsxreadback.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <xlsxwriter.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>

namespace {

constexpr int MaxSheetName = 31;
constexpr double MaxExcelColWidth = 255.0;

bool isNumberCell(int type)
{
    return type == FpSpread::CellTypeNumber || type == FpSpread::CellTypeFloat ||
           type == FpSpread::CellTypeInteger;
}

// Why the library failed, for the user. errno is what the system said at the failure, when the
// library failed on a file (the disk full, no right to write).
QString libraryError(lxw_error error, int systemError)
{
    switch (error) {
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
        return QStringLiteral("메모리가 부족합니다");
    case LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE:
        return QStringLiteral("한 시트에 쓸 수 있는 %1열, %2행을 넘는 칸입니다")
            .arg(Numbers::groupThousands(QString::number(LXW_COL_MAX)),
                 Numbers::groupThousands(QString::number(LXW_ROW_MAX)));
    case LXW_ERROR_CREATING_XLSX_FILE:
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_PARAMETER_ERROR:
    case LXW_ERROR_ZIP_BAD_ZIP_FILE:
    case LXW_ERROR_ZIP_INTERNAL_ERROR:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
        if (systemError != 0)
            return FileErrorText(systemError);
        return QStringLiteral("파일을 만들거나 쓰지 못했습니다 (%1)")
            .arg(QString::fromUtf8(lxw_strerror(error)));
    default:
        return QStringLiteral("파일 형식 라이브러리의 오류입니다 (%1)")
            .arg(QString::fromUtf8(lxw_strerror(error)));
    }
}

// The length of a text as libxlsxwriter counts it against a cell's limit: in characters of its
// UTF-8 form.
qsizetype libraryLength(const QByteArray &utf8)
{
    qsizetype n = 0;
    for (const char byte : utf8)
        n += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    return n;
}

bool isHex(QChar ch)
{
    const char16_t u = ch.unicode();
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'F') || (u >= 'a' && u <= 'f');
}

// Whether the character at i goes out as an _xHHHH_ escape: the sheet's XML cannot hold it.
// libxlsxwriter escapes the controls 0x01-0x1F itself (tab and line feed it keeps); NUL would
// end its C string, and U+FFFE, U+FFFF and a lone surrogate would make the file unreadable
// or come back as "?".
bool isEscaped(const QString &text, qsizetype i)
{
    const char16_t u = text[i].unicode();
    if (u < 0x20)
        return u != '\t' && u != '\n';
    if (u == 0xFFFE || u == 0xFFFF)
        return true;
    if (QChar::isHighSurrogate(u))
        return i + 1 >= text.size() || !text[i + 1].isLowSurrogate();
    if (QChar::isLowSurrogate(u))
        return i == 0 || !text[i - 1].isHighSurrogate();
    return false;
}

// The characters of isEscaped() that libxlsxwriter does not escape.
bool escapesOwnUnits(char16_t u)
{
    return u == 0 || QChar::isSurrogate(u) || u >= 0xFFFE;
}

void appendEscape(QString &out, char16_t u)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    out += QLatin1String("_x");
    for (int shift = 12; shift >= 0; shift -= 4)
        out += QLatin1Char(digits[(u >> shift) & 0xF]);
    out += QLatin1Char('_');
}

// A string cell's text as the sheet holds it. A reader turns every "_xHHHH_" back into the
// character HHHH, so an underscore that starts one in the text is written as "_x005F_"; the
// character after "_xHHHH" counts as an underscore when it goes out as an escape itself.
QByteArray cellString(const QString &text)
{
    bool plain = true;
    for (const QChar ch : text) {
        if (ch == QLatin1Char('_') || escapesOwnUnits(ch.unicode())) {
            plain = false;
            break;
        }
    }
    if (plain)
        return text.toUtf8();

    const qsizetype n = text.size();
    const auto startsWithUnderscore = [&](qsizetype i) {
        return text[i] == QLatin1Char('_') || isEscaped(text, i);
    };
    QString out;
    out.reserve(n + 16);
    for (qsizetype i = 0; i < n; ++i) {
        const QChar ch = text[i];
        if (ch == QLatin1Char('_') && i + 6 < n && text[i + 1] == QLatin1Char('x') && isHex(text[i + 2]) &&
            isHex(text[i + 3]) && isHex(text[i + 4]) && isHex(text[i + 5]) && startsWithUnderscore(i + 6)) {
            out += QLatin1String("_x005F_");
        } else if (escapesOwnUnits(ch.unicode()) && isEscaped(text, i)) {
            appendEscape(out, ch.unicode());
        } else {
            out += ch;
        }
    }
    return out.toUtf8();
}

// A row of the sheet as the grid names it: the caption rows the export put on top are not
// counted.
QString gridRow(int row, int captionRows)
{
    if (row <= captionRows)
        return QStringLiteral("제목 %1행").arg(row);
    return QStringLiteral("%1행").arg(row - captionRows);
}

// One format per combination of bold and alignment, made on first use.
class Formats
{
public:
    explicit Formats(lxw_workbook *book) : m_book(book) {}

    lxw_format *get(bool bold, Qt::Alignment align)
    {
        const int h = align & Qt::AlignRight ? 1 : align & Qt::AlignHCenter ? 2 : 0;
        const int v = align & Qt::AlignTop ? 0 : align & Qt::AlignBottom ? 1 : 2;
        lxw_format *&slot = m_formats[size_t((bold ? 9 : 0) + h * 3 + v)];
        if (!slot) {
            slot = workbook_add_format(m_book);
            if (!slot)
                return nullptr;
            if (bold)
                format_set_bold(slot);
            static constexpr uint8_t hAlign[] = {LXW_ALIGN_LEFT, LXW_ALIGN_RIGHT, LXW_ALIGN_CENTER};
            static constexpr uint8_t vAlign[] = {LXW_ALIGN_VERTICAL_TOP, LXW_ALIGN_VERTICAL_BOTTOM,
                                                 LXW_ALIGN_VERTICAL_CENTER};
            format_set_align(slot, hAlign[h]);
            format_set_align(slot, vAlign[v]);
        }
        return slot;
    }

private:
    lxw_workbook *m_book;
    std::array<lxw_format *, 18> m_formats{};
};

struct SheetResult
{
    bool ok = false;
    QString text; // what was written, or why not
    XlsxReadBack::Sheet written{"xl/worksheets/sheet1.xml", 0, 0};
};

// Why a grid does not fit one sheet ("" when it does), in the grid's own numbers.
QString boundsProblem(int cols, int rows, int captionRows)
{
    const auto grouped = [](qint64 n) { return Numbers::groupThousands(QString::number(n)); };
    if (cols > LXW_COL_MAX)
        return QStringLiteral("그리드의 열이 %1개로, 한 시트에 쓸 수 있는 %2열을 넘습니다.")
            .arg(grouped(cols), grouped(LXW_COL_MAX));
    if (rows > LXW_ROW_MAX)
        return QStringLiteral("내보낼 행이 %1개%2로, 한 시트에 쓸 수 있는 %3행을 넘습니다.")
            .arg(grouped(rows),
                 captionRows > 0 ? QStringLiteral("(제목 %1행 포함)").arg(captionRows) : QString(),
                 grouped(LXW_ROW_MAX));
    return QString();
}

// Writes the grid into one sheet of the workbook; the workbook is not closed here.
SheetResult writeSheet(lxw_workbook *book, const FpSpread *grid, const QString &sheet)
{
    const QByteArray sheetName = sheet.toUtf8();
    errno = 0;
    lxw_worksheet *ws = workbook_add_worksheet(book, sheetName.constData());
    if (!ws)
        return {false, QStringLiteral("시트를 만들 수 없습니다: \"%1\"").arg(sheet) +
                           (errno ? QStringLiteral(" (%1)").arg(FileErrorText(errno)) : QString())};

    const SpreadModel *model = grid->spreadModel();
    const int cols = model->maxCols();
    const int rows = model->dataRowCnt();
    const int captionRows = std::max(0, grid->property(XlsxExporter::CaptionRowsProperty).toInt());
    const QString outOfBounds = boundsProblem(cols, rows, captionRows);
    if (!outOfBounds.isEmpty())
        return {false, outOfBounds};
    qint64 rowsOut = 0, cellsOut = 0;
    for (int c = 1; c <= cols; ++c) {
        lxw_row_col_options options{};
        options.hidden = model->colHidden(c) ? 1 : 0;
        const double width = std::clamp(model->colWidth(c), 0.0, MaxExcelColWidth);
        const lxw_error e =
            worksheet_set_column_opt(ws, lxw_col_t(c - 1), lxw_col_t(c - 1), width, nullptr, &options);
        if (e != LXW_NO_ERROR)
            return {false, QStringLiteral("%1열의 너비를 쓸 수 없습니다: %2").arg(c).arg(libraryError(e, 0))};
    }

    Formats formats(book);
    for (int r = 1; r <= rows; ++r) {
        const lxw_row_t row = lxw_row_t(r - 1);
        const bool rowHidden = model->rowHidden(r);
        const qint64 cellsBefore = cellsOut;
        if (rowHidden) {
            lxw_row_col_options hidden{};
            hidden.hidden = 1;
            const lxw_error e = worksheet_set_row_opt(ws, row, LXW_DEF_ROW_HEIGHT, nullptr, &hidden);
            if (e != LXW_NO_ERROR)
                return {false, QStringLiteral("%1을 숨길 수 없습니다: %2")
                                   .arg(gridRow(r, captionRows), libraryError(e, 0))};
        }
        for (int c = 1; c <= cols; ++c) {
            const QString text = model->text(c, r);
            if (text.isEmpty())
                continue;
            const bool bold = model->attrOrDefault(SpreadModel::AttrFontBold, c, r).toBool();
            lxw_format *format = formats.get(bold, model->cellAlignment(c, r));
            const lxw_col_t col = lxw_col_t(c - 1);
            lxw_error e;
            double number = 0;
            if (isNumberCell(model->cellType(c, r)) && XlsxExporter::plainNumber(text, &number)) {
                e = worksheet_write_number(ws, row, col, number, format);
            } else {
                if (text.size() > XlsxExporter::MaxCellText)
                    return {false, QStringLiteral("%1열 %2의 글자가 %3자로, 한 칸에 쓸 수 있는 "
                                                  "32,767자를 넘습니다.")
                                       .arg(c)
                                       .arg(gridRow(r, captionRows))
                                       .arg(text.size())};
                // The file spells some characters as _xHHHH_ (7 for 1), and the library counts
                // those spellings against the limit too.
                const QByteArray stored = cellString(text);
                // A character takes at least one byte: only a long text needs counting.
                const qsizetype storedLength =
                    stored.size() > XlsxExporter::MaxCellText ? libraryLength(stored) : stored.size();
                if (storedLength > XlsxExporter::MaxCellText)
                    return {false, QStringLiteral("%1열 %2의 글자는 %3자이지만, NUL 같은 특수 문자와 "
                                                  "_x0000_ 꼴의 글자를 파일에 맞게 바꿔 적으면 %4자가 되어 "
                                                  "한 칸에 쓸 수 있는 32,767자를 넘습니다.")
                                       .arg(c)
                                       .arg(gridRow(r, captionRows))
                                       .arg(text.size())
                                       .arg(storedLength)};
                e = worksheet_write_string(ws, row, col, stored.constData(), format);
            }
            if (e != LXW_NO_ERROR)
                return {false, QStringLiteral("%1열 %2을 쓸 수 없습니다: %3")
                                   .arg(c)
                                   .arg(gridRow(r, captionRows), libraryError(e, 0))};
            ++cellsOut;
        }
        if (rowHidden || cellsOut > cellsBefore)
            ++rowsOut;
    }
    // The rows went to the library's temporary file as they were written, and the library does
    // not look at what became of those writes: a full disk there would cut the sheet short
    // without a word.
    if (FILE *rowsFile = ws->optimize_tmpfile) {
        errno = 0;
        if (std::fflush(rowsFile) != 0 || std::ferror(rowsFile))
            return {false,
                    QStringLiteral("파일을 쓸 수 없습니다: %1").arg(FileErrorText(errno ? errno : EIO))};
    }
    SheetResult done{true,
                     QStringLiteral("시트 \"%1\"에 %2행 %3열을 썼습니다.").arg(sheet).arg(rows).arg(cols)};
    done.written.rows = rowsOut;
    done.written.cells = cellsOut;
    return done;
}

// The folder libxlsxwriter keeps its parts in until the close: the first folder of its own
// list that is one. Given to it by name, so that a message can name it.
QString libraryTempFolder()
{
    const QString fromEnvironment = QFile::decodeName(qgetenv("TMPDIR"));
    for (const QString &folder : {fromEnvironment, QStringLiteral(P_tmpdir), QStringLiteral(".")})
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return folder;
    return QStringLiteral(".");
}

// Why the written file is not the whole sheet ("" when it is).
QString readBackProblem(const QString &temp, const XlsxReadBack::Sheet &written, const QString &tempFolder,
                        int systemError)
{
    const XlsxReadBack::Result back = XlsxReadBack::check(temp, written);
    switch (back.fault) {
    case XlsxReadBack::Fault::None:
        return QString();
    case XlsxReadBack::Fault::Cut: {
        // A part came out short in the temporary folder: a write there failed, and the
        // library keeps no errno of it past its next temporary file.
        const bool writeError = IsDiskFullError(systemError) || systemError == EIO;
        return QStringLiteral("파일을 쓸 수 없습니다: %1\n임시 폴더 %2에 옮겨 적던 내용이 잘려 %3.")
            .arg(FileErrorText(writeError ? systemError : ENOSPC), QDir::toNativeSeparators(tempFolder),
                 back.what);
    }
    case XlsxReadBack::Fault::Damaged:
        return QStringLiteral("파일을 쓸 수 없습니다: 다시 읽어 보니 %1이(가) 손상되었습니다.")
            .arg(back.what);
    case XlsxReadBack::Fault::Unreadable:
        return QStringLiteral("파일을 쓸 수 없습니다: 다시 읽어 확인할 수 없습니다 (%1%2)")
            .arg(back.what,
                 back.systemError ? QStringLiteral(": ") + FileErrorText(back.systemError) : QString());
    }
    return QString();
}

void writeLog(const QString &logFile, const QString &text)
{
    // The log only explains the export; the export's answer does not depend on it.
    if (!logFile.isEmpty())
        AtomicFile::write(logFile, (text + QLatin1Char('\n')).toUtf8());
}

} // namespace

QString XlsxExporter::sheetNameProblem(const QString &name)
{
    if (name.isEmpty())
        return QStringLiteral("시트 이름이 비어 있습니다.");
    if (name.size() > MaxSheetName)
        return QStringLiteral("시트 이름 \"%1\"이(가) 31자를 넘습니다.").arg(name);
    static const QString forbidden = QStringLiteral("[]:*?/\\");
    for (const QChar ch : name)
        if (forbidden.contains(ch))
            return QStringLiteral("시트 이름 \"%1\"에 쓸 수 없는 글자 %2이(가) 있습니다.").arg(name, ch);
    if (name.startsWith(QLatin1Char('\'')) || name.endsWith(QLatin1Char('\'')))
        return QStringLiteral("시트 이름 \"%1\"이(가) 작은따옴표로 시작하거나 끝납니다.").arg(name);
    return QString();
}

bool XlsxExporter::plainNumber(const QString &text, double *value)
{
    const qsizetype start = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    const QString whole = text.mid(start, (point < 0 ? text.size() : point) - start);
    const QString fraction = point < 0 ? QString() : text.mid(point + 1);
    if (!Numbers::isAllDigits(whole) || (point >= 0 && !Numbers::isAllDigits(fraction)))
        return false;
    // Leading zeros and the fraction's trailing zeros carry no precision.
    qsizetype lead = 0;
    while (lead < whole.size() && whole[lead] == QLatin1Char('0'))
        ++lead;
    qsizetype fractionDigits = fraction.size();
    while (fractionDigits > 0 && fraction[fractionDigits - 1] == QLatin1Char('0'))
        --fractionDigits;
    if (whole.size() - lead + fractionDigits > 15)
        return false;
    bool ok = false;
    *value = text.toDouble(&ok);
    return ok;
}

bool XlsxExporter::exportToExcel(FpSpread *grid, const QString &file, const QString &sheet,
                                 const QString &logFile)
{
    m_lastError = !grid || file.isEmpty() ? QStringLiteral("내보낼 그리드나 파일 이름이 없습니다.")
                                          : sheetNameProblem(sheet);
    if (!m_lastError.isEmpty()) {
        writeLog(logFile, m_lastError);
        return false;
    }

    SheetResult result;
    int error = 0;
    const bool written = AtomicFile::writeThrough(
        file,
        [&](const QString &temp) {
            const QByteArray tempName = QFile::encodeName(temp);
            const QString tempFolder = libraryTempFolder();
            QByteArray tempFolderName = QFile::encodeName(tempFolder);
            lxw_workbook_options options{};
            options.constant_memory = 1; // rows go out as they are written
            options.tmpdir = tempFolderName.data();
            lxw_workbook *book = workbook_new_opt(tempName.constData(), &options);
            if (!book) {
                result = {false, QStringLiteral("통합 문서를 만들 수 없습니다 (메모리 부족).")};
                return false;
            }
            result = writeSheet(book, grid, sheet);
            // The file is written at the close; errno then says what the system refused.
            errno = 0;
            const lxw_error closed = workbook_close(book);
            const int systemError = errno;
            if (result.ok && closed != LXW_NO_ERROR)
                result = {false,
                          QStringLiteral("파일을 쓸 수 없습니다: %1").arg(libraryError(closed, systemError))};
            if (result.ok) {
                const QString problem = readBackProblem(temp, result.written, tempFolder, systemError);
                if (!problem.isEmpty())
                    result = {false, problem};
            }
            return result.ok;
        },
        &error);
    // A name that could not be reserved, or a rename that failed after a good write.
    if (!written && (result.ok || result.text.isEmpty()))
        result = {false, QStringLiteral("파일을 쓸 수 없습니다: %1 (%2)").arg(file, FileErrorText(error))};
    m_lastError = written ? QString() : result.text;
    writeLog(logFile, result.ok ? QStringLiteral("%1\n%2").arg(file, result.text) : result.text);
    return written;
}

bool XlsxExporter::exportExcelBook(FpSpread *grid, const QString &file, const QString &logFile)
{
    return exportToExcel(grid, file, QStringLiteral("Sheet1"), logFile);
}
