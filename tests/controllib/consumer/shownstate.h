#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QComboBox>
#include <QFont>
#include <QFontInfo>
#include <QLineEdit>
#include <QMetaProperty>
#include <QStringList>
#include <QWidget>

// What a control of the library shows, as text, to compare one control built two ways: its own
// members but hWnd, whether it can be used, and for each of its shown parts where it lies,
// whether it can be used, the font it really draws with, its text and, for a box, its alignment.
namespace ShownState {

inline QString valueText(const QMetaProperty &p, const QVariant &v)
{
    if (p.isEnumType())
        return QString::fromLatin1(p.enumerator().valueToKey(v.toInt()));
    if (v.metaType().id() == QMetaType::QFont)
        return v.value<QFont>().toString();
    if (v.metaType().id() == QMetaType::QColor)
        return v.value<QColor>().name(QColor::HexArgb);
    return v.toString();
}

inline QStringList of(QWidget *control)
{
    QStringList out;
    const QMetaObject *meta = control->metaObject();
    for (int i = QWidget::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const QMetaProperty p = meta->property(i);
        if (qstrcmp(p.name(), "hWnd") != 0)
            out << QString::fromLatin1(p.name()) + QLatin1Char('=') + valueText(p, p.read(control));
    }
    out << QStringLiteral("usable=%1 size=%2x%3")
               .arg(control->isEnabled())
               .arg(control->width())
               .arg(control->height());
    const QList<QWidget *> parts = control->findChildren<QWidget *>();
    for (QWidget *w : parts) {
        if (!w->isVisibleTo(control))
            continue;
        QString text;
        if (auto *edit = qobject_cast<QLineEdit *>(w))
            text = edit->displayText() + QStringLiteral(" aligned=%1").arg(int(edit->alignment()));
        else if (auto *button = qobject_cast<QAbstractButton *>(w))
            text = button->text();
        else if (auto *combo = qobject_cast<QComboBox *>(w))
            text = combo->currentText();
        const QRect r(w->mapTo(control, QPoint(0, 0)), w->size());
        const QFontInfo shown(w->font());
        out << QStringLiteral("%1 %2 usable=%3 at=%4,%5 %6x%7 font=%8 %9 text=%10")
                   .arg(QLatin1String(w->metaObject()->className()), w->objectName())
                   .arg(w->isEnabled())
                   .arg(r.x())
                   .arg(r.y())
                   .arg(r.width())
                   .arg(r.height())
                   .arg(shown.family())
                   .arg(shown.pointSizeF())
                   .arg(text);
    }
    return out;
}

} // namespace ShownState
