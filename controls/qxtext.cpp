#include "qxtext.h"

#include "controlbeep.h"
#include "controlcolor.h"
#include "cp949.h"
#include "keycodes.h"
#include "numbers.h"
#include "numbertext.h"
#include "propertybag.h"
#include "qxtextbox.h"
#include "simulatedtab.h"
#include "textrules.h"
#include "uiseam.h"
#include "units.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QRegularExpression>

#include <string>

namespace {

constexpr int TwipsPerPx = Units::TwipsPerPixel; // fixed, as the layout rule wants it

// Character codes of the chords that select, copy, paste and cut (Ctrl+A, C, V, X).
constexpr int CtrlA = 1;
constexpr int CtrlC = 3;
constexpr int CtrlV = 22;
constexpr int CtrlX = 24;

bool isEditChord(int k)
{
    return k == CtrlA || k == CtrlC || k == CtrlV || k == CtrlX;
}

bool isDigitCode(int k)
{
    return k >= '0' && k <= '9';
}
bool isLetterCode(int k)
{
    return (k >= 'a' && k <= 'z') || (k >= 'A' && k <= 'Z');
}

QString fromCode(int k)
{
    const char32_t cp = static_cast<char32_t>(k);
    return QString::fromUcs4(&cp, 1);
}

QString trimTrailingBlanks(const QString &text)
{
    qsizetype n = text.size();
    while (n > 0 && text[n - 1] == QLatin1Char(' '))
        --n;
    return text.left(n);
}

// Blanks on both sides; other white space stays, as typed.
QString trimBlanks(const QString &text)
{
    qsizetype start = 0;
    while (start < text.size() && text[start] == QLatin1Char(' '))
        ++start;
    return trimTrailingBlanks(text.mid(start));
}

QString appTitle()
{
    return QGuiApplication::applicationDisplayName();
}

QFont defaultBoxFont()
{
    QFont f(QStringLiteral("굴림"));
    f.setPointSizeF(9.75);
    return f;
}

} // namespace

QxText::QxText(QWidget *parent, Generation generation) : QxControl(parent), m_generation(generation)
{
    m_linesVisible = !older();
    m_box = new QxTextBox(this);
    m_box->setObjectName(QStringLiteral("txtBox"));
    m_box->setFrame(true);
    setFocusProxy(m_box);
    setFont(defaultBoxFont());
    connect(m_box, &QLineEdit::textChanged, this, &QxText::onBoxTextChanged);
    applyBackground(m_backColor);
    setForeColor(m_foreColor);
    resize(Units::twipsSize(DesignWidth, DesignHeight));
    UserControl_Resize();
}

QxText::~QxText()
{
    // The box may still see a focus change while it goes; it must not reach this half-gone control.
    m_box->detachOwner();
    delete m_box;
    m_box = nullptr;
}

QLineEdit *QxText::txtBox() const
{
    return m_box;
}

quintptr QxText::hWnd() const
{
    return static_cast<quintptr>(m_box->effectiveWinId());
}

// ---- layout and painting ----

void QxText::UserControl_Resize()
{
    // In 64 bits, since the host may write any Long; the inset is bounded to what the box can
    // show, from none to half the height, and the lines to the width.
    const qint64 W = qint64(width()) * TwipsPerPx;
    const qint64 H = qint64(height()) * TwipsPerPx;
    const qint64 w = linesInUse() ? m_lineWidth : 0;
    const qint64 boxLeft = qMin(qint64(TwipsPerPx) * w, W);
    const qint64 boxWidth = qMax<qint64>(0, W - 2 * boxLeft);
    const qint64 margin = m_topMagin;
    const qint64 t = qBound<qint64>(0, H >= 2 * margin ? TwipsPerPx * w + margin : 0, H / 2);
    if (t > 0)
        m_ownBackground = Qt::white;
    const qint64 boxHeight = H - 2 * t;
    m_box->setGeometry(Units::twipsToPx(int(boxLeft)), Units::twipsToPx(int(t)),
                       Units::twipsToPx(int(boxWidth)), Units::twipsToPx(int(boxHeight)));
    update();
}

void QxText::resizeEvent(QResizeEvent *event)
{
    QxControl::resizeEvent(event);
    UserControl_Resize();
}

void QxText::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), m_ownBackground);
    if (!m_linesVisible || m_lineWidth <= 0)
        return;
    const int lw = m_lineWidth;
    const int w = width();
    const int h = height();
    p.fillRect(QRect(0, 0, w, lw), m_lineColor);      // LineEdge(0) top
    p.fillRect(QRect(0, h - lw, w, lw), m_lineColor); // LineEdge(1) bottom
    p.fillRect(QRect(0, 0, lw, h), m_lineColor);      // LineEdge(2) left
    p.fillRect(QRect(w - lw, 0, lw, h), m_lineColor); // LineEdge(3) right
}

void QxText::changeEvent(QEvent *event)
{
    QxControl::changeEvent(event);
    if (event->type() == QEvent::EnabledChange && !m_loading) {
        if (isEnabled())
            applyBackground(ControlColor::White);
        else if (!ownEnabled())
            applyBackground(ControlColor::DisabledGrey);
        notifyChanged(QStringLiteral("Enabled"));
    } else if (event->type() == QEvent::FontChange && !m_loading) {
        notifyChanged(QStringLiteral("Font"));
    }
}

void QxText::setLines(int width, quint32 color)
{
    m_lineWidth = qMax(0, width);
    m_lineColor = Units::bgrColor(color);
    update();
}

void QxText::applyEdgeRule()
{
    m_linesVisible = linesInUse();
    update();
}

void QxText::applyBackground(quint32 color)
{
    m_backColor = color;
    QPalette pal = m_box->palette();
    pal.setColor(QPalette::Base, Units::bgrColor(color));
    m_box->setPalette(pal);
    m_ownBackground = Units::bgrColor(color);
    update();
}

// ---- properties ----

void QxText::setForeColor(quint32 color)
{
    m_foreColor = color;
    QPalette pal = m_box->palette();
    pal.setColor(QPalette::Text, Units::bgrColor(color));
    m_box->setPalette(pal);
    notifyChanged(QStringLiteral("ForeColor"));
}

CharacterType QxText::kind() const
{
    const int last = static_cast<int>(older() ? CharacterType::Telno : CharacterType::Number334);
    return m_acceptType >= 0 && m_acceptType <= last ? static_cast<CharacterType>(m_acceptType)
                                                     : CharacterType::All;
}

bool QxText::isNumbersKind() const
{
    return kind() == CharacterType::Numbers;
}
bool QxText::grouping() const
{
    return isNumbersKind() && m_showSeparate;
}
bool QxText::decimalsShown() const
{
    return grouping() && m_decPlace > 0;
}

QString QxText::Text() const
{
    const QString t = m_box->text();
    if (grouping())
        return TextRules::formatNumber(t, false, m_decPlace);
    return t;
}

void QxText::setText(const QString &text)
{
    setBoxText(text);
    if (grouping())
        setBoxText(TextRules::formatNumber(m_box->text(), true, m_decPlace));
    notifyChanged(QStringLiteral("Text"));
}

void QxText::setBoxText(const QString &text)
{
    if (m_box->text() != text)
        m_box->setText(text);
}

void QxText::setConvertCase(int value)
{
    m_convertCase = value;
    notifyChanged(QStringLiteral("ConvertCase"));
}

void QxText::setAcceptType(int value)
{
    m_acceptType = value;
    notifyChanged(QStringLiteral("AcceptType"));
}

void QxText::setShowSeparate(bool on)
{
    m_showSeparate = on;
    if (isNumbersKind() && TextRules::isNumber(m_box->text()))
        setBoxText(TextRules::formatNumber(m_box->text(), on, 0));
    notifyChanged(QStringLiteral("ShowSeparate"));
}

void QxText::setMaxLength(int value)
{
    // Not QLineEdit's maxLength: that one cuts the host's own writes at once.
    m_maxLength = value;
    notifyChanged(QStringLiteral("MaxLength"));
}

bool QxText::Locked() const
{
    return m_box->isReadOnly();
}

void QxText::setLocked(bool on)
{
    m_box->setReadOnly(on);
    notifyChanged(QStringLiteral("Locked"));
}

int QxText::setbChanged(bool)
{
    return designMode() ? ErrSetNotPermitted : ErrSetNotSupportedAtRuntime;
}

void QxText::setIMEMode(int mode)
{
    // Linux offers no way to switch an input method into Hangul mode for a field: the mode
    // (10 is Hangul) is kept and read back as it was set, and only "disable" (3) acts.
    m_imeMode = mode;
    m_imeMemory = mode;
    m_box->setAttribute(Qt::WA_InputMethodEnabled, mode != 3);
    notifyChanged(QStringLiteral("IMEMode"));
}

void QxText::setDecPlace(int value)
{
    if (value < 0) {
        ShowOkBox(this, appTitle(), QStringLiteral("음수는 설정할 수 없습니다."));
        value = 0;
    }
    m_decPlace = value;
    notifyChanged(QStringLiteral("DecPlace"));
}

void QxText::setPasswordChar(const QString &ch)
{
    m_passwordChar = ch.left(1);
    m_box->setPasswordCharacter(m_passwordChar.isEmpty() ? QChar() : m_passwordChar.at(0));
    notifyChanged(QStringLiteral("PasswordChar"));
}

void QxText::setAutoTab(bool on)
{
    m_autoTab = on;
    notifyChanged(QStringLiteral("AutoTab"));
}

void QxText::setAppearance(int value)
{
    m_appearance = value;
    applyEdgeRule();
    UserControl_Resize();
    notifyChanged(QStringLiteral("Appearance"));
}

void QxText::setFocusEffect(bool on)
{
    m_focusEffect = on;
    notifyChanged(QStringLiteral("FocusEffect"));
}

void QxText::setFocusEffectParam(quint32 color)
{
    m_focusEffectParam = color;
    notifyChanged(QStringLiteral("FocusEffectParam"));
}

void QxText::setBackColor(quint32 color)
{
    applyBackground(color);
    notifyChanged(QStringLiteral("BackColor"));
}

void QxText::setBorderStyle(int value)
{
    m_borderStyle = value;
    m_box->setFrame(value != 0);
    applyEdgeRule();
    UserControl_Resize();
    notifyChanged(QStringLiteral("BorderStyle"));
}

void QxText::setTopMagin(int twips)
{
    m_topMagin = twips;
    UserControl_Resize();
    notifyChanged(QStringLiteral("TopMagin"));
}

int QxText::SelStart() const
{
    return m_box->cursorPosition();
}
void QxText::setSelStart(int pos)
{
    m_box->setCursorPosition(pos);
}

void QxText::setEdgeWidth(int px)
{
    m_edgeWidth = px;
    setLines(px, EdgeColor());
    UserControl_Resize();
    notifyChanged(QStringLiteral("EdgeWidth"));
}

quint32 QxText::EdgeColor() const
{
    return static_cast<quint32>(Numbers::roundToInt(m_edgeColor));
}

void QxText::setEdgeColor(quint32 color)
{
    m_edgeColor = static_cast<double>(color);
    setLines(m_lineWidth, color);
    notifyChanged(QStringLiteral("EdgeColor"));
}

void QxText::setEdgeFocus(bool on)
{
    m_edgeFocus = on;
    notifyChanged(QStringLiteral("EdgeFocus"));
}

quint32 QxText::EdgeFocusColor() const
{
    return static_cast<quint32>(Numbers::roundToInt(m_edgeFocusColor));
}

void QxText::setEdgeFocusColor(quint32 color)
{
    m_edgeFocusColor = static_cast<double>(color);
    notifyChanged(QStringLiteral("EdgeFocusColor"));
}

// ---- time ----

QString QxText::FormatTime(const QString &sTime)
{
    return TextRules::formatTime(sTime).text;
}

void QxText::showTimeMessage(const QString &attempted)
{
    ShowOkBox(this, appTitle(),
              QStringLiteral("[") + attempted + QStringLiteral("]는 시간형식이 아닙니다.(00:00~23:59)\r\n") +
                  QStringLiteral("시:분 방식으로 입력하세요.\r\n") +
                  QStringLiteral("예) 14:25 또는 1425\r\n") + QStringLiteral("     01:05 또는 0105"),
              MsgIcon::Information);
}

// ---- length limit ----

QString QxText::kindSeparatorsRemoved(const QString &text) const
{
    QString t = text;
    switch (kind()) {
    case CharacterType::Numbers:
        t.remove(QLatin1Char(','));
        break;
    case CharacterType::Telno:
    case CharacterType::Number334:
        t.remove(QLatin1Char('-'));
        break;
    case CharacterType::Time:
        t.remove(QLatin1Char(':'));
        break;
    default:
        break;
    }
    return t;
}

// The text as the limit counts it: what the user typed, without the separators, the point
// and the filled-in decimals that the box puts in itself.
QString QxText::countedText(const QString &text) const
{
    const QString plain = kindSeparatorsRemoved(text);
    return decimalsShown() ? TextRules::typedDecimalNumber(plain) : plain;
}

// The text cut to the limit as countedText counts it. A number keeps its point where it stands,
// so the cut drops typed digits from the end and never moves the point.
QString QxText::cutToLimit(const QString &text) const
{
    const QString plain = kindSeparatorsRemoved(text);
    if (decimalsShown() && plain.contains(QLatin1Char('.')))
        return TextRules::leftTypedDecimalNumber(plain, m_maxLength);
    return Cp949::leftBytes(plain, m_maxLength);
}

QString QxText::prospectiveText(const QString &insert) const
{
    QString t = m_box->text();
    int pos = m_box->cursorPosition();
    if (m_box->hasSelectedText()) {
        pos = m_box->selectionStart();
        t.remove(pos, m_box->selectedText().size());
    }
    t.insert(pos, insert);
    return t;
}

bool QxText::fitsTypedLimit(const QString &prospective) const
{
    if (m_maxLength <= 0)
        return true;
    int caret = 0;
    const QString shown = liveFormatted(prospective, static_cast<int>(prospective.size()), &caret);
    return countedText(shown).toUcs4().size() <= m_maxLength;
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

void QxText::showLengthMessage(int length)
{
    ShowOkBox(this, QStringLiteral("입력길이 초과"),
              QStringLiteral(
                  "최대 입력 길이를 초과하였습니다. 입력된 자료는 길이에 맞게 자동으로 짤립니다.\r\n\r\n") +
                  QStringLiteral("현재 입력된 길이는 ") + QString::number(length) +
                  QStringLiteral(" 이며, 최대입력 길이는 ") + QString::number(m_maxLength) +
                  QStringLiteral(" 입니다.\r\n") + QStringLiteral("(한글은 한 글자당 길이가 2입니다.)"),
              MsgIcon::Information);
}

// ---- live number formatting ----

QString QxText::liveFormatted(const QString &text, int caret, int *newCaret) const
{
    if (!grouping()) {
        *newCaret = caret;
        return text;
    }
    return TextRules::liveGrouped(text, m_decPlace, caret, newCaret, !older());
}

void QxText::onBoxTextChanged()
{
    if (m_selfUpdate)
        return;
    if (grouping()) {
        const QString text = m_box->text();
        int caret = 0;
        const QString n = liveFormatted(text, m_box->cursorPosition(), &caret);
        // In the older generation the rewrite comes back through here as a change of its own,
        // so the host gets Change for it first and then for the edit. One rewrite deep at
        // most: a formatting that did not settle on its own result cannot loop.
        if (n != text && m_rewriteDepth == 0) {
            m_selfUpdate = !older();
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

bool QxText::passesKind(int k) const
{
    switch (kind()) {
    case CharacterType::Letters:
        return isLetterCode(k);
    case CharacterType::Numbers:
    case CharacterType::Telno:
    case CharacterType::Time:
    case CharacterType::Number334:
        return isDigitCode(k);
    default:
        return true;
    }
}

int QxText::convertCase(int k) const
{
    const bool converts = kind() == CharacterType::All || kind() == CharacterType::Letters;
    if (!converts || k <= 0 || k > 0xFFFF)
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
    if (!fitsTypedLimit(prospectiveText(ch))) {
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
        if (!fitsTypedLimit(prospectiveText(accepted + ch)))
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

void QxText::boxPaste(const QString &clipboardText)
{
    QString text = clipboardText;
    const qsizetype lineBreak = text.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    if (lineBreak >= 0)
        text = text.left(lineBreak);
    text = text.trimmed();
    if (text.isEmpty())
        return;
    // The separators the box puts in itself may come along; any other refused character
    // refuses the whole paste rather than silently changing what was copied.
    text = kindSeparatorsRemoved(text);
    if (decimalsShown()) {
        pasteDecimalNumber(text);
        return;
    }
    std::u32string accepted;
    for (uint cp : text.toUcs4()) {
        const int k = static_cast<int>(cp);
        const bool passes = (isNumbersKind() && k == '-') || passesKind(k);
        if (!passes) {
            ControlBeep::beep();
            return;
        }
        accepted.push_back(static_cast<char32_t>(convertCase(k)));
    }
    const qsizetype count = static_cast<qsizetype>(accepted.size());
    const auto start = [&accepted](qsizetype n) { return QString::fromUcs4(accepted.data(), n); };
    // Without a limit, a paste that the box cannot hold whole is refused: the box would cut it
    // short, and a grouped number would come out garbled.
    const qsizetype capacity = m_box->maxLength();
    if (m_maxLength <= 0) {
        int caret = 0;
        if (count > capacity || liveFormatted(prospectiveText(start(count)), 0, &caret).size() > capacity) {
            ControlBeep::beep();
            return;
        }
        m_box->insert(start(count));
        return;
    }
    // As much as the limit lets in, as a typed paste would: the longest start that fits, found
    // by halving (a longer start never fits better), so a huge paste costs no more than a few
    // passes over the box's text.
    qsizetype fits = 0;
    qsizetype tooLong = qMin(count, capacity) + 1;
    while (tooLong - fits > 1) {
        const qsizetype mid = fits + (tooLong - fits) / 2;
        if (fitsTypedLimit(prospectiveText(start(mid))))
            fits = mid;
        else
            tooLong = mid;
    }
    if (fits == 0)
        return;
    m_box->insert(start(fits));
    cutToBytesSilently();
}

// A number with decimals is pasted as if typed: each run of digits goes in at the caret and
// the point moves the caret behind the box's own point, as the full-stop key does. So "12.5"
// gives "12.50" and "1,234.50" gives "1,234.50".
void QxText::pasteDecimalNumber(const QString &text)
{
    const QStringList runs = text.split(QLatin1Char('.'));
    for (const QString &run : runs) {
        for (QChar c : run) {
            if (!(c == QLatin1Char('-') || passesKind(c.unicode()))) {
                ControlBeep::beep();
                return;
            }
        }
    }
    const qsizetype capacity = m_box->maxLength();
    if (text.size() > capacity) {
        ControlBeep::beep();
        return;
    }
    QString shown = m_box->text();
    int caret = m_box->cursorPosition();
    if (m_box->hasSelectedText()) {
        caret = m_box->selectionStart();
        shown.remove(caret, m_box->selectedText().size());
    }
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
    bool cutShort = false;
    for (qsizetype i = 0; i < runs.size() && !cutShort; ++i) {
        if (i > 0) {
            // A point with no digit in front of it stands behind a 0, as in ".75".
            if (shown.isEmpty() || shown == QLatin1String("-")) {
                int unused = 0;
                shown = liveFormatted(shown + QLatin1Char('0'), 0, &unused);
            }
            const qsizetype point = shown.indexOf(QLatin1Char('.'));
            caret = point >= 0 ? static_cast<int>(point + 1) : 0;
        }
        QString run = runs[i];
        const auto typedWith = [&shown, caret](const QString &part) {
            QString t = shown;
            t.insert(caret, part);
            return t;
        };
        if (!fitsTypedLimit(typedWith(run))) {
            // As much as the limit lets in; the rest is not typed.
            qsizetype fits = 0;
            qsizetype tooLong = run.size();
            while (tooLong - fits > 1) {
                const qsizetype mid = fits + (tooLong - fits) / 2;
                if (fitsTypedLimit(typedWith(run.left(mid))))
                    fits = mid;
                else
                    tooLong = mid;
            }
            run = run.left(fits);
            cutShort = true;
        }
        if (run.isEmpty())
            continue;
        const QString typed = typedWith(run);
        const int typedCaret = caret + static_cast<int>(run.size());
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

// ---- focus ----

void QxText::boxFocusIn(QFocusEvent *event)
{
    if (!m_focusFilter.acceptFocusIn(event))
        return;
    m_changed = false;
    if (m_focusEffect)
        applyBackground(m_focusEffectParam);
    if (m_edgeFocus && !older()) {
        setLines(m_edgeWidth + 1, EdgeFocusColor());
        UserControl_Resize();
    }
    m_box->selectAll();
    if (!older() && m_imeMode != m_imeMemory) {
        m_imeMode = m_imeMemory;
        m_box->setAttribute(Qt::WA_InputMethodEnabled, m_imeMode != 3);
    }
}

void QxText::boxFocusOut(QFocusEvent *event)
{
    if (!m_focusFilter.acceptFocusOut(event))
        return;
    if (m_focusEffect)
        applyBackground(ControlColor::White);
    if (m_edgeFocus && !older()) {
        setLines(m_edgeWidth, EdgeColor());
        UserControl_Resize();
    }
    setBoxText(older() ? trimBlanks(m_box->text()) : trimTrailingBlanks(m_box->text()));

    const CharacterType kind = this->kind();
    if (kind == CharacterType::Numbers) {
        // "-", "0.00" and the like count as nothing typed; the older generation fills only an
        // empty box.
        const bool nothing = older() ? m_box->text().isEmpty() : Numbers::val(m_box->text()) == 0;
        if (nothing)
            setBoxText(QStringLiteral("0"));
    }
    // The older generation holds numbers to the limit as well (counted without their ",").
    if ((kind != CharacterType::Numbers || older()) && !m_box->text().isEmpty()) {
        // The limit counts what the user typed, so it is checked before the tidying below adds
        // its dashes and colons: a number that fits is never cut for them.
        const QString counted = countedText(m_box->text());
        const int length = Cp949::byteLength(counted);
        if (m_maxLength > 0 && length > m_maxLength) {
            showLengthMessage(length);
            setBoxText(cutToLimit(m_box->text()));
        }
        const QString text = m_box->text();
        if (!text.isEmpty()) {
            if (kind == CharacterType::Telno) {
                setBoxText(TextRules::tidyTelNo(text));
            } else if (kind == CharacterType::Time) {
                const TextRules::TimeText time = TextRules::formatTime(text);
                if (!time.valid && !time.attempted.isEmpty())
                    showTimeMessage(time.attempted);
                setBoxText(time.text);
            } else if (kind == CharacterType::Number334) {
                QString plain = text;
                plain.remove(QLatin1Char('-'));
                if (TextRules::isNumber(plain))
                    setBoxText(NumberText::formatTelPattern(plain));
            }
        }
    }
    if (!older())
        m_imeMemory = m_imeMode;
}

// ---- property bag ----

void QxText::UserControl_InitProperties()
{
    m_topMagin = 0;
    m_focusEffectParam = ControlColor::FocusDefault;
    m_focusEffect = false;
    m_autoTab = true;
    m_decPlace = 0;
    m_changed = false;
    m_convertCase = 0;
    m_acceptType = 0;
    m_showSeparate = false;
    m_imeMemory = 0;
    m_edgeWidth = 1;
    m_edgeColor = 16777215.0;
    m_edgeFocus = false;
    m_edgeFocusColor = 16777215.0;
    UserControl_Resize();
}

void QxText::UserControl_WriteProperties(PropertyBag &bag) const
{
    const QFont ambient = ambientFont();
    bag.WriteProperty(QStringLiteral("Enabled"), ownEnabled(), true);
    bag.WriteProperty(QStringLiteral("ForeColor"), static_cast<int>(m_foreColor),
                      static_cast<int>(0x80000008u));
    bag.WriteProperty(QStringLiteral("Text"), m_box->text(), QString());
    bag.WriteProperty(QStringLiteral("ConvertCase"), m_convertCase, 0);
    bag.WriteProperty(QStringLiteral("AcceptType"), m_acceptType, 0);
    bag.WriteProperty(QStringLiteral("ShowSeparate"), m_showSeparate, false);
    bag.WriteProperty(QStringLiteral("MaxLength"), m_maxLength, 0);
    bag.WriteProperty(QStringLiteral("Locked"), m_box->isReadOnly(), false);
    bag.WriteProperty(QStringLiteral("BackColor"), static_cast<int>(m_backColor),
                      static_cast<int>(ControlColor::White));
    bag.WriteProperty(QStringLiteral("bChanged"), m_changed, false);
    bag.WriteProperty(QStringLiteral("IMEMode"), m_imeMode, 0);
    bag.WriteProperty(QStringLiteral("DecPlace"), m_decPlace, 0);
    bag.WriteProperty(QStringLiteral("PasswordChar"), m_passwordChar, QString());
    bag.WriteProperty(QStringLiteral("AutoTab"), m_autoTab, true);
    bag.WriteProperty(QStringLiteral("Appearance"), m_appearance, 1);
    bag.WriteProperty(QStringLiteral("Font"), font(), ambient);
    bag.WriteProperty(QStringLiteral("FocusEffect"), m_focusEffect, false);
    bag.WriteProperty(QStringLiteral("FocusEffectParam"), static_cast<int>(m_focusEffectParam),
                      static_cast<int>(ControlColor::FocusDefault));
    bag.WriteProperty(QStringLiteral("BorderStyle"), m_borderStyle, 1);
    bag.WriteProperty(QStringLiteral("TopMagin"), m_topMagin, 0);
    if (older())
        return; // no border lines, so no edge keys
    bag.WriteProperty(QStringLiteral("EdgeWidth"), m_edgeWidth, 1);
    bag.WriteProperty(QStringLiteral("EdgeColor"), m_edgeColor, 16777215.0);
    bag.WriteProperty(QStringLiteral("EdgeFocus"), m_edgeFocus, false);
    bag.WriteProperty(QStringLiteral("EdgeFocusColor"), m_edgeFocusColor, 16777215.0);
}

void QxText::UserControl_ReadProperties(const PropertyBag &bag)
{
    m_loading = true;
    const QFont ambient = ambientFont();
    auto readInt = [&bag](const char *key, int def) {
        return bag.ReadProperty(QLatin1String(key), def).toInt();
    };
    auto readBool = [&bag](const char *key, bool def) {
        return bag.ReadProperty(QLatin1String(key), def).toBool();
    };
    auto readColor = [&bag](const char *key, quint32 def) {
        return static_cast<quint32>(bag.ReadProperty(QLatin1String(key), static_cast<int>(def)).toLongLong());
    };

    setOwnEnabled(readBool("Enabled", true));
    m_foreColor = readColor("ForeColor", 0x80000008u);
    {
        QPalette pal = m_box->palette();
        pal.setColor(QPalette::Text, Units::bgrColor(m_foreColor));
        m_box->setPalette(pal);
    }
    m_box->setText(bag.ReadProperty(QStringLiteral("Text"), QString()).toString());
    m_convertCase = readInt("ConvertCase", 0);
    m_acceptType = readInt("AcceptType", 0);
    m_showSeparate = readBool("ShowSeparate", false);
    m_maxLength = readInt("MaxLength", 0);
    if (isNumbersKind()) {
        m_box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (m_box->text().isEmpty())
            m_box->setText(QStringLiteral("0"));
        if (TextRules::isNumber(m_box->text()))
            setBoxText(TextRules::formatNumber(m_box->text(), m_showSeparate, 0));
    } else {
        m_box->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    m_box->setReadOnly(readBool("Locked", false));
    applyBackground(readColor("BackColor", ControlColor::White));
    m_changed = readBool("bChanged", false);
    m_imeMode = readInt("IMEMode", 0);
    m_box->setAttribute(Qt::WA_InputMethodEnabled, m_imeMode != 3);
    // A negative count of decimals must not reach the number format.
    m_decPlace = qMax(0, readInt("DecPlace", 0));
    m_passwordChar = bag.ReadProperty(QStringLiteral("PasswordChar"), QString()).toString().left(1);
    m_box->setPasswordCharacter(m_passwordChar.isEmpty() ? QChar() : m_passwordChar.at(0));
    m_autoTab = readBool("AutoTab", true);
    m_appearance = readInt("Appearance", 1);
    setFont(bag.ReadProperty(QStringLiteral("Font"), ambient).value<QFont>());
    m_focusEffect = readBool("FocusEffect", false);
    m_focusEffectParam = readColor("FocusEffectParam", ControlColor::FocusDefault);
    m_borderStyle = readInt("BorderStyle", 1);
    m_box->setFrame(m_borderStyle != 0);
    m_topMagin = readInt("TopMagin", 0);
    m_imeMemory = m_imeMode;
    if (!older()) {
        m_edgeWidth = readInt("EdgeWidth", 1);
        m_edgeColor = bag.ReadProperty(QStringLiteral("EdgeColor"), 16777215.0).toDouble();
        m_edgeFocus = readBool("EdgeFocus", false);
        m_edgeFocusColor = bag.ReadProperty(QStringLiteral("EdgeFocusColor"), 16777215.0).toDouble();
        setLines(m_edgeWidth, EdgeColor());
    }
    m_loading = false;
    UserControl_Resize();
}
