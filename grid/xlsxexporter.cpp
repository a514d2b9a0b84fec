#include "xlsxexporter.h"

#include "atomicfile.h"
#include "numbers.h"
#include "spreadmodel.h"

#include <QFile>

#include <xlsxwriter.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace {

constexpr int MaxSheetName = 31;
constexpr double MaxExcelColWidth = 255.0;

bool isNumberCell(int type)
{
    return type == FpSpread::CellTypeNumber || type == FpSpread::CellTypeFloat ||
           type == FpSpread::CellTypeInteger;
}

QString libraryError(lxw_error error)
{
    return QString::fromUtf8(lxw_strerror(error));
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
};

// Writes the grid into one sheet of the workbook; the workbook is not closed here.
SheetResult writeSheet(lxw_workbook *book, const FpSpread *grid, const QString &sheet)
{
    const QByteArray sheetName = sheet.toUtf8();
    lxw_worksheet *ws = workbook_add_worksheet(book, sheetName.constData());
    if (!ws)
        return {false, QStringLiteral("시트를 만들 수 없습니다: \"%1\"").arg(sheet)};

    const SpreadModel *model = grid->spreadModel();
    const int cols = model->maxCols();
    const int rows = model->dataRowCnt();
    for (int c = 1; c <= cols; ++c) {
        lxw_row_col_options options{};
        options.hidden = model->colHidden(c) ? 1 : 0;
        const double width = std::clamp(model->colWidth(c), 0.0, MaxExcelColWidth);
        const lxw_error e =
            worksheet_set_column_opt(ws, lxw_col_t(c - 1), lxw_col_t(c - 1), width, nullptr, &options);
        if (e != LXW_NO_ERROR)
            return {false, QStringLiteral("%1열의 너비를 쓸 수 없습니다: %2").arg(c).arg(libraryError(e))};
    }

    Formats formats(book);
    for (int r = 1; r <= rows; ++r) {
        const lxw_row_t row = lxw_row_t(r - 1);
        if (model->rowHidden(r)) {
            lxw_row_col_options hidden{};
            hidden.hidden = 1;
            const lxw_error e = worksheet_set_row_opt(ws, row, LXW_DEF_ROW_HEIGHT, nullptr, &hidden);
            if (e != LXW_NO_ERROR)
                return {false, QStringLiteral("%1행을 숨길 수 없습니다: %2").arg(r).arg(libraryError(e))};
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
                    return {false, QStringLiteral("%1열 %2행의 글자가 %3자로, 한 칸에 쓸 수 있는 "
                                                  "32,767자를 넘습니다.")
                                       .arg(c)
                                       .arg(r)
                                       .arg(text.size())};
                e = worksheet_write_string(ws, row, col, text.toUtf8().constData(), format);
            }
            if (e != LXW_NO_ERROR)
                return {false,
                        QStringLiteral("%1열 %2행을 쓸 수 없습니다: %3").arg(c).arg(r).arg(libraryError(e))};
        }
    }
    return {true, QStringLiteral("시트 \"%1\"에 %2행 %3열을 썼습니다.").arg(sheet).arg(rows).arg(cols)};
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
    if (!grid || file.isEmpty()) {
        writeLog(logFile, QStringLiteral("내보낼 그리드나 파일 이름이 없습니다."));
        return false;
    }
    const QString nameProblem = sheetNameProblem(sheet);
    if (!nameProblem.isEmpty()) {
        writeLog(logFile, nameProblem);
        return false;
    }

    SheetResult result;
    int error = 0;
    const bool written = AtomicFile::writeThrough(
        file,
        [&](const QString &temp) {
            const QByteArray tempName = QFile::encodeName(temp);
            lxw_workbook_options options{};
            options.constant_memory = 1; // rows go out as they are written
            lxw_workbook *book = workbook_new_opt(tempName.constData(), &options);
            if (!book) {
                result = {false, QStringLiteral("통합 문서를 만들 수 없습니다 (메모리 부족).")};
                return false;
            }
            result = writeSheet(book, grid, sheet);
            const lxw_error closed = workbook_close(book);
            if (result.ok && closed != LXW_NO_ERROR)
                result = {false, QStringLiteral("파일을 쓸 수 없습니다: %1").arg(libraryError(closed))};
            return result.ok;
        },
        &error);
    // A name that could not be reserved, or a rename that failed after a good write.
    if (!written && (result.ok || result.text.isEmpty()))
        result = {false, QStringLiteral("파일을 쓸 수 없습니다: %1 (%2)")
                             .arg(file, QString::fromLocal8Bit(std::strerror(error)))};
    writeLog(logFile, result.ok ? QStringLiteral("%1\n%2").arg(file, result.text) : result.text);
    return written;
}

bool XlsxExporter::exportExcelBook(FpSpread *grid, const QString &file, const QString &logFile)
{
    return exportToExcel(grid, file, QStringLiteral("Sheet1"), logFile);
}
