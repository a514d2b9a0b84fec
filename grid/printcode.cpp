#include "printcode.h"

#include "numbers.h"

#include <QDate>

namespace PrintCode {

namespace {

struct HouseSlot
{
    int size;
    bool bold;
};
constexpr HouseSlot kHouseSlots[] = {{16, true}, {10, true}, {10, false}, {10, true}, {9, false}};

// How far a quoted font name or size may run before the code counts as broken.
constexpr int kMaxQuoted = 100;

} // namespace

QString slotPrefix()
{
    QString s;
    for (int i = 0; i < 5; ++i)
        s += QStringLiteral("/fn\"굴림체\"/fz\"%1\"/fb%2/fu0/fs%3")
                 .arg(kHouseSlots[i].size)
                 .arg(kHouseSlots[i].bold ? 1 : 0)
                 .arg(i + 1);
    return s;
}

QString defaultHeader(const QString &title, const QString &left, const QString &centre)
{
    return slotPrefix() + QStringLiteral("/f1/c") + title + QStringLiteral("/n/n/f2/l") + left +
           QStringLiteral("/f4/c") + centre + QStringLiteral("/n");
}

QString houseFooterLine(const QDate &date)
{
    return slotPrefix() + QStringLiteral("/n/f3/lPage:/p/f5/c출력일:") +
           date.toString(QStringLiteral("yyyy.MM.dd"));
}

QList<Token> tokenize(const QString &code)
{
    QList<Token> out;
    const int n = int(code.size());
    int p = 0;
    auto text = [&out](const QString &t) {
        if (!out.isEmpty() && out.last().kind == Token::Text)
            out.last().text += t;
        else
            out.append({Token::Text, t, 0});
    };
    while (p < n) {
        if (code[p] != u'/') {
            int next = int(code.indexOf(u'/', p));
            if (next < 0)
                next = n;
            text(code.mid(p, next - p));
            p = next;
            continue;
        }
        if (p + 1 >= n) { // a lone "/" at the end
            text(QStringLiteral("/"));
            break;
        }
        const QChar c = code[p + 1];
        if (c == u'n') {
            out.append({Token::LineBreak, {}, 0});
            p += 2;
        } else if (c == u'l' || c == u'c' || c == u'r') {
            out.append({Token::Align, {}, c == u'l' ? 0 : (c == u'c' ? 1 : 2)});
            p += 2;
        } else if (c == u'p') {
            out.append({Token::PageNumber, {}, 0});
            p += 2;
        } else if (c == u'f') {
            if (p + 2 >= n)
                break; // "/f" at the end: nothing to apply
            const QChar k = code[p + 2];
            if (k == u'n' || k == u'z') {
                // The character after the letter opens the quote; the value runs to the next one.
                const int open = p + 3;
                const int close = open + 1 < n ? int(code.indexOf(u'"', open + 1)) : -1;
                if (open >= n || close < 0 || close - open > kMaxQuoted) {
                    out.append({k == u'n' ? Token::ErrorFontName : Token::ErrorFontSize, {}, 0});
                    break;
                }
                const QString value = code.mid(open + 1, close - open - 1);
                if (k == u'n')
                    out.append({Token::FontName, value, 0});
                else
                    out.append({Token::FontSize, {}, Numbers::roundToInt(Numbers::val(value))});
                p = close + 1;
            } else if (k == u'b' || k == u'i' || k == u'u' || k == u'k') {
                if (p + 3 >= n) {
                    p = n;
                    break;
                }
                const Token::Kind kind = k == u'b'   ? Token::Bold
                                         : k == u'i' ? Token::Italic
                                         : k == u'u' ? Token::Underline
                                                     : Token::Strike;
                out.append({kind, {}, code[p + 3] == u'0' ? 0 : 1});
                p += 4;
            } else if (k == u's') {
                if (p + 3 < n && code[p + 3].isDigit() && code[p + 3].unicode() < 128)
                    out.append({Token::StoreSlot, {}, code[p + 3].unicode() - u'0'});
                p += 4; // "/fs" and what follows it; without a digit it does nothing
            } else {
                if (k.unicode() >= u'1' && k.unicode() <= u'9')
                    out.append({Token::RecallSlot, {}, k.unicode() - u'0'});
                p += 3;
            }
        } else if (c == u'/') {
            // "//": the first is text, the second may begin a code ("a//n" ends a line).
            text(QStringLiteral("/"));
            p += 1;
        } else {
            // Not a code: the "/" and the character stay text ("입/출고").
            text(code.mid(p, 2));
            p += 2;
        }
    }
    return out;
}

QFont CodeFont::toFont(const QFont &fallback) const
{
    QFont f = fallback;
    if (!name.isEmpty())
        f.setFamily(name);
    if (size > 0)
        f.setPointSizeF(size);
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    f.setStrikeOut(strike);
    return f;
}

bool FontState::apply(const Token &t)
{
    switch (t.kind) {
    case Token::FontName:
        m_current.name = t.text;
        return true;
    case Token::FontSize:
        m_current.size = t.value;
        return true;
    case Token::Bold:
        m_current.bold = t.value != 0;
        return true;
    case Token::Italic:
        m_current.italic = t.value != 0;
        return true;
    case Token::Underline:
        m_current.underline = t.value != 0;
        return true;
    case Token::Strike:
        m_current.strike = t.value != 0;
        return true;
    case Token::StoreSlot:
        m_slots[t.value] = m_current;
        return true;
    case Token::RecallSlot:
        m_current = m_slots[t.value];
        return true;
    default:
        return false;
    }
}

QList<Line> layout(const QString &code, const QFont &defaultFont)
{
    QList<Line> lines;
    if (code.isEmpty())
        return lines;
    FontState fonts;
    lines.append(Line());
    int align = 0;
    int pendingBreaks = 0; // a break starts a line only once something goes on it
    for (const Token &t : tokenize(code)) {
        if (fonts.apply(t))
            continue;
        if (t.kind == Token::LineBreak) {
            ++pendingBreaks;
            continue;
        }
        if (t.kind != Token::Align && t.kind != Token::Text && t.kind != Token::PageNumber)
            continue;
        for (; pendingBreaks > 0; --pendingBreaks) {
            lines.append(Line());
            align = 0;
        }
        if (t.kind == Token::Align)
            align = t.value;
        else
            lines.last().segments[align].append(
                {t.text, fonts.current().toFont(defaultFont), t.kind == Token::PageNumber});
    }
    // "A/n/n" ends with one empty line: every break but the last starts one.
    for (; pendingBreaks > 1; --pendingBreaks)
        lines.append(Line());
    return lines;
}

} // namespace PrintCode
