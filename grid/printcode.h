#pragma once

#include <QFont>
#include <QList>
#include <QString>
#include <QStringView>

#include <limits>

// The header and footer code of a printed grid: plain text mixed with codes that begin with
// "/" (line break, alignment, page number, fonts and font slots). One reader serves the
// printout and the header/footer editor, so both read a code the same way.
//
// Whatever is not a whole code is text, kept as written: "/" followed by a letter that starts
// no code ("입/출고", "www.shop.kr/faq"), "/fn" or "/fz" not followed by a quote or with a quote
// never closed, "/fs" without a digit. "//" keeps its first "/" as text and reads on from the
// second, so "a//n" is "a/" and a line break.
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

// The largest font size a code can set: the largest the font dialog lists. A larger size
// reads as this one.
int maxFontSize();

// A cell's text as code: the page-number token becomes "/p", and every "/" that would begin a
// code is written "//f0" ("//" keeps the "/" as text, "/f0" is the code that changes nothing),
// so the text reads back exactly as it stands.
QString textCode(const QString &text);

struct Token
{
    enum Kind
    {
        Text,       // text: printed as it stands
        LineBreak,  // "/n"
        Align,      // "/l" "/c" "/r": value 0 left, 1 centre, 2 right
        PageNumber, // "/p"
        FontName,   // "/fn"quoted name
        FontSize,   // "/fz"quoted whole number, 0 (none) to maxFontSize()
        Bold,       // "/fb" value 0/1
        Italic,     // "/fi"
        Underline,  // "/fu"
        Strike,     // "/fk"
        StoreSlot,  // "/fs" digit
        RecallSlot, // "/f" digit 1-9 ("/f0" changes nothing and gives no token)
        ErrorFontName,
        ErrorFontSize,
    };
    Kind kind = Text;
    QStringView text; // Text and FontName: a piece of the code being read
    int value = 0;
};

// Reads a code one token at a time; the code must outlive the reader and its tokens. A run of
// text goes up to the next code or the end. A font name or size whose closing quote comes
// only after 100 characters ends the reading with an error token.
class Reader
{
public:
    explicit Reader(QStringView code) : m_code(code) {}
    // False at the end of the code.
    bool next(Token *t);

private:
    // The "/" at p: a code of that many characters (effective false for one that changes nothing),
    // or, negative, that many characters of text.
    qsizetype codeAt(qsizetype p, Token *t, bool *effective);

    QStringView m_code;
    qsizetype m_pos = 0;
    Token m_pending; // the code that ends a text, given on the next call
    qsizetype m_pendingLength = 0;
    bool m_done = false;
};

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
    double height = 0; // the tallest font on the line, else the default font
};

// How tall a line in a font and how wide a text is, in the unit of the band.
class Metrics
{
public:
    virtual ~Metrics() = default;
    virtual double height(const QFont &font) = 0;
    virtual double width(const QFont &font, QStringView text) = 0;
};

struct Band
{
    QList<Line> lines;
    double height = 0;     // of all lines
    bool overflow = false; // the lines would be taller than the height allowed
};

// Lays a code out. A segment takes no more text once it is wider than maxWidth (the rest
// lies off the paper), and the reading stops as soon as the lines are taller than maxHeight,
// so what lies beyond what a page can show costs nothing. A trailing line break does not start
// an empty line.
Band layout(QStringView code, const QFont &defaultFont, Metrics &metrics,
            double maxWidth = std::numeric_limits<double>::infinity(),
            double maxHeight = std::numeric_limits<double>::infinity());

} // namespace PrintCode
