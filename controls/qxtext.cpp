#include "qxtext.h"

#include "controlcolor.h"
#include "controlfont.h"
#include "cp949.h"
#include "numbers.h"
#include "numbertext.h"
#include "propertybag.h"
#include "qxtextbox.h"
#include "uiseam.h"
#include "units.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QPointer>
#include <QScreen>

#include <utility>

namespace {

constexpr int TwipsPerPx = Units::TwipsPerPixel; // fixed, as the layout rule wants it

QString appTitle()
{
    return QGuiApplication::applicationDisplayName();
}

} // namespace

QxText::QxText(QWidget *parent, const TextRules::Options &rules) : QxControl(parent), m_rules(rules)
{
    m_linesVisible = m_rules.borderLines;
    m_box = new QxTextBox(this);
    m_box->setObjectName(QStringLiteral("txtBox"));
    m_box->setFrame(true);
    setFocusProxy(m_box);
    setFont(ControlFont::make("굴림", 9.75));
    connect(m_box, &QLineEdit::textChanged, this, &QxText::onBoxTextChanged);
    applyBackground(m_backColor);
    setForeColor(m_foreColor);
    // One line, as a line edit: a layout stretches its width only.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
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

void QxText::relayout()
{
    UserControl_Resize();
    updateGeometry();
}

QSize QxText::sizeHint() const
{
    return sizeAround(m_box->sizeHint());
}

QSize QxText::minimumSizeHint() const
{
    return sizeAround(m_box->minimumSizeHint());
}

QSize QxText::sizeAround(const QSize &box) const
{
    // The lines as wide as they get, focused too, so the box never shrinks below its hint
    // when they thicken; and the margin as the layout applies it to a control that tall.
    qint64 w = linesInUse() ? qMax(m_lineWidth, m_edgeFocus ? m_edgeWidth + 1 : 0) : 0;
    const QScreen *shown = screen();
    const QSize room = shown ? shown->availableGeometry().size() : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // Lines that would make the control larger than the screen show no more of the box: the
    // control then asks for the room of the box alone.
    if (box.width() + 2 * w > room.width() || box.height() + 2 * w > room.height())
        w = 0;
    const qint64 inset = qMax<qint64>(0, TwipsPerPx * w + m_topMagin);
    // Whole pixels that leave the box at least its height between the two insets.
    qint64 tall = box.height() + (2 * inset + TwipsPerPx - 1) / TwipsPerPx;
    // A margin that makes the control taller than the screen shows no more of the box either:
    // the control then asks for the room of one without it, where the layout rule puts none.
    if (tall > room.height())
        tall = box.height() + 2 * w;
    const auto bounded = [](qint64 px) { return int(qMin<qint64>(px, QWIDGETSIZE_MAX)); };
    return QSize(bounded(box.width() + 2 * w), bounded(tall));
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
    return TextRules::kindOf(m_acceptType, m_rules);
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
    // Until the box is first shown, or while it is designed, it is still being made, by a form
    // or in code: the kind aligns it then, as a loaded bag does. Later the alignment stays.
    if (!testAttribute(Qt::WA_WState_Polished) || designMode())
        alignToKind();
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
        if (!ShowOkBox(this, appTitle(), QStringLiteral("음수는 설정할 수 없습니다.")))
            return; // the window went while the box was open, and this with it
        value = 0;
    }
    m_decPlace = qMin(value, MaxDecPlace);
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
    relayout();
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
    relayout();
    notifyChanged(QStringLiteral("BorderStyle"));
}

void QxText::setTopMagin(int twips)
{
    m_topMagin = twips;
    relayout();
    notifyChanged(QStringLiteral("TopMagin"));
}

void QxText::selectAsOnFocus()
{
    m_box->selectAll();
    m_box->selectAllOnNextClick();
}

void QxText::alignToKind()
{
    m_box->setAlignment((isNumbersKind() ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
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
    m_edgeWidth = qBound(0, px, MaxEdgeWidth);
    setLines(m_edgeWidth, EdgeColor());
    relayout();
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
    updateGeometry();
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

// ---- focus ----

void QxText::boxFocusIn(QFocusEvent *event)
{
    if (!m_focusFilter.acceptFocusIn(event))
        return;
    m_changed = false;
    if (m_focusEffect)
        applyBackground(m_focusEffectParam);
    if (m_edgeFocus && m_rules.borderLines) {
        setLines(m_edgeWidth + 1, EdgeFocusColor());
        UserControl_Resize();
    }
    m_box->selectAll();
    if (m_rules.inputModeMemory && m_imeMode != m_imeMemory) {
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
    if (m_edgeFocus && m_rules.borderLines) {
        setLines(m_edgeWidth, EdgeColor());
        UserControl_Resize();
    }
    setBoxText(TextRules::trimmedOnLeaving(m_box->text(), m_rules));

    if (kind() == CharacterType::Numbers && TextRules::emptyNumberOnLeaving(m_box->text(), m_rules))
        setBoxText(QStringLiteral("0"));
    if (m_movingByKey && leavingShowsBox()) {
        m_leavingDue = true;
        return;
    }
    if (event->reason() == Qt::MouseFocusReason && leavingShowsBox()) {
        finishLeavingAtPress();
        return;
    }
    finishLeaving();
}

namespace {

// Qt gives the focus to a clicked widget from inside the press, then goes on with that
// widget and its window: a box shown there must not run while Qt is in the middle of it, or a
// window deleted under the box leaves Qt on freed widgets. The press reaches the application's
// filters once the focus change is over; the box runs there, before the clicked widget sees
// the press, as it did inside the focus change.
class PressAfterFocus : public QObject
{
public:
    PressAfterFocus(QObject *owner, std::function<void()> run) : QObject(owner), m_run(std::move(run))
    {
        qApp->installEventFilter(this);
        // A focus given by the mouse without a press to follow (a wheel) runs it at once.
        QMetaObject::invokeMethod(
            this, [this] { fire(); }, Qt::QueuedConnection);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick)
            return false;
        if (!watched->isWidgetType())
            return false; // the window's press comes before the focus change
        const QPointer<QObject> receiver(watched);
        fire();
        // Swallow the press when the clicked widget went while the box was open.
        return !receiver;
    }

private:
    void fire()
    {
        qApp->removeEventFilter(this);
        const std::function<void()> run = std::exchange(m_run, nullptr);
        deleteLater();
        if (run)
            run();
    }

    std::function<void()> m_run;
};

} // namespace

void QxText::finishLeavingAtPress()
{
    m_leavingDue = true;
    const QPointer<QxText> self(this);
    new PressAfterFocus(this, [self] {
        if (self && std::exchange(self->m_leavingDue, false))
            self->finishLeaving();
    });
}

bool QxText::boxMoveByKey(const std::function<bool()> &move)
{
    const QPointer<QxText> self(this);
    m_movingByKey = true;
    const bool handled = move();
    if (!self)
        return handled;
    m_movingByKey = false;
    if (std::exchange(m_leavingDue, false))
        finishLeaving();
    return handled;
}

// Whether finishLeaving() will show its length or time box.
bool QxText::leavingShowsBox() const
{
    const CharacterType kind = this->kind();
    const QString text = m_box->text();
    if (!TextRules::limitedOnLeaving(kind, m_rules) || text.isEmpty())
        return false;
    if (m_maxLength > 0 && Cp949::byteLength(countedText(text)) > m_maxLength)
        return true;
    if (kind != CharacterType::Time)
        return false;
    const TextRules::TimeText time = TextRules::formatTime(text);
    return !time.valid && !time.attempted.isEmpty();
}

void QxText::finishLeaving()
{
    const CharacterType kind = this->kind();
    // A number is counted without its ",".
    if (TextRules::limitedOnLeaving(kind, m_rules) && !m_box->text().isEmpty()) {
        // The limit counts what the user typed, so it is checked before the tidying below adds
        // its dashes and colons: a number that fits is never cut for them.
        const QString counted = countedText(m_box->text());
        const int length = Cp949::byteLength(counted);
        if (m_maxLength > 0 && length > m_maxLength) {
            const QPointer<QxText> self(this);
            showLengthMessage(length);
            if (!self) // the window went while the box was open
                return;
            setBoxText(cutToLimit(m_box->text()));
        }
        const QString text = m_box->text();
        if (!text.isEmpty()) {
            if (kind == CharacterType::Telno) {
                setBoxText(TextRules::tidyTelNo(text));
            } else if (kind == CharacterType::Time) {
                const TextRules::TimeText time = TextRules::formatTime(text);
                const QPointer<QxText> self(this);
                if (!time.valid && !time.attempted.isEmpty())
                    showTimeMessage(time.attempted);
                if (!self)
                    return;
                setBoxText(time.text);
            } else if (kind == CharacterType::Number334) {
                QString plain = text;
                plain.remove(QLatin1Char('-'));
                if (TextRules::isNumber(plain))
                    setBoxText(NumberText::formatTelPattern(plain));
            }
        }
    }
    if (m_rules.inputModeMemory)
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
    relayout();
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
    if (!m_rules.borderLines)
        return; // no edge keys either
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
    alignToKind();
    if (isNumbersKind()) {
        if (m_box->text().isEmpty())
            m_box->setText(QStringLiteral("0"));
        if (TextRules::isNumber(m_box->text()))
            setBoxText(TextRules::formatNumber(m_box->text(), m_showSeparate, 0));
    }
    m_box->setReadOnly(readBool("Locked", false));
    applyBackground(readColor("BackColor", ControlColor::White));
    m_changed = readBool("bChanged", false);
    m_imeMode = readInt("IMEMode", 0);
    m_box->setAttribute(Qt::WA_InputMethodEnabled, m_imeMode != 3);
    // A negative count of decimals must not reach the number format, nor more than the box shows.
    m_decPlace = qBound(0, readInt("DecPlace", 0), MaxDecPlace);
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
    if (m_rules.borderLines) {
        m_edgeWidth = qBound(0, readInt("EdgeWidth", 1), MaxEdgeWidth);
        m_edgeColor = bag.ReadProperty(QStringLiteral("EdgeColor"), 16777215.0).toDouble();
        m_edgeFocus = readBool("EdgeFocus", false);
        m_edgeFocusColor = bag.ReadProperty(QStringLiteral("EdgeFocusColor"), 16777215.0).toDouble();
        setLines(m_edgeWidth, EdgeColor());
    }
    m_loading = false;
    relayout();
}
