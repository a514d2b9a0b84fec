#include "qxcontrols/frmeasydate.h"

#include "frmeasydate.h"
#include "maskeddatebox.h"

#include <QVBoxLayout>

namespace QxControls {

struct FrmEasyDate::Data
{
    ::FrmEasyDate *inner = nullptr;
};

// The program's quick-period dialog inside a window that does not stay on top.
FrmEasyDate::FrmEasyDate(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_d(std::make_unique<Data>())
{
    setObjectName(QStringLiteral("FrmEasyDate"));
    m_d->inner = new ::FrmEasyDate(this);
    m_d->inner->setWindowFlags(Qt::Widget);
    setWindowTitle(m_d->inner->windowTitle());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(m_d->inner);
    connect(m_d->inner, &QDialog::accepted, this, &QDialog::accept);
    connect(m_d->inner, &QDialog::rejected, this, &QDialog::reject);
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
QLineEdit *FrmEasyDate::qxDT(int index) const
{
    return index == 0 || index == 1 ? m_d->inner->meDate(index) : nullptr;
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
