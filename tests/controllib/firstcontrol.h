#pragma once

#include "qxcontrols/qxcombo.h"
#include "qxcontrols/qxtext.h"
#include "shots.h"

#include <QComboBox>
#include <QFontInfo>
#include <QLineEdit>
#include <QTest>

// The library's QxText or QxCombo on a window of its own, shown: the family its box draws in,
// the control's size hint and its height, one a line ("" for another class). Its picture is
// kept as first_<cls>.png where pictures are wanted.
inline QString shownControl(const QString &cls)
{
    QWidget window;
    QWidget *control = nullptr;
    QWidget *box = nullptr;
    if (cls == QLatin1String("QxText")) {
        auto *text = new QxControls::QxText(&window);
        text->setText(QStringLiteral("한글 상품명 Abc"));
        control = text;
        box = text->txtBox();
    } else if (cls == QLatin1String("QxCombo")) {
        auto *combo = new QxControls::QxCombo(&window);
        combo->AddItem(QStringLiteral("라벨 프린터"));
        combo->setListIndex(0);
        control = combo;
        box = combo->findChild<QComboBox *>();
    } else {
        return {};
    }
    const QSize hint = control->sizeHint();
    window.show();
    if (!QTest::qWaitForWindowExposed(&window) || !saveShot(&window, QStringLiteral("first_%1.png").arg(cls)))
        return {};
    return QStringLiteral("%1\n%2x%3\n%4")
        .arg(QFontInfo(box->font()).family())
        .arg(hint.width())
        .arg(hint.height())
        .arg(control->height());
}
