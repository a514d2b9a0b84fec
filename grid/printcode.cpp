/*
 * Turns header and footer code strings into laid-out bands. textCode escapes a plain cell text
 * into code. Reader splits a code into text and code tokens, and codeAt decides at each "/"
 * whether a whole code starts there. FontState applies the font tokens and the slot stores and
 * recalls. layout drives Reader and FontState and measures runs through the caller's Metrics. It
 * builds lines of three aligned segments and stops early once the band is full. slotPrefix,
 * defaultHeader and houseFooterLine build the house codes that ApplyPrintSettings puts on the
 * grid.
 */
#include "printcode.h"

#include "numbers.h"

#include <QDate>
#include <QFontDatabase>
#include <QGuiApplication>

#include <algorithm>
#include <cmath>

namespace PrintCode {

namespace {

// Size and weight of each house slot, in the order slotPrefix stores them as slots 1 to 5.
struct HouseSlot
{
    int size;
    bool bold;
};
constexpr HouseSlot kHouseSlots[] = {{16, true}, {10, true}, {10, false}, {10, true}, {9, false}};

// How far a quoted font name or size may run before the code counts as broken.
constexpr qsizetype kMaxQuoted = 100;
// A long text is measured this many characters at a time, so that only what fits is measured.
constexpr qsizetype kMeasureChunk = 256;

bool isAsciiDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// The letters that make a code of "/" and themselves, or begin one.
bool isCodeLetter(QChar c)
{
    const char16_t u = c.unicode();
    return u == u'n' || u == u'l' || u == u'c' || u == u'r' || u == u'p' || u == u'f';
}

int boundedSize(double v)
{
    // The negated test also catches NaN, so zero, negative and NaN sizes all give 0, the default
    // size. Anything at or above the largest listed size reads as that size; with 72 as the
    // largest, "100" gives 72.
    if (!(v > 0))
        return 0;
    return v >= maxFontSize() ? maxFontSize() : Numbers::roundToInt(v);
}

// A quoted size read as Val reads it; plain digits, the usual case, without a copy.
int sizeValue(QStringView text)
{
    // Up to six plain digits cannot overflow int and need no string copy. Longer or non-digit text
    // goes through Numbers::val instead.
    if (!text.isEmpty() && text.size() <= 6) {
        int v = 0;
        bool digits = true;
        for (QChar c : text) {
            if (!isAsciiDigit(c)) {
                digits = false;
                break;
            }
            v = v * 10 + (c.unicode() - u'0');
        }
        if (digits)
            return boundedSize(v);
    }
    return boundedSize(Numbers::val(text.toString()));
}

} // namespace

QString slotPrefix()
{
    QString s;
    // Before each store, every slot sets name, size, bold and underline, so a later recall does
    // not inherit those from the slot before it.
    for (int i = 0; i < 5; ++i)
        s += QStringLiteral("/fn\"굴림체\"/fz\"%1\"/fb%2/fu0/fs%3")
                 .arg(kHouseSlots[i].size)
                 .arg(kHouseSlots[i].bold ? 1 : 0)
                 .arg(i + 1);
    return s;
}

QString defaultHeader(const QString &title, const QString &left, const QString &centre)
{
    // The title uses slot 1, the left text slot 2 and the centre text slot 4. The "/n/n" after the
    // title leaves one empty line between them.
    return slotPrefix() + QStringLiteral("/f1/c") + title + QStringLiteral("/n/n/f2/l") + left +
           QStringLiteral("/f4/c") + centre + QStringLiteral("/n");
}

QString houseFooterLine(const QDate &date)
{
    return slotPrefix() + QStringLiteral("/n/f3/lPage:/p/f5/c출력일:") +
           date.toString(QStringLiteral("yyyy.MM.dd"));
}

int maxFontSize()
{
    // The font dialog lists the standard sizes for the scalable fonts the program uses.
    static int largest = 0;
    // The answer is cached only after a successful query. Without a QGuiApplication the function
    // answers 72 without caching, so a later call made with an application still queries the font
    // database.
    if (largest == 0 && qGuiApp) {
        const QList<int> sizes = QFontDatabase::standardSizes();
        largest = sizes.isEmpty() ? 72 : sizes.last();
    }
    return largest > 0 ? largest : 72;
}

QString textCode(const QString &text)
{
    const QStringView token(PageNumberToken);
    QString out;
    out.reserve(text.size() + 8);
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        // Checking the first character first avoids a startsWith call at most positions. The token
        // is replaced by "/p", and i skips to its last character.
        if (text[i] == token[0] && QStringView(text).sliced(i).startsWith(token)) {
            out += QStringLiteral("/p");
            i += token.size() - 1;
            continue;
        }
        out += text[i];
        // Example: "x/n" becomes "x//f0n". The reader takes the first "/" of "//" as text and
        // reads "/f0" as a code that changes nothing, so the result is the text "x/" followed by
        // "n". It is never a line break.
        if (text[i] == u'/' && i + 1 < n && isCodeLetter(text[i + 1]))
            out += QStringLiteral("/f0");
    }
    return out;
}

// ---- Reader ------------------------------------------------------------------------------

qsizetype Reader::codeAt(qsizetype p, Token *t, bool *effective)
{
    *effective = true;
    // A negative return is the number of characters to keep as text. -1 keeps only the "/", so a
    // second "/" can still start a code. -2 keeps the "/" and its letter, -3 keeps "/f" plus the
    // kind letter, and -4 keeps "/fn" or "/fz" with its opening quote.
    const qsizetype n = m_code.size();
    if (p + 1 >= n)
        return -1; // a lone "/" at the end
    const QChar c = m_code[p + 1];
    switch (c.unicode()) {
    case u'n':
        *t = {Token::LineBreak, {}, 0};
        return 2;
    case u'l':
    case u'c':
    case u'r':
        *t = {Token::Align, {}, c == u'l' ? 0 : (c == u'c' ? 1 : 2)};
        return 2;
    case u'p':
        *t = {Token::PageNumber, {}, 0};
        return 2;
    case u'f':
        break;
    default:
        // "//" keeps the first "/" and reads on from the second; any other pair is text.
        return c == u'/' ? -1 : -2;
    }
    if (p + 2 >= n)
        return -2; // "/f" at the end
    const QChar k = m_code[p + 2];
    switch (k.unicode()) {
    case u'n':
    case u'z': {
        const qsizetype open = p + 3;
        if (open >= n || m_code[open] != u'"')
            return -3;
        const qsizetype close = m_code.indexOf(u'"', open + 1);
        if (close < 0)
            return -4; // a quote never closed: the code is text
        // The limit counts the characters from the opening quote up to the closing one. The error
        // token still consumes the whole quoted value, and next() stops reading after it.
        if (close - open > kMaxQuoted) {
            *t = {k == u'n' ? Token::ErrorFontName : Token::ErrorFontSize, {}, 0};
            return close + 1 - p;
        }
        const QStringView value = m_code.sliced(open + 1, close - open - 1);
        if (k == u'n') {
            *t = {Token::FontName, value, 0};
        } else {
            *t = {Token::FontSize, {}, sizeValue(value)};
        }
        return close + 1 - p;
    }
    case u'b':
    case u'i':
    case u'u':
    case u'k': {
        if (p + 3 >= n)
            return -3;
        // Any character after the kind letter other than "0" turns the attribute on, so "/fbx"
        // sets bold.
        const Token::Kind kind = k == u'b'   ? Token::Bold
                                 : k == u'i' ? Token::Italic
                                 : k == u'u' ? Token::Underline
                                             : Token::Strike;
        *t = {kind, {}, m_code[p + 3] == u'0' ? 0 : 1};
        return 4;
    }
    case u's':
        if (p + 3 >= n || !isAsciiDigit(m_code[p + 3]))
            return -3;
        *t = {Token::StoreSlot, {}, m_code[p + 3].unicode() - u'0'};
        return 4;
    default:
        if (!isAsciiDigit(k))
            return -2;
        *effective = k != u'0'; // "/f0" changes nothing
        *t = {Token::RecallSlot, {}, k.unicode() - u'0'};
        return 3;
    }
}

bool Reader::next(Token *t)
{
    const qsizetype n = m_code.size();
    if (m_done)
        return false;
    // A code that ended a text run was stored on the previous call together with its length. It is
    // returned now without scanning again, and an error token ends the reading.
    if (m_pendingLength > 0) {
        *t = m_pending;
        m_pos += m_pendingLength;
        m_pendingLength = 0;
        m_done = t->kind == Token::ErrorFontName || t->kind == Token::ErrorFontSize;
        return true;
    }
    qsizetype start = m_pos, p = m_pos;
    while (p < n) {
        if (m_code[p] != u'/') {
            // A run with no "/" is skipped in a single indexOf step.
            const qsizetype slash = m_code.indexOf(u'/', p);
            p = slash < 0 ? n : slash;
            continue;
        }
        Token code;
        bool effective = true;
        const qsizetype length = codeAt(p, &code, &effective);
        if (length < 0) {
            // The characters stay part of the current text run, and scanning resumes just past
            // them.
            p -= length;
            continue;
        }
        // "ab/f0cd" yields "ab" and then "cd" as separate tokens. This split is what keeps
        // textCode's escaped "/" apart from the letter that follows it.
        if (!effective) { // a code that changes nothing ends the text before it
            if (p > start) {
                *t = {Token::Text, m_code.sliced(start, p - start), 0};
                m_pos = p + length;
                return true;
            }
            start = p = p + length;
            continue;
        }
        if (p > start) {
            *t = {Token::Text, m_code.sliced(start, p - start), 0};
            m_pending = code;
            m_pendingLength = length;
            m_pos = p;
            return true;
        }
        *t = code;
        m_pos = p + length;
        m_done = code.kind == Token::ErrorFontName || code.kind == Token::ErrorFontSize;
        return true;
    }
    // The remaining text is returned. On the next call p equals start, which equals n, so that
    // call ends the reading.
    m_pos = n;
    if (p > start) {
        *t = {Token::Text, m_code.sliced(start, p - start), 0};
        return true;
    }
    m_done = true;
    return false;
}

// ---- fonts -------------------------------------------------------------------------------

QFont CodeFont::toFont(const QFont &fallback) const
{
    // A name or size overrides the fallback only when set, but bold, italic, underline and strike
    // always replace the fallback's values.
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
        // Comparing the view first means a repeated name does not allocate a new string.
        if (m_current.name != t.text) // a run of the same name allocates once
            m_current.name = t.text.toString();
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
        // A slot that was never stored recalls a default CodeFont. Returning true marks every font
        // token as handled, so layout skips it.
        if (t.value >= 1 && t.value <= 9)
            m_current = m_slots[t.value];
        return true;
    default:
        // Non-font tokens return false and are handled by layout.
        return false;
    }
}

// ---- layout ------------------------------------------------------------------------------

Band layout(QStringView code, const QFont &defaultFont, Metrics &metrics, double maxWidth, double maxHeight)
{
    Band band;
    if (code.isEmpty())
        return band;
    const double emptyHeight = metrics.height(defaultFont);
    FontState fonts;
    CodeFont lastCode;
    // lastCode and lastFont cache the font in use, so a QFont is built and its height measured
    // only when the code's font changes.
    QFont lastFont = lastCode.toFont(defaultFont);
    double lastHeight = metrics.height(lastFont);

    band.lines.append(Line());
    double widths[3] = {0, 0, 0};
    double lineHeight = 0; // of the last line's runs; 0 while it has none
    int align = 0;
    // "A/n/nB" leaves pendingBreaks at 2 when B arrives. closeLines then closes A's line and adds
    // one empty line, and startLine opens B's line, giving three lines in all.
    qint64 pendingBreaks = 0; // a break starts a line only once something goes on it
    auto lastLineHeight = [&] { return lineHeight > 0 ? lineHeight : emptyHeight; };
    auto fits = [&](double extra) {
        if (band.height + extra <= maxHeight)
            return true;
        band.overflow = true;
        return false;
    };
    // The last line closes, and every break after it but the last makes an empty line.
    auto closeLines = [&] {
        const double closed = lastLineHeight();
        // band.height counts only closed lines. Every fit test adds the open line's height to it.
        const double empties = double(std::max<qint64>(0, pendingBreaks - 1)) * emptyHeight;
        if (!fits(closed + empties))
            return false;
        band.lines.last().height = closed;
        band.height += closed;
        for (; pendingBreaks > 1; --pendingBreaks) {
            Line empty;
            empty.height = emptyHeight;
            band.lines.append(empty);
            band.height += emptyHeight;
        }
        return true;
    };
    // Something goes on the line after the breaks read so far.
    auto startLine = [&] {
        if (!closeLines())
            return false;
        pendingBreaks = 0;
        band.lines.append(Line());
        std::fill(std::begin(widths), std::end(widths), 0.0);
        lineHeight = 0;
        align = 0;
        return true;
    };

    Reader reader(code);
    Token t;
    while (reader.next(&t)) {
        if (fonts.apply(t))
            continue;
        if (t.kind == Token::LineBreak) {
            ++pendingBreaks;
            // The lines these breaks make are sure already: stop once they cannot fit.
            if (!fits(lastLineHeight() + double(pendingBreaks - 1) * emptyHeight))
                return band;
            continue;
        }
        // Only error tokens reach this point; they are skipped, and the reader stops after them.
        if (t.kind != Token::Align && t.kind != Token::Text && t.kind != Token::PageNumber)
            continue;
        // An alignment after breaks also starts the new line, and every new line begins
        // left-aligned.
        if (pendingBreaks > 0 && !startLine())
            return band;
        if (t.kind == Token::Align) {
            align = t.value;
            continue;
        }
        // Font tokens still apply, but the runs of a segment that is already too wide are dropped.
        if (widths[align] > maxWidth)
            continue; // the segment already runs off the paper
        if (!(fonts.current() == lastCode)) {
            lastCode = fonts.current();
            lastFont = lastCode.toFont(defaultFont);
            lastHeight = metrics.height(lastFont);
        }
        QStringView text = t.text;
        if (t.kind == Token::PageNumber) {
            // The page number is not known during layout, so one "0" stands in for its width.
            widths[align] += metrics.width(lastFont, u"0");
        } else if (text.size() <= kMeasureChunk) {
            widths[align] += metrics.width(lastFont, text);
        } else {
            // Measuring stops at the first chunk that takes the segment past maxWidth. A
            // 1000-character text in a narrow band may measure only its first 256 characters and
            // keep just those.
            qsizetype kept = 0;
            while (kept < text.size() && widths[align] <= maxWidth) {
                qsizetype chunk = std::min(kMeasureChunk, text.size() - kept);
                if (kept + chunk < text.size() && text[kept + chunk - 1].isHighSurrogate())
                    ++chunk; // never between the halves of one character
                widths[align] += metrics.width(lastFont, text.sliced(kept, chunk));
                kept += chunk;
            }
            text = text.first(kept);
        }
        // The line's height grows to its tallest font. Reading stops once that growth would no
        // longer fit.
        if (lastHeight > lineHeight) {
            if (!fits(lastHeight))
                return band;
            lineHeight = lastHeight;
        }
        QList<Run> &runs = band.lines.last().segments[align];
        // Consecutive text in the same font merges into one run, while a page number always gets a
        // run of its own.
        if (t.kind == Token::Text && !runs.isEmpty() && !runs.last().pageNumber &&
            runs.last().font == lastFont)
            runs.last().text += text;
        else
            runs.append({text.toString(), lastFont, t.kind == Token::PageNumber});
    }
    // "A/n/n" ends with one empty line: the trailing break starts none.
    closeLines();
    return band;
}

} // namespace PrintCode
