/*
 * Registers substitute families that Qt tries when a named font is missing, and swaps every
 * backslash for U+20A9 in display text. For MS Sans Serif the two substitutes are tried in list
 * order.
 */
#include "fonts.h"

#include <QFont>
#include <QStringList>

namespace Fonts {

void installSubstitutions()
{
    QFont::insertSubstitution(QStringLiteral("굴림"), QStringLiteral("NanumGothic"));
    QFont::insertSubstitution(QStringLiteral("굴림체"), QStringLiteral("NanumGothicCoding"));
    QFont::insertSubstitution(QStringLiteral("돋움"), QStringLiteral("NanumGothic"));
    QFont::insertSubstitution(QStringLiteral("돋움체"), QStringLiteral("NanumGothicCoding"));
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               QStringList{QStringLiteral("DejaVu Sans"), QStringLiteral("NanumGothic")});
}

QString wonSignForDisplay(const QString &text)
{
    QString out = text;
    out.replace(QLatin1Char('\\'), QChar(0x20A9));
    return out;
}

} // namespace Fonts
