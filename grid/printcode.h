#pragma once

#include <QFont>
#include <QList>
#include <QString>

// The header and footer code of a printed grid: plain text mixed with codes that begin with
// "/" (line break, alignment, page number, fonts and font slots). The tokenizer is shared by
// the printout and the header/footer editor, so both read a code the same way.
namespace PrintCode {

// "/fn"..."/fs5" for the five house slots (title, header left, page, header centre, date).
QString slotPrefix();
// The slot prefix, the title centred on line 1, an empty line 2 and line 3 with the left and
// the centre text.
QString defaultHeader(const QString &title, const QString &left, const QString &centre);
// The slot prefix, a line break, "Page:" with the page number on the left and the print date
// ("출력일:YYYY.MM.DD") centred.
QString houseFooterLine(const QDate &date);

// The text that stands for the page number in the editor's cells.
inline constexpr char16_t PageNumberToken[] = u"<Page Number>";

struct Token
{
    enum Kind
    {
        Text,       // text: printed as it stands
        LineBreak,  // "/n"
        Align,      // "/l" "/c" "/r": value 0 left, 1 centre, 2 right
        PageNumber, // "/p"
        FontName,   // "/fn"quoted name
        FontSize,   // "/fz"quoted whole number
        Bold,       // "/fb" value 0/1
        Italic,     // "/fi"
        Underline,  // "/fu"
        Strike,     // "/fk"
        StoreSlot,  // "/fs" digit
        RecallSlot, // "/f" digit 1-9
        ErrorFontName,
        ErrorFontSize,
    };
    Kind kind = Text;
    QString text;
    int value = 0;
};

// Splits a code into tokens. A run of text goes up to the next "/" or the end; "/" followed
// by something that is no code stays text. An unterminated font name or size ends the list
// with an error token.
QList<Token> tokenize(const QString &code);

// The font a code describes: name "" or size 0 mean the default font.
struct CodeFont
{
    QString name;
    int size = 0;
    bool bold = false, italic = false, underline = false, strike = false;
    bool operator==(const CodeFont &) const = default;
    QFont toFont(const QFont &fallback) const;
};

// Keeps the current font and the ten slots while tokens are read.
class FontState
{
public:
    // True when the token was a font token (and so has been applied).
    bool apply(const Token &t);
    const CodeFont &current() const { return m_current; }
    void reset() { *this = FontState(); }

private:
    CodeFont m_current;
    CodeFont m_slots[10];
};

// One laid-out header or footer: lines of three segments (left, centre, right), each a list
// of runs with their fonts.
struct Run
{
    QString text;
    QFont font;
    bool pageNumber = false;
};
struct Line
{
    QList<Run> segments[3];
};
// A trailing line break does not start an empty line.
QList<Line> layout(const QString &code, const QFont &defaultFont);

} // namespace PrintCode
