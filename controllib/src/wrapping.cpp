/*
 * Embeds one widget in another through a zero-margin vertical layout. wrapControl makes the inner
 * control fill the outer widget, take its focus, size policy and font, and start at its size.
 * wrapDialog turns the inner dialog into a child widget, copies its title and icon, fixes the
 * outer size to the layout's and forwards accept and reject.
 */
#include "wrapping.h"

#include "focusreasonfilter.h"
#include "qxcontrol.h"
#include "shownfont.h"

#include <QVBoxLayout>

namespace QxControls {

void wrapControl(QWidget *outer, QxControl *inner)
{
    inner->setWrapped(true);
    auto *layout = new QVBoxLayout(outer);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(inner);
    outer->setFocusProxy(inner);
    // A host's layout sizes outer as it would inner, and inner fills whatever outer gets.
    outer->setSizePolicy(inner->sizePolicy());
    inner->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    followShownFont(outer, inner->font(), [inner](const QFont &f) { inner->setFont(f); });
    outer->resize(inner->size());
}

void wrapDialog(QDialog *outer, QDialog *inner)
{
    outer->setProperty(FocusReasonFilter::ownedDialogProperty(), true);
    // Without Qt::Widget the inner dialog would stay a separate top-level window instead of a
    // child in the layout.
    inner->setWindowFlags(Qt::Widget);
    outer->setWindowTitle(inner->windowTitle());
    outer->setWindowIcon(inner->windowIcon());
    auto *layout = new QVBoxLayout(outer);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(inner);
    QObject::connect(inner, &QDialog::accepted, outer, &QDialog::accept);
    QObject::connect(inner, &QDialog::rejected, outer, &QDialog::reject);
}

} // namespace QxControls
