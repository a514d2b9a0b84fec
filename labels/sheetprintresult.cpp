/*
 * Turns a sheet run's result into the text shown to the user. message picks a heading from the
 * status. For Printed and NothingPrinted it adds productReport, which gives one line per kind of
 * product problem. listProducts writes each line's names: one entry per sheet row, control
 * characters masked, and at most kNamesShown names, followed by a count of the rest.
 */
#include "sheetprintresult.h"

#include <QLocale>
#include <QSet>
#include <QStringList>

namespace {

// With 13 distinct rows, the first 10 names are joined and the remaining 3 are given as a count.
constexpr int kNamesShown = 10;

// A TAB or line break from a product's texts must not lay out the message: each control
// character shows as "?".
QString shown(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char('?');
    }
    return out;
}

QString listProducts(const QList<SheetProduct> &products, bool withBarcode)
{
    QStringList names;
    QSet<int> rows;
    for (const SheetProduct &p : products) {
        // The same row may appear more than once in a list. Only its first entry is named, and the
        // overflow count is taken from distinct rows.
        if (rows.contains(p.row))
            continue;
        rows.insert(p.row);
        // A name that is blank after trimming is replaced by a text that carries the row number,
        // so the user can still find the product.
        QString name =
            p.name.trimmed().isEmpty() ? QStringLiteral("%1번째 상품").arg(p.row) : shown(p.name.trimmed());
        // The barcode is added only for the two lists whose problem lies in the number's
        // characters or its bars.
        if (withBarcode)
            name += QStringLiteral(" [") + shown(p.barcode) + QLatin1Char(']');
        names.append(name);
    }
    QString out = names.mid(0, kNamesShown).join(QStringLiteral(", "));
    if (names.size() > kNamesShown)
        out += QStringLiteral(" 외 %1개").arg(names.size() - kNamesShown);
    return out;
}

} // namespace

QString SheetPrintResult::productReport() const
{
    QStringList lines;
    if (!noBarcode.isEmpty())
        lines << QStringLiteral("바코드 번호가 없어 인쇄하지 않은 상품: ") + listProducts(noBarcode, false);
    if (!notEncodable.isEmpty())
        lines << QStringLiteral("바코드 번호에 바코드로 만들 수 없는 문자가 있어 바코드 없이 인쇄한 상품: ") +
                     listProducts(notEncodable, true);
    if (!possiblyUnreadable.isEmpty())
        lines << QStringLiteral("라벨 폭이 좁아 바코드가 읽히지 않을 수 있는 상품: ") +
                     listProducts(possiblyUnreadable, false);
    if (!narrowBars.isEmpty())
        lines << QStringLiteral("바코드 막대가 0.127mm보다 가늘어 일반 스캐너로 읽히지 않을 수 있는 상품: ") +
                     listProducts(narrowBars, true);
    // CR LF between lines; the result is empty when all four lists are empty.
    return lines.join(QStringLiteral("\r\n"));
}

QString SheetPrintResult::message() const
{
    QString head;
    switch (status) {
    case Status::Printed:
        break;
    case Status::NothingPrinted:
        head = QStringLiteral("인쇄할 라벨이 없습니다.");
        break;
    case Status::Refused:
        head = error;
        break;
    case Status::PrinterFailed:
        head = QStringLiteral("라벨을 인쇄하지 못했습니다.") +
               (error.isEmpty() ? QString() : QStringLiteral("\r\n") + error);
        break;
    case Status::Cancelled:
        head = QStringLiteral("라벨 인쇄가 취소되었습니다.");
        // A cancel before any page went out gets no count line.
        if (pages > 0) {
            const QLocale korean(QLocale::Korean);
            // Pages, and the labels on them, so that neither is taken for the other.
            head += QStringLiteral("\r\n전체 %1페이지 중 %2페이지(라벨 %3장)를 프린터로 보냈습니다.")
                        .arg(korean.toString(pageCount), korean.toString(pages), korean.toString(labels));
        }
        break;
    }
    // A refused or failed run printed nothing, so its product lines would only mislead.
    if (status == Status::Refused || status == Status::PrinterFailed || status == Status::Cancelled)
        return head;
    const QString report = productReport();
    // Printed leaves the heading empty, so the message is the report alone, or "" when there is
    // nothing to report.
    if (head.isEmpty())
        return report;
    // NothingPrinted with problems gives the heading, a blank line, then the report.
    return report.isEmpty() ? head : head + QStringLiteral("\r\n\r\n") + report;
}
