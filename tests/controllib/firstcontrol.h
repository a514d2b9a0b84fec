#pragma once

#include "qxcontrols/qxcombo.h"
#include "qxcontrols/qxtext.h"

#include <QComboBox>
#include <QFontInfo>
#include <QLineEdit>
#include <QTest>

// The library's QxText or QxCombo on a window of its own, shown: the family its box draws in,
// the control's size hint and its height, one a line ("" for another class).
inline QString shownControl(const QString &cls)
{
    QWidget window;
    QWidget *control = nullptr;
    QWidget *box = nullptr;
    if (cls == QLatin1String("QxText")) {
        auto *text = new QxControls::QxText(&window);
        control = text;
        box = text->txtBox();
    } else if (cls == QLatin1String("QxCombo")) {
        auto *combo = new QxControls::QxCombo(&window);
        control = combo;
        box = combo->findChild<QComboBox *>();
    } else {
        return {};
    }
    const QSize hint = control->sizeHint();
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return {};
    return QStringLiteral("%1\n%2x%3\n%4")
        .arg(QFontInfo(box->font()).family())
        .arg(hint.width())
        .arg(hint.height())
        .arg(control->height());
}
