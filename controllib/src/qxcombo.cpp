/*
 * Wraps the program's combo control, ::QxCombo, as the library's QxCombo. The constructor builds
 * the inner control, passes its Click and DblClick signals and its key events on, and makes the
 * wrapper report the focus leaving it. Nearly every member forwards to the inner control. AddItem
 * adds one rule of its own, setting each new item's value from its text. The colour properties
 * turn the inner control's stored &HBBGGRR numbers into QColor and back, and keep a stored system
 * colour when its own shown colour is written back.
 */
#include "qxcontrols/qxcombo.h"

#include "bagdata.h"
#include "keyforward.h"
#include "leavingfocus.h"
#include "numbers.h"
#include "numbertext.h"
#include "olecolor.h"
#include "qxcombo.h"
#include "shownfont.h"
#include "wrapping.h"

#include <QComboBox>
#include <cmath>
#include <limits>

namespace QxControls {

struct QxCombo::Data
{
    ::QxCombo *inner = nullptr;
};

QxCombo::QxCombo(QWidget *parent) : QWidget(parent), m_d(std::make_unique<Data>())
{
    installDesignFonts();
    auto *in = new ::QxCombo(this);
    m_d->inner = in;
    wrapControl(this, in);
    connect(in, &::QxCombo::DblClick, this, &QxCombo::DblClick);
    forwardKeyEvents(in, this);
    connect(in, &::QxCombo::Click, this, &QxCombo::Click);
    // This comes last, because reportLeaving watches only the parts that exist when it is called.
    reportLeaving(this);
}

QxCombo::~QxCombo() = default;

int QxCombo::BorderStyle() const
{
    return m_d->inner->BorderStyle();
}
void QxCombo::setBorderStyle(int value)
{
    m_d->inner->setBorderStyle(value);
}

// Returns false in three cases: a numeric text that rounds outside int, an Index that is given but
// does not convert to int, or a refusal from the inner AddItem. A text that is not numeric gets
// the value 0. Example: "3000000000" rounds above 2147483647 and is refused before anything is
// added.
bool QxCombo::AddItem(const QString &Item, const QVariant &Index, const QString &Item2)
{
    // A numeric text is also the item's value, rounded to a whole Long. Out of that range the
    // item is refused before either list changes, so texts and codes stay paired.
    int value = 0;
    if (NumberText::isNumeric(Item)) {
        const double rounded = Numbers::roundHalfEven(NumberText::toDouble(Item));
        if (!std::isfinite(rounded) || rounded < double(std::numeric_limits<int>::min()) ||
            rounded > double(std::numeric_limits<int>::max()))
            return false;
        value = static_cast<int>(rounded);
    }
    std::optional<int> index;
    // An invalid QVariant, meaning no Index was passed, leaves index empty, so the inner control
    // chooses where the item goes. An Index such as "abc" fails the conversion and refuses the
    // item.
    if (Index.isValid()) {
        bool ok = false;
        const int i = Index.toInt(&ok);
        if (!ok)
            return false;
        index = i;
    }
    if (!m_d->inner->AddItem(Item, index, Item2))
        return false;
    // The code only goes into the code list: the value comes from the text alone.
    m_d->inner->setItemData(m_d->inner->NewIndex(), value);
    return true;
}

void QxCombo::Clear()
{
    m_d->inner->Clear();
}
int QxCombo::ListCount() const
{
    return m_d->inner->ListCount();
}
int QxCombo::ListIndex() const
{
    return m_d->inner->ListIndex();
}
void QxCombo::setListIndex(int index)
{
    m_d->inner->setListIndex(index);
}
bool QxCombo::AutoTab() const
{
    return m_d->inner->AutoTab();
}
void QxCombo::setAutoTab(bool on)
{
    m_d->inner->setAutoTab(on);
}
bool QxCombo::AutoShowItem() const
{
    return m_d->inner->AutoShowItem();
}
void QxCombo::setAutoShowItem(bool on)
{
    m_d->inner->setAutoShowItem(on);
}
void QxCombo::SetListSize(int w, int h)
{
    m_d->inner->SetListSize(w, h);
}
QString QxCombo::Text() const
{
    return m_d->inner->Text();
}
void QxCombo::setText(const QString &text)
{
    m_d->inner->setText(text);
}
QString QxCombo::Text2() const
{
    return m_d->inner->Text2();
}
void QxCombo::setText2(const QString &text)
{
    m_d->inner->setText2(text);
}

// A missing item becomes an invalid QVariant, so a caller can tell an absent entry from an empty
// text.
static QVariant fromOptional(const std::optional<QString> &v)
{
    return v ? QVariant(*v) : QVariant();
}

QVariant QxCombo::List(int Index) const
{
    return fromOptional(m_d->inner->List(Index));
}
bool QxCombo::setList(int Index, const QString &text)
{
    return m_d->inner->setList(Index, text);
}
QVariant QxCombo::List2(int Index) const
{
    return fromOptional(m_d->inner->List2(Index));
}
bool QxCombo::setList2(int Index, const QString &code)
{
    return m_d->inner->setList2(Index, code);
}

// The same rule applies here: no data at Index gives an invalid QVariant, not 0.
QVariant QxCombo::ItemData(int Index) const
{
    const auto v = m_d->inner->ItemData(Index);
    return v ? QVariant(*v) : QVariant();
}

bool QxCombo::setItemData(int Index, int value)
{
    return m_d->inner->setItemData(Index, value);
}
int QxCombo::NewIndex() const
{
    return m_d->inner->NewIndex();
}
int QxCombo::FindItemData(int nItem) const
{
    return m_d->inner->FindItemData(nItem);
}
int QxCombo::FindCODE(const QString &CODE, bool bMoveListidx)
{
    return m_d->inner->FindCODE(CODE, bMoveListidx);
}
QColor QxCombo::BackColor() const
{
    return shownColor(m_d->inner->BackColor());
}
// storedColor compares the colour with what the current stored value shows. Writing back that same
// colour keeps the stored value, which may be a system colour; any other colour is stored as its
// &HBBGGRR number.
void QxCombo::setBackColor(const QColor &c)
{
    m_d->inner->setBackColor(storedColor(m_d->inner->BackColor(), c));
}
QColor QxCombo::ForeColor() const
{
    return shownColor(m_d->inner->ForeColor());
}
void QxCombo::setForeColor(const QColor &c)
{
    m_d->inner->setForeColor(storedColor(m_d->inner->ForeColor(), c));
}
// Reads the font of the visible list, cmbMain, not this wrapper's font.
QFont QxCombo::Font() const
{
    return m_d->inner->cmbMain()->font();
}
int QxCombo::BackStyle() const
{
    return m_d->inner->BackStyle();
}
void QxCombo::setBackStyle(int value)
{
    m_d->inner->setBackStyle(value);
}
// The id comes from the inner control, unlike the date controls, which report their own
// effectiveWinId.
qulonglong QxCombo::hWnd() const
{
    return m_d->inner->hWnd();
}
bool QxCombo::FocusEffect() const
{
    return m_d->inner->FocusEffect();
}
void QxCombo::setFocusEffect(bool on)
{
    m_d->inner->setFocusEffect(on);
}
quint32 QxCombo::FocusEffectParam() const
{
    return m_d->inner->FocusEffectParam();
}
void QxCombo::setFocusEffectParam(quint32 color)
{
    m_d->inner->setFocusEffectParam(color);
}
void QxCombo::UserControl_InitProperties()
{
    m_d->inner->UserControl_InitProperties();
}
void QxCombo::UserControl_ReadProperties(const PropertyBag &bag)
{
    // The public bag is unwrapped with BagAccess::inner, so the inner control reads and writes the
    // same storage.
    m_d->inner->UserControl_ReadProperties(BagAccess::inner(bag));
    QWidget::setFont(m_d->inner->font()); // the font loaded into the list
}
void QxCombo::UserControl_WriteProperties(PropertyBag &bag) const
{
    m_d->inner->UserControl_WriteProperties(BagAccess::inner(bag));
}
QComboBox *QxCombo::cmbMain() const
{
    return m_d->inner->cmbMain();
}
QComboBox *QxCombo::cmbExtItem() const
{
    return m_d->inner->cmbExtItem();
}

} // namespace QxControls
