/*
 * Wraps the program's quick-period dialog as the library's FrmEasyDate. The inner dialog calls a
 * callback for each of its two date boxes. The callback builds a QxDateAdv in the given place,
 * keeps it for qxDT1 or qxDT2, and returns the masked box inside it for the inner dialog to work
 * with. The rest of the members pass straight through to the inner dialog.
 */
#include "qxcontrols/frmeasydate.h"

#include "frmeasydate.h"
#include "maskeddatebox.h"
#include "qxcontrols/qxdateadv.h"
#include "units.h"
#include "shownfont.h"
#include "wrapping.h"

#include <array>

namespace QxControls {

struct FrmEasyDate::Data
{
    ::FrmEasyDate *inner = nullptr;
    // Indexed by the callback's index, 0 for qxDT1 and 1 for qxDT2. An entry stays null until the
    // inner dialog has asked for that box.
    std::array<QxDateAdv *, 2> boxes{};
};

// The program's quick-period dialog with QxDateAdv boxes.
FrmEasyDate::FrmEasyDate(QWidget *parent) : QDialog(parent, WrapperFlags), m_d(std::make_unique<Data>())
{
    installDesignFonts();
    setObjectName(QStringLiteral("FrmEasyDate"));
    Data *d = m_d.get();
    // The callback captures Data rather than this, and gets the place in twips, converted here to
    // pixels. The returned pointer is null if meDate's box is not a MaskedDateBox.
    m_d->inner = new ::FrmEasyDate(this, [d](::FrmEasyDate *dialog, int index, const QRect &twips) {
        auto *box = new QxDateAdv(dialog);
        box->setObjectName(index == 0 ? QStringLiteral("qxDT1") : QStringLiteral("qxDT2"));
        box->setGeometry(Units::twipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
        d->boxes[index] = box;
        return qobject_cast<MaskedDateBox *>(box->meDate());
    });
    wrapDialog(this, m_d->inner);
    // Its size is known before it is shown, so the caller can place it.
    setFixedSize(m_d->inner->size());
}

FrmEasyDate::~FrmEasyDate() = default;

bool FrmEasyDate::OK() const
{
    return m_d->inner->OK();
}
QString FrmEasyDate::Text1() const
{
    return m_d->inner->Text1();
}
void FrmEasyDate::setText1(const QString &text)
{
    m_d->inner->setText1(text);
}
QString FrmEasyDate::Text2() const
{
    return m_d->inner->Text2();
}
void FrmEasyDate::setText2(const QString &text)
{
    m_d->inner->setText2(text);
}
QxDateAdv *FrmEasyDate::qxDT1() const
{
    return m_d->boxes[0];
}
QxDateAdv *FrmEasyDate::qxDT2() const
{
    return m_d->boxes[1];
}
QPushButton *FrmEasyDate::cmdTermCng(int index) const
{
    return m_d->inner->cmdTermCng(index);
}
QPushButton *FrmEasyDate::cmdMvDate(int index) const
{
    return m_d->inner->cmdMvDate(index);
}
QPushButton *FrmEasyDate::cmdOK() const
{
    return m_d->inner->cmdOK();
}
QPushButton *FrmEasyDate::cmdClose() const
{
    return m_d->inner->cmdClose();
}

} // namespace QxControls
