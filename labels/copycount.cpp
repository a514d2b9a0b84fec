/*
 * Reads and words copy counts. parse accepts trimmed digit strings of at most five digits, with
 * comma groups of exactly three after the first.
 */
#include "copycount.h"

#include <QLocale>

namespace CopyCount {

bool parse(const QString &text, int *count)
{
    QString t = text.trimmed();
    // "1,000" as the batch box shows it; the groups must be whole.
    if (t.contains(QLatin1Char(','))) {
        const QStringList groups = t.split(QLatin1Char(','));
        // "1,000" passes; "12,34" and "1,0000" fail because a later group is not three long.
        for (int i = 1; i < groups.size(); ++i) {
            if (groups[i].size() != 3)
                return false;
        }
        if (groups.first().isEmpty())
            return false;
        t.remove(QLatin1Char(','));
    }
    // At most five digits after the commas are removed, so the largest count is 99999.
    if (t.isEmpty() || t.size() > 5)
        return false;
    int n = 0;
    for (const QChar c : t) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        n = n * 10 + (c.unicode() - '0');
    }
    *count = n;
    return true;
}

QString refusal(const QString &text)
{
    return QStringLiteral("매수 '%1'은(는) 쓸 수 없습니다.\r\n매수는 0부터 %2까지의 정수로 입력하세요.")
        .arg(text, QLocale(QLocale::Korean).toString(Maximum));
}

QString largeRunQuestion(qint64 total)
{
    return QStringLiteral("인쇄할 라벨이 모두 %1장입니다.\r\n그래도 인쇄하겠습니까?")
        .arg(QLocale(QLocale::Korean).toString(total));
}

} // namespace CopyCount
