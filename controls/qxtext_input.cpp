// What comes into QxText: typed keys and input-method text through the kind's filter, pastes,
// the length limit while typing, the live grouping of numbers, and clicks.
#include "qxtext.h"

#include "controlbeep.h"
#include "cp949.h"
#include "keycodes.h"
#include "qxtextbox.h"
#include "simulatedtab.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QRegularExpression>

#include <string>

namespace {

// Character codes of the chords that select, copy, paste and cut (Ctrl+A, C, V, X).
constexpr int CtrlA = 1;
constexpr int CtrlC = 3;
constexpr int CtrlV = 22;
constexpr int CtrlX = 24;

bool isEditChord(int k)
{
    return k == CtrlA || k == CtrlC || k == CtrlV || k == CtrlX;
}

QString fromCode(int k)
{
    const char32_t cp = static_cast<char32_t>(k);
    return QString::fromUcs4(&cp, 1);
}

} // namespace

// ---- length limit ----

// The text as the limit counts it: what the user typed, without the separators, the point
// and the filled-in decimals that the box puts in itself.
QString QxText::countedText(const QString &text) const
{
    const QString plain = TextRules::separatorsRemoved(text, kind());
    return decimalsShown() ? TextRules::typedDecimalNumber(plain) : plain;
}

// The text cut to the limit as countedText counts it. A number keeps its point where it stands,
// so the cut drops typed digits from the end and never moves the point.
QString QxText::cutToLimit(const QString &text) const
{
    const QString plain = TextRules::separatorsRemoved(text, kind());
    if (decimalsShown() && plain.contains(QLatin1Char('.')))
        return TextRules::leftTypedDecimalNumber(plain, m_maxLength);
    return Cp949::leftBytes(plain, m_maxLength);
}

QString QxText::keptText(int *insertAt) const
{
    QString t = m_box->text();
    *insertAt = m_box->cursorPosition();
    if (m_box->hasSelectedText()) {
        *insertAt = m_box->selectionStart();
        t.remove(*insertAt, m_box->selectedText().size());
    }
    return t;
}

QString QxText::prospectiveText(const QString &insert) const
{
    int pos = 0;
    return keptText(&pos).insert(pos, insert);
}

bool QxText::fitsTypedLimit(const QString &prospective) const
{
    if (m_maxLength <= 0)
        return true;
    int caret = 0;
    const QString shown = liveFormatted(prospective, static_cast<int>(prospective.size()), &caret);
    return countedText(shown).toUcs4().size() <= m_maxLength;
}

// The box would cut a text that outgrows it, a grouped number's decimals first.
bool QxText::fitsBox(const QString &prospective) const
{
    int caret = 0;
    return liveFormatted(prospective, 0, &caret).size() <= m_box->maxLength();
}

void QxText::cutToBytesSilently()
{
    if (m_maxLength <= 0)
        return;
    const QString t = m_box->text();
    if (t.isEmpty())
        return;
    if (Cp949::byteLength(countedText(t)) <= m_maxLength)
        return;
    setBoxText(cutToLimit(t));
    m_box->setCursorPosition(static_cast<int>(m_box->text().size()));
}

// ---- live number formatting ----

QString QxText::liveFormatted(const QString &text, int caret, int *newCaret) const
{
    if (!grouping()) {
        *newCaret = caret;
        return text;
    }
    return TextRules::liveGrouped(text, m_decPlace, caret, newCaret, m_rules);
}

void QxText::onBoxTextChanged()
{
    if (m_selfUpdate)
        return;
    if (grouping()) {
        const QString text = m_box->text();
        int caret = 0;
        const QString n = liveFormatted(text, m_box->cursorPosition(), &caret);
        // Where the rewrite is a change, it comes back through here as one of its own, so the
        // host gets Change for it first and then for the edit. One rewrite deep at most: a
        // formatting that did not settle on its own result cannot loop.
        if (n != text && m_rewriteDepth == 0) {
            m_selfUpdate = !m_rules.rewriteIsChange;
            ++m_rewriteDepth;
            m_box->setText(n);
            --m_rewriteDepth;
            m_selfUpdate = false;
            m_box->setCursorPosition(caret);
        }
    }
    m_changed = true;
    emit Change();
}

// ---- keys ----

int QxText::convertCase(int k) const
{
    if (!TextRules::convertsCase(kind()) || k <= 0 || k > 0xFFFF)
        return k;
    if (m_convertCase == static_cast<int>(CaseType::UpperCase))
        return QChar(k).toUpper().unicode();
    if (m_convertCase == static_cast<int>(CaseType::LowerCase))
        return QChar(k).toLower().unicode();
    return k;
}

int QxText::filterChar(int keyAscii, bool *enterTaken)
{
    int k = keyAscii;
    emit KeyPress(k);
    // The chords type nothing: a pasted text goes through the kind's filter on its own.
    const bool alwaysPasses =
        k == KeyCodes::Back || k == KeyCodes::Return || (isNumbersKind() && k == '-') || isEditChord(k);
    if (!alwaysPasses && !passesKind(k)) {
        ControlBeep::beep();
        return 0;
    }
    k = convertCase(k);
    if (k == KeyCodes::Return) {
        if (m_autoTab)
            SimulatedTab::send(m_box, false);
        *enterTaken = true;
        return 0;
    }
    return k;
}

bool QxText::boxKeyPress(QKeyEvent *event)
{
    const int vk = KeyCodes::keyCode(event);
    int shift = KeyCodes::shiftState(event->modifiers());
    if (vk == KeyCodes::Tab)
        return false;

    if (m_autoTab && vk == KeyCodes::Down)
        SimulatedTab::send(m_box, false);
    else if (m_autoTab && vk == KeyCodes::Up)
        SimulatedTab::send(m_box, true);
    if ((vk == KeyCodes::Decimal || vk == KeyCodes::Period) && m_decPlace > 0) {
        const qsizetype p = m_box->text().indexOf(QLatin1Char('.'));
        m_box->setCursorPosition(p >= 0 ? static_cast<int>(p + 1) : 0);
    }
    int code = vk;
    emit KeyDown(code, shift);
    const bool hostCleared = vk != 0 && code == 0;

    const int ascii = KeyCodes::keyAscii(event);
    if (ascii == 0) {
        if (hostCleared)
            return true;
        if (event->matches(QKeySequence::Paste)) {
            if (!m_box->isReadOnly())
                boxPaste(QGuiApplication::clipboard()->text());
            return true;
        }
        return false;
    }

    bool enterTaken = false;
    const int k = filterChar(ascii, &enterTaken);
    if (k == 0)
        return true;
    if (event->matches(QKeySequence::Paste)) {
        if (!m_box->isReadOnly())
            boxPaste(QGuiApplication::clipboard()->text());
        return true;
    }
    if (k < 0x20 || k == 0x7F) {
        if (k == ascii)
            return false; // Backspace, Ctrl+C and the like: the box's own handling
        if (k == KeyCodes::Back && !m_box->isReadOnly())
            m_box->backspace();
        return true;
    }
    if (m_box->isReadOnly())
        return true;
    const QString ch = fromCode(k);
    const QString prospective = prospectiveText(ch);
    if (!fitsTypedLimit(prospective) || !fitsBox(prospective)) {
        ControlBeep::beep();
        return true;
    }
    if (k == ascii && event->text() == ch)
        return false;
    m_box->insert(ch);
    return true;
}

void QxText::boxKeyRelease(QKeyEvent *event)
{
    if (event->isAutoRepeat())
        return;
    int code = KeyCodes::keyCode(event);
    int shift = KeyCodes::shiftState(event->modifiers());
    emit KeyUp(code, shift);
    cutToBytesSilently();
}

bool QxText::boxInputMethod(QInputMethodEvent *event)
{
    const QString commit = event->commitString();
    if (commit.isEmpty() || m_box->isReadOnly())
        return false;
    // Committed text is typed text: each character passes KeyPress, the filter and the limit.
    QString accepted;
    const QList<uint> codes = commit.toUcs4();
    for (uint cp : codes) {
        bool enterTaken = false;
        const int k = filterChar(static_cast<int>(cp), &enterTaken);
        if (k < 0x20 || k == 0x7F)
            continue;
        const QString ch = fromCode(k);
        const QString prospective = prospectiveText(accepted + ch);
        if (!fitsTypedLimit(prospective) || !fitsBox(prospective))
            break;
        accepted += ch;
    }
    if (accepted == commit) {
        m_box->baseInputMethodEvent(event);
    } else {
        QInputMethodEvent changed(event->preeditString(), event->attributes());
        changed.setCommitString(accepted, event->replacementStart(), event->replacementLength());
        m_box->baseInputMethodEvent(&changed);
    }
    // Input methods may swallow the key releases, so the byte cut runs here too.
    cutToBytesSilently();
    event->accept();
    return true;
}

// A paste goes in whole or not at all: what the box refuses, cuts or drops of it refuses the
// whole paste with the beep, as a key the box cannot take is refused.
void QxText::boxPaste(const QString &clipboardText)
{
    if (clipboardText.isEmpty())
        return;
    QString text = clipboardText;
    const qsizetype lineBreak = text.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    if (lineBreak >= 0)
        text = text.left(lineBreak);
    text = text.trimmed();
    if (isNumbersKind()) {
        // One number, as copied from a price list with its won sign or unit, or nothing.
        text = TextRules::pastedNumber(text, decimalsShown());
        if (text.isEmpty() || !pastedNumberFits(text)) {
            ControlBeep::beep();
            return;
        }
        if (decimalsShown()) {
            pasteDecimalNumber(text);
            return;
        }
    } else {
        // The separators the box puts in itself may come along; any other refused character
        // refuses the whole paste rather than silently changing what was copied.
        text = TextRules::separatorsRemoved(text, kind());
        std::u32string accepted;
        for (uint cp : text.toUcs4()) {
            if (!passesKind(static_cast<int>(cp))) {
                ControlBeep::beep();
                return;
            }
            accepted.push_back(static_cast<char32_t>(convertCase(static_cast<int>(cp))));
        }
        text = QString::fromUcs4(accepted.data(), static_cast<qsizetype>(accepted.size()));
    }
    if (text.isEmpty() || text.size() > m_box->maxLength() || !fitsWhole(prospectiveText(text))) {
        ControlBeep::beep();
        return;
    }
    m_box->insert(text);
}

// A pasted number goes where it stays one number with what the box keeps: its minus sign, or
// the box's, in front. The box's own rules would otherwise move it there.
bool QxText::pastedNumberFits(const QString &number) const
{
    int pos = 0;
    const QString kept = keptText(&pos);
    if (number.startsWith(QLatin1Char('-')))
        return pos == 0 && !kept.contains(QLatin1Char('-'));
    return pos > 0 || !kept.startsWith(QLatin1Char('-'));
}

// The text as the box would show it is within the length limit, in characters and in bytes,
// and within what the box holds.
bool QxText::fitsWhole(const QString &prospective) const
{
    if (!fitsTypedLimit(prospective) || !fitsBox(prospective))
        return false;
    if (m_maxLength <= 0)
        return true;
    int caret = 0;
    const QString shown = liveFormatted(prospective, 0, &caret);
    return Cp949::byteLength(countedText(shown)) <= m_maxLength;
}

// A number with decimals is pasted as if typed: each run of digits goes in at the caret and
// the point moves the caret behind the box's own point, as the full-stop key does. So "12.5"
// gives "12.50" and "1,234.50" gives "1,234.50". Digits typed past the decimals the box shows
// would be dropped, and digits past the limit not typed: then the paste is refused.
void QxText::pasteDecimalNumber(const QString &text)
{
    const qsizetype capacity = m_box->maxLength();
    if (text.size() > capacity) {
        ControlBeep::beep();
        return;
    }
    const QStringList runs = text.split(QLatin1Char('.'));
    int caret = 0;
    QString shown = keptText(&caret);
    // Where the caret stands after typing: behind as many characters other than "," as were
    // in front of it before the box regrouped the text.
    const auto caretAfter = [](const QString &typed, int typedCaret, const QString &grouped) {
        const qsizetype before = typedCaret - typed.left(typedCaret).count(QLatin1Char(','));
        qsizetype seen = 0;
        int pos = 0;
        while (pos < grouped.size() && seen < before) {
            if (grouped[pos] != QLatin1Char(','))
                ++seen;
            ++pos;
        }
        return pos;
    };
    for (qsizetype i = 0; i < runs.size(); ++i) {
        if (i > 0) {
            // A point with no digit in front of it stands behind a 0, as in ".75".
            if (shown.isEmpty() || shown == QLatin1String("-")) {
                int unused = 0;
                shown = liveFormatted(shown + QLatin1Char('0'), 0, &unused);
            }
            const qsizetype point = shown.indexOf(QLatin1Char('.'));
            caret = point >= 0 ? static_cast<int>(point + 1) : 0;
        }
        const QString &run = runs[i];
        if (run.isEmpty())
            continue;
        QString typed = shown;
        typed.insert(caret, run);
        const int typedCaret = caret + static_cast<int>(run.size());
        if (!fitsWhole(typed) || !keepsTypedDigits(typed, typedCaret)) {
            ControlBeep::beep();
            return;
        }
        int unused = 0;
        shown = liveFormatted(typed, typedCaret, &unused);
        caret = caretAfter(typed, typedCaret, shown);
    }
    if (shown.size() > capacity) {
        ControlBeep::beep();
        return;
    }
    if (shown != m_box->text()) {
        m_box->selectAll();
        m_box->insert(shown);
    }
    m_box->setCursorPosition(caret);
}

// The grouping drops the decimals past DecPlace from the end of the text: none of the digits
// typed in front of typedCaret may go but zeros, which change no number.
bool QxText::keepsTypedDigits(const QString &typed, int typedCaret) const
{
    const qsizetype point = typed.indexOf(QLatin1Char('.'));
    if (point < 0)
        return true;
    const qsizetype kept = point + 1 + m_decPlace;
    for (qsizetype i = kept; i < typedCaret; ++i)
        if (typed[i] != QLatin1Char('0'))
            return false;
    return true;
}

// ---- mouse ----

void QxText::boxClicked()
{
    if (m_afterDoubleClick) {
        m_afterDoubleClick = false;
        return;
    }
    emit Click();
}

void QxText::boxDoubleClicked()
{
    m_afterDoubleClick = true;
    emit DblClick();
}
