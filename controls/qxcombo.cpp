/*
 * Implements the code combo control: a visible drop-down list and a hidden editable list kept in
 * step item by item. The hidden list holds one code per item, and its edit text holds the code of
 * the selected item. Each index change the control makes itself runs inside a Quiet counter, so
 * the box's signal handlers ignore it. Picks by index, text, code, key or user all end in
 * selectionHandled, which moves the code list and raises Click. The box passes its keys and focus
 * to the boxKey and boxFocus members, and design-time values go through a PropertyBag.
 */
#include "qxcombo.h"

#include "controlcolor.h"
#include "controlfont.h"
#include "keycodes.h"
#include "numbertext.h"
#include "propertybag.h"
#include "qxcombobox.h"
#include "simulatedtab.h"
#include "units.h"
#include "numbers.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <cmath>

namespace {

// An index outside the list gives no value rather than an empty text, so callers can tell a
// missing item from an empty one.
std::optional<QString> itemText(const QComboBox *list, int index)
{
    if (index < 0 || index >= list->count())
        return std::nullopt;
    return list->itemText(index);
}

// Each item's number is kept under this role of the visible list.
constexpr int ItemDataRole = Qt::UserRole;

// A colour for the enabled states only: a disabled list keeps the greyed look of its palette.
void setEnabledColor(QPalette &pal, QPalette::ColorRole role, const QColor &c)
{
    pal.setColor(QPalette::Active, role, c);
    pal.setColor(QPalette::Inactive, role, c);
}

// Counts the index changes the control makes itself, which are no selection by anybody.
struct Quiet
{
    // Raises the counter for one scope and lowers it on leaving. Nested scopes add up, and the
    // handlers act only when the count is zero.
    explicit Quiet(int &n) : m_n(n) { ++m_n; }
    ~Quiet() { --m_n; }
    int &m_n;
};

} // namespace

QxCombo::QxCombo(QWidget *parent) : QxControl(parent)
{
    m_box = new QxComboBox(this);
    m_box->setObjectName(QStringLiteral("cmbMain"));
    m_box->setEditable(false);
    // Without a placeholder the first item added would be selected on its own.
    m_box->setPlaceholderText(QStringLiteral(" "));
    m_box->setCurrentIndex(-1);
    setFocusProxy(m_box);
    setFont(ControlFont::make("굴림체", 9.75));
    // The code list holds any text (Text2), so it is an editable list; nobody ever sees it.
    m_codes = new QComboBox(this);
    m_codes->setObjectName(QStringLiteral("cmbExtItem"));
    m_codes->setEditable(true);
    m_codes->setPlaceholderText(QStringLiteral(" "));
    m_codes->setFocusPolicy(Qt::NoFocus);
    m_codes->hide();
    m_codes->setCurrentIndex(-1);
    // Starts Text2 at the same text that WriteProperties treats as its default.
    setCodeListText(QStringLiteral("Combo2"));
    // Connected only after both lists are set up, so their setup raises no selection.
    connect(m_box, &QComboBox::currentIndexChanged, this, &QxCombo::onCurrentIndexChanged);
    connect(m_box, &QComboBox::activated, this, &QxCombo::onActivated);
    applyBackground(m_backColor);
    setForeColor(m_foreColor);
    // Its height is the list's: a layout stretches its width only.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Starts at the design size in twips; layoutBox then pins the height to the list's height.
    resize(Units::twipsSize(DesignWidth, DesignHeight));
    layoutBox();
}

QxCombo::~QxCombo()
{
    // The box is detached and deleted in the body, while this object is still whole, instead of
    // during the base class's cleanup of its children.
    m_box->detachOwner();
    delete m_box;
    m_box = nullptr;
}

QComboBox *QxCombo::cmbMain() const
{
    return m_box;
}

QComboBox *QxCombo::cmbExtItem() const
{
    return m_codes;
}

void QxCombo::setCodeListText(const QString &text)
{
    m_codes->setEditText(text);
}

QString QxCombo::Text2() const
{
    return m_codes->currentText();
}

quintptr QxCombo::hWnd() const
{
    return static_cast<quintptr>(effectiveWinId());
}

// ---- layout ----

void QxCombo::layoutBox()
{
    // The control's height always follows the list's. The resize here comes back through
    // resizeEvent, which then finds the heights equal and stops.
    const int h = m_box->sizeHint().height();
    m_box->setGeometry(0, 0, width(), h);
    if (height() != h)
        resize(width(), h);
}

QSize QxCombo::sizeHint() const
{
    return m_box->sizeHint();
}

QSize QxCombo::minimumSizeHint() const
{
    return QSize(m_box->minimumSizeHint().width(), m_box->sizeHint().height());
}

void QxCombo::resizeEvent(QResizeEvent *event)
{
    QxControl::resizeEvent(event);
    layoutBox();
}

void QxCombo::changeEvent(QEvent *event)
{
    QxControl::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // The list takes the control's font; its height follows.
        layoutBox();
        notifyChanged(QStringLiteral("Font"));
    } else if (event->type() == QEvent::EnabledChange) {
        notifyChanged(QStringLiteral("Enabled"));
    }
}

// Negative sizes count as 0, and the division drops part pixels. If TwipsPerPixel were 15, both
// 3000 and 3010 twips would give 200 pixels.
void QxCombo::SetListSize(int TwipWidth, int TwipHeight)
{
    // The list keeps its place and width; only the open list's size is set, in whole pixels.
    const int tpp = Units::TwipsPerPixel;
    m_box->setListWindowHeight(qMax(0, TwipHeight) / tpp);
    const int dropped = qMax(0, TwipWidth) / tpp;
    m_box->setDroppedWidth(dropped);
}

// ---- items ----

bool QxCombo::AddItem(const QString &Item, std::optional<int> Index, const QString &Item2)
{
    // An Index equal to ListCount is allowed and appends, just as leaving Index out does.
    const int count = m_box->count();
    int at = count;
    if (Index) {
        // The two lists must never fall out of step: an index the list cannot take adds nothing.
        if (*Index < 0 || *Index > count)
            return false;
        at = *Index;
    }
    // A numeric Item2 within the int range becomes the item's number through Numbers::roundToInt.
    // A non-numeric code, or one beyond ±2147483647, gives 0.
    int value = 0;
    if (NumberText::isNumeric(Item2)) {
        const double v = NumberText::toDouble(Item2);
        if (std::fabs(v) <= 2147483647.0)
            value = Numbers::roundToInt(v);
    }
    {
        // Any change of the current index that the insert causes happens under Quiet, so it raises
        // no Click.
        Quiet quiet(m_quietChanges);
        m_box->insertItem(at, Item);
        m_box->setItemData(at, value, ItemDataRole);
    }
    {
        // The code list's text is the selected item's code, whatever the insert does to its index.
        const QString text2 = Text2();
        m_codes->insertItem(at, Item2);
        // Lines the code list's index up with the visible list's, then puts back the edit text
        // that the insert or the index change may have replaced.
        m_codes->setCurrentIndex(m_box->currentIndex());
        setCodeListText(text2);
    }
    // NewIndex reports where the item went, whether the index was given or the item was appended.
    m_newIndex = at;
    return true;
}

void QxCombo::Clear()
{
    {
        // Leaves both lists empty, nothing selected, NewIndex at -1 and Text2 empty. No Click is
        // raised: the box's change is quiet and selectionHandled is not called.
        Quiet quiet(m_quietChanges);
        m_box->clear();
        m_box->setCurrentIndex(-1);
    }
    m_codes->clear();
    m_codes->setCurrentIndex(-1);
    setCodeListText(QString());
    m_newIndex = -1;
}

int QxCombo::ListCount() const
{
    return m_box->count();
}
int QxCombo::ListIndex() const
{
    return m_box->currentIndex();
}

bool QxCombo::setListIndex(int index)
{
    // Index -1 clears the selection.
    if (index < -1 || index >= m_box->count())
        return false;
    {
        Quiet quiet(m_quietChanges);
        m_box->setCurrentIndex(index);
    }
    // Handled here rather than by the signal, so Click is raised even when index was already
    // selected, as long as the box is not hidden.
    selectionHandled(index);
    notifyChanged(QStringLiteral("ListIndex"));
    return true;
}

void QxCombo::onCurrentIndexChanged(int index)
{
    // Changes the control makes itself are handled by the code that made them.
    if (m_quietChanges > 0)
        return;
    // Marks the change so that the activation following a user's pick does not handle it a second
    // time.
    m_userChanged = true;
    selectionHandled(index);
}

void QxCombo::onActivated(int index)
{
    // The user chose the item that was already selected: still a selection.
    if (!m_userChanged && m_quietChanges == 0)
        selectionHandled(index);
    // Cleared after every activation, so the next user pick starts fresh.
    m_userChanged = false;
}

void QxCombo::userChose(int index)
{
    // A different index goes through onCurrentIndexChanged, which handles it; the same index is
    // handled directly. No activation follows these picks, so the flag is cleared here.
    if (index != m_box->currentIndex())
        m_box->setCurrentIndex(index);
    else
        selectionHandled(index);
    m_userChanged = false;
}

void QxCombo::selectionHandled(int index)
{
    // Index -1, or an index with no code, leaves the code list unselected and its text empty.
    const bool inList = index >= 0 && index < m_codes->count();
    m_codes->setCurrentIndex(inList ? index : -1);
    setCodeListText(inList ? m_codes->itemText(index) : QString());
    // The list's own visible flag, which nothing hides: a list of a window still loading
    // (not on screen yet) selects with Click as well.
    if (!m_box->isHidden())
        emit Click();
}

QString QxCombo::Text() const
{
    const int i = m_box->currentIndex();
    return i >= 0 ? m_box->itemText(i) : QString();
}

bool QxCombo::setText(const QString &text)
{
    // Case is ignored and the first match wins; both ListIndex and Text are reported as changed. A
    // text not in the list changes nothing.
    for (int i = 0; i < m_box->count(); ++i) {
        if (m_box->itemText(i).compare(text, Qt::CaseInsensitive) == 0) {
            setListIndex(i);
            notifyChanged(QStringLiteral("Text"));
            return true;
        }
    }
    return false;
}

void QxCombo::setText2(const QString &text)
{
    setCodeListText(text);
    notifyChanged(QStringLiteral("Text2"));
}

std::optional<QString> QxCombo::List(int Index) const
{
    return itemText(m_box, Index);
}

bool QxCombo::setList(int Index, const QString &text)
{
    if (Index < 0 || Index >= m_box->count())
        return false;
    m_box->setItemText(Index, text);
    notifyChanged(QStringLiteral("List"));
    return true;
}

std::optional<QString> QxCombo::List2(int Index) const
{
    return itemText(m_codes, Index);
}

bool QxCombo::setList2(int Index, const QString &code)
{
    if (Index < 0 || Index >= m_codes->count())
        return false;
    // Rewriting a code leaves the code list's text as it was, as it does the other list.
    const QString text2 = Text2();
    m_codes->setItemText(Index, code);
    setCodeListText(text2);
    notifyChanged(QStringLiteral("List2"));
    return true;
}

std::optional<int> QxCombo::ItemData(int Index) const
{
    // With no item selected, -2 becomes -1, which gives no value.
    if (Index == -2)
        Index = m_box->currentIndex();
    if (Index < 0 || Index >= m_box->count())
        return std::nullopt;
    return m_box->itemData(Index, ItemDataRole).toInt();
}

bool QxCombo::setItemData(int Index, int value)
{
    if (Index < 0 || Index >= m_box->count())
        return false;
    m_box->setItemData(Index, value, ItemDataRole);
    notifyChanged(QStringLiteral("ItemData"));
    return true;
}

int QxCombo::FindItemData(int nItem) const
{
    // Returns the first item carrying that number, or -1 when none does.
    for (int i = 0; i < m_box->count(); ++i)
        if (m_box->itemData(i, ItemDataRole).toInt() == nItem)
            return i;
    return -1;
}

int QxCombo::FindCODE(const QString &code, bool bMoveListidx)
{
    int i = -1;
    // Unlike setText, codes must match exactly, case included. The first match is taken. The
    // selection moves only when a match is found and bMoveListidx is true.
    for (int k = 0; k < m_codes->count() && i < 0; ++k)
        if (m_codes->itemText(k) == code)
            i = k;
    if (i >= 0 && bMoveListidx)
        setListIndex(i);
    return i;
}

// ---- stored properties ----

void QxCombo::setBorderStyle(int value)
{
    m_borderStyle = value;
    notifyChanged(QStringLiteral("BorderStyle"));
}

void QxCombo::setBackStyle(int value)
{
    m_backStyle = value;
    notifyChanged(QStringLiteral("BackStyle"));
}

void QxCombo::setAutoTab(bool on)
{
    m_autoTab = on;
    notifyChanged(QStringLiteral("AutoTab"));
}

void QxCombo::setAutoShowItem(bool on)
{
    m_autoShowItem = on;
    notifyChanged(QStringLiteral("AutoShowItem"));
}

void QxCombo::setFocusEffect(bool on)
{
    m_focusEffect = on;
    notifyChanged(QStringLiteral("FocusEffect"));
}

void QxCombo::setFocusEffectParam(quint32 color)
{
    m_focusEffectParam = color;
    notifyChanged(QStringLiteral("FocusEffectParam"));
}

void QxCombo::applyBackground(quint32 color)
{
    // Stores and paints the colour without reporting a change; the focus colouring and
    // ReadProperties call it for that reason.
    m_backColor = color;
    const QColor c = Units::bgrColor(color);
    QPalette pal = m_box->palette();
    setEnabledColor(pal, QPalette::Base, c);
    setEnabledColor(pal, QPalette::Button, c);
    // Disabled states always get the fixed grey, whatever the chosen colour.
    const QColor grey = Units::bgrColor(ControlColor::DisabledGrey);
    pal.setColor(QPalette::Disabled, QPalette::Base, grey);
    pal.setColor(QPalette::Disabled, QPalette::Button, grey);
    m_box->setPalette(pal);
}

void QxCombo::setBackColor(quint32 color)
{
    applyBackground(color);
    notifyChanged(QStringLiteral("BackColor"));
}

void QxCombo::setForeColor(quint32 color)
{
    m_foreColor = color;
    const QColor c = Units::bgrColor(color);
    QPalette pal = m_box->palette();
    // The three text roles get the same colour in both enabled states, leaving the disabled look
    // to the palette.
    setEnabledColor(pal, QPalette::Text, c);
    setEnabledColor(pal, QPalette::ButtonText, c);
    setEnabledColor(pal, QPalette::WindowText, c);
    m_box->setPalette(pal);
    notifyChanged(QStringLiteral("ForeColor"));
}

// ---- keys and focus ----

bool QxCombo::boxKeyPress(QKeyEvent *event, bool fromOpenList)
{
    const int vk = KeyCodes::keyCode(event);
    // Tab raises no KeyDown and is left to the box, so focus moves as usual.
    if (vk == KeyCodes::Tab)
        return false;
    int code = vk;
    int shift = KeyCodes::shiftState(event->modifiers());
    emit KeyDown(code, shift);
    // A KeyDown handler cancels a known key by setting KeyCode to 0.
    bool consumed = vk != 0 && code == 0;
    // AutoTab acts on the code after the handlers have run. A handler that rewrites a key into
    // Return therefore moves focus. Left moves focus backwards.
    if (m_autoTab && (code == KeyCodes::Return || code == KeyCodes::Right || code == KeyCodes::Left)) {
        const bool backward = code == KeyCodes::Left;
        if (fromOpenList) {
            // The highlighted entry of the open list is the choice.
            const int row = m_box->view()->currentIndex().row();
            m_box->hidePopup();
            if (row >= 0)
                userChose(row);
        }
        SimulatedTab::send(m_box, backward);
        consumed = true;
    } else if (!m_autoTab && !fromOpenList && (code == KeyCodes::Right || code == KeyCodes::Left)) {
        // Left and Right step through a closed list.
        const int next = m_box->currentIndex() + (code == KeyCodes::Right ? 1 : -1);
        // At either end of the list the key is still used up, but the selection stays where it is.
        if (next >= 0 && next < m_box->count())
            userChose(next);
        consumed = true;
    }
    const int ascii = KeyCodes::keyAscii(event);
    if (ascii != 0) {
        int k = ascii;
        emit KeyPress(k);
        // A KeyPress handler that sets KeyAscii to 0 uses the key up.
        if (k == 0)
            consumed = true;
    }
    // True when the key was taken here.
    return consumed;
}

void QxCombo::boxKeyRelease(QKeyEvent *event)
{
    // A held key gives only one KeyUp, at the real release.
    if (event->isAutoRepeat())
        return;
    int code = KeyCodes::keyCode(event);
    int shift = KeyCodes::shiftState(event->modifiers());
    emit KeyUp(code, shift);
}

void QxCombo::boxFocusIn(QFocusEvent *event)
{
    // The focus filter decides which focus events count; the ones it refuses change neither the
    // colour nor the list.
    if (!m_focusFilter.acceptFocusIn(event))
        return;
    if (m_focusEffect)
        applyBackground(m_focusEffectParam);
    const Qt::FocusReason reason = event->reason();
    // A click opens the list by itself.
    const bool opens = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                       reason == Qt::OtherFocusReason || reason == Qt::ShortcutFocusReason;
    if (m_autoShowItem && opens) {
        // The list is opened later, through the event loop. The QPointer and the checks skip the
        // call if the box was deleted, lost focus or was hidden in the meantime.
        QPointer<QxComboBox> box(m_box);
        QMetaObject::invokeMethod(
            this,
            [box] {
                if (box && box->hasFocus() && box->isVisible())
                    box->showPopup();
            },
            Qt::QueuedConnection);
    }
}

void QxCombo::boxFocusOut(QFocusEvent *event)
{
    if (!m_focusFilter.acceptFocusOut(event))
        return;
    if (m_focusEffect)
        applyBackground(ControlColor::White);
}

// ---- property bag ----

void QxCombo::UserControl_InitProperties()
{
    // Colours and font are not reset here.
    m_borderStyle = 0;
    m_autoTab = true;
    m_autoShowItem = true;
    m_backStyle = 0;
    m_focusEffect = false;
    m_focusEffectParam = ControlColor::FocusDefault;
}

void QxCombo::UserControl_WriteProperties(PropertyBag &bag) const
{
    const QFont ambient = ambientFont();
    // A value equal to its default is left out of the bag. Text and Text2 use the texts cmbMain
    // and Combo2 as their defaults.
    bag.WriteProperty(QStringLiteral("BorderStyle"), m_borderStyle, 0);
    bag.WriteProperty(QStringLiteral("ListIndex"), m_box->currentIndex(), 0);
    bag.WriteProperty(QStringLiteral("AutoTab"), m_autoTab, true);
    bag.WriteProperty(QStringLiteral("AutoShowItem"), m_autoShowItem, true);
    bag.WriteProperty(QStringLiteral("Text"), Text(), QStringLiteral("cmbMain"));
    bag.WriteProperty(QStringLiteral("Text2"), Text2(), QStringLiteral("Combo2"));
    // Colours are stored as int, so 0x80000005 is stored as -2147483643. readColor's toLongLong
    // and cast to quint32 turn it back into 0x80000005.
    bag.WriteProperty(QStringLiteral("BackColor"), static_cast<int>(m_backColor),
                      static_cast<int>(ControlColor::WindowBackground));
    bag.WriteProperty(QStringLiteral("ForeColor"), static_cast<int>(m_foreColor),
                      static_cast<int>(ControlColor::WindowText));
    bag.WriteProperty(QStringLiteral("Enabled"), ownEnabled(), true);
    // The font is compared with the ambient font, so a font that is only inherited is not stored.
    bag.WriteProperty(QStringLiteral("Font"), m_box->font(), ambient);
    bag.WriteProperty(QStringLiteral("BackStyle"), m_backStyle, 0);
    bag.WriteProperty(QStringLiteral("FocusEffect"), m_focusEffect, false);
    bag.WriteProperty(QStringLiteral("FocusEffectParam"), static_cast<int>(m_focusEffectParam),
                      static_cast<int>(ControlColor::FocusDefault));
}

void QxCombo::UserControl_ReadProperties(const PropertyBag &bag)
{
    const QFont ambient = ambientFont();
    auto readColor = [&bag](const char *key, quint32 def) {
        return static_cast<quint32>(bag.ReadProperty(QLatin1String(key), static_cast<int>(def)).toLongLong());
    };
    m_borderStyle = bag.ReadProperty(QStringLiteral("BorderStyle"), 0).toInt();
    m_autoTab = bag.ReadProperty(QStringLiteral("AutoTab"), true).toBool();
    m_autoShowItem = bag.ReadProperty(QStringLiteral("AutoShowItem"), true).toBool();
    // The background is applied without a change report. ForeColor, Enabled and Font go through
    // their setters, which report changes.
    applyBackground(readColor("BackColor", ControlColor::WindowBackground));
    setForeColor(readColor("ForeColor", ControlColor::WindowText));
    setOwnEnabled(bag.ReadProperty(QStringLiteral("Enabled"), true).toBool());
    setFont(bag.ReadProperty(QStringLiteral("Font"), ambient).value<QFont>());
    m_backStyle = bag.ReadProperty(QStringLiteral("BackStyle"), 0).toInt();
    m_focusEffect = bag.ReadProperty(QStringLiteral("FocusEffect"), false).toBool();
    m_focusEffectParam = readColor("FocusEffectParam", ControlColor::FocusDefault);
}
