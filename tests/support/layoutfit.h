#pragma once

#include "shots.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <memory>
#include <vector>

// Whether a control that a layout has sized shows its parts whole: each part inside the widget
// that holds it, each text box and list a whole line of text in its font, each date box its
// whole date, each button its picture and caption. Qt only, so a project built against the
// installed control library uses it too.
namespace LayoutFit {

// Where a line edit draws its line of text, as QLineEdit::paintEvent lays it out: the style's
// contents rectangle without the text margins, 2 pixels in on either side; the painter clips
// to it.
inline QRect textArea(const QLineEdit *edit)
{
    QStyleOptionFrame opt;
    opt.initFrom(edit);
    opt.rect = edit->contentsRect();
    opt.lineWidth =
        edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, edit) : 0;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    const QRect r = edit->style()->subElementRect(QStyle::SE_LineEditContents, &opt, edit);
    return r.marginsRemoved(edit->textMargins()).adjusted(2, 0, -2, 0);
}

inline QRect textArea(const QComboBox *combo)
{
    QStyleOptionComboBox opt;
    opt.initFrom(combo);
    opt.editable = combo->isEditable();
    opt.frame = combo->hasFrame();
    opt.subControls = QStyle::SC_All;
    opt.currentText = combo->currentText();
    return combo->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, combo);
}

inline QString describe(const QWidget *w)
{
    QString name = QLatin1String(w->metaObject()->className());
    if (!w->objectName().isEmpty())
        name += QLatin1Char(' ') + w->objectName();
    const QVariant index = w->property("Index");
    if (index.isValid())
        name += QStringLiteral("(%1)").arg(index.toInt());
    return name;
}

inline QString sizeText(const QSize &s)
{
    return QStringLiteral("%1x%2").arg(s.width()).arg(s.height());
}

// What does not fit in control as it is laid out now, one line each; empty when all fits.
inline QStringList faults(const QWidget *control)
{
    QStringList out;
    if (control->width() <= 0 || control->height() <= 0)
        out << QStringLiteral("%1 is %2").arg(describe(control), sizeText(control->size()));
    const QList<QWidget *> parts = control->findChildren<QWidget *>();
    for (const QWidget *w : parts) {
        if (w->isWindow() || !w->isVisibleTo(control))
            continue;
        const QWidget *holder = w->parentWidget();
        if (!holder->rect().contains(w->geometry()))
            out << QStringLiteral("%1 at %2,%3 %4 lies outside %5 of %6")
                       .arg(describe(w))
                       .arg(w->x())
                       .arg(w->y())
                       .arg(sizeText(w->size()), describe(holder), sizeText(holder->size()));
        const QFontMetrics fm(w->font());
        const auto lineFits = [&](const QRect &area) {
            if (area.height() < fm.height())
                out << QStringLiteral("%1: a line of text is %2 high, its room %3")
                           .arg(describe(w))
                           .arg(fm.height())
                           .arg(area.height());
        };
        if (const auto *edit = qobject_cast<const QLineEdit *>(w)) {
            // Qt's own least height for a line of text with the box's margins.
            if (edit->height() < edit->QLineEdit::minimumSizeHint().height())
                out << QStringLiteral("%1 is %2 high, at least %3 wanted")
                           .arg(describe(w))
                           .arg(edit->height())
                           .arg(edit->QLineEdit::minimumSizeHint().height());
            const QRect area = textArea(edit);
            lineFits(area);
            // A date box shows all of its text, and the caret behind it.
            const int caret = edit->style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, edit);
            const int needed = fm.horizontalAdvance(edit->displayText()) + caret;
            if (!edit->inputMask().isEmpty() && area.width() < needed)
                out << QStringLiteral("%1: \"%2\" is %3 wide, its room %4")
                           .arg(describe(w), edit->displayText())
                           .arg(needed)
                           .arg(area.width());
        } else if (const auto *combo = qobject_cast<const QComboBox *>(w)) {
            lineFits(textArea(combo));
        } else if (const auto *button = qobject_cast<const QAbstractButton *>(w)) {
            if (!button->icon().isNull() &&
                !QRect(QPoint(), w->size()).contains(QRect(QPoint(), button->iconSize())))
                out << QStringLiteral("%1: its picture is %2, the button %3")
                           .arg(describe(w), sizeText(button->iconSize()), sizeText(w->size()));
            const QSize caption(fm.horizontalAdvance(button->text()), fm.height());
            if (!button->text().isEmpty() && (caption.width() > w->width() || caption.height() > w->height()))
                out << QStringLiteral("%1: its caption is %2, the button %3")
                           .arg(describe(w), sizeText(caption), sizeText(w->size()));
        }
    }
    return out;
}

// The shown children of holder that cover one another, one line a pair; empty when none does.
// A window laid out by hand can fit every part in its holder and still hide one part under
// another.
inline QStringList overlaps(const QWidget *holder)
{
    QStringList out;
    QList<const QWidget *> shown;
    for (const QWidget *w : holder->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (!w->isWindow() && w->isVisibleTo(holder))
            shown << w;
    for (int i = 0; i < shown.size(); ++i)
        for (int j = i + 1; j < shown.size(); ++j)
            if (shown[i]->geometry().intersects(shown[j]->geometry()))
                out << QStringLiteral("%1 and %2 overlap").arg(describe(shown[i]), describe(shown[j]));
    return out;
}

enum class Layout
{
    Form,   // a QFormLayout row with a label, as a dialog lays out its fields
    Column, // a QVBoxLayout between a label and a plain box
};

enum class Size
{
    Hint,    // the window at its size hint
    Minimum, // the window as small as its layout lets it be
};

// A window that holds control (it takes it) in a layout of the kind given.
struct Host
{
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QWidget *control;
    QLineEdit *after = new QLineEdit;

    Host(Layout kind, QWidget *c) : control(c)
    {
        auto *label = new QLabel(QStringLiteral("기간"));
        if (kind == Layout::Form) {
            auto *form = new QFormLayout(window.get());
            form->addRow(label, control);
            form->addRow(QStringLiteral("비고"), after);
        } else {
            auto *column = new QVBoxLayout(window.get());
            column->addWidget(label);
            column->addWidget(control);
            column->addWidget(after);
        }
    }

    // Shows the window at the size given and waits until it is laid out.
    bool show(Size size)
    {
        window->resize(size == Size::Hint ? window->sizeHint() : window->minimumSizeHint());
        window->show();
        return QTest::qWaitForWindowExposed(window.get());
    }
};

// The ways a host sizes a control: the window at its hint or its smallest, in the control's
// design font or 16 pt, and the font growing to 16 pt on a shown window.
struct Case
{
    const char *name;
    Size size;
    bool large;      // 16 pt from the start
    bool growsLater; // 16 pt once the window is shown
};
inline const Case Cases[] = {
    {"design font at the hint", Size::Hint, false, false},
    {"design font at the minimum", Size::Minimum, false, false},
    {"16 pt at the hint", Size::Hint, true, false},
    {"16 pt at the minimum", Size::Minimum, true, false},
    {"font grows on a shown window", Size::Minimum, false, true},
};

// The controls of a test: a name and a function that makes a new one.
using Controls = std::vector<std::pair<const char *, std::function<QWidget *()>>>;

// One row per control, layout and case: columns control and way (indexes into controls and
// Cases) and layout.
inline void addRows(const Controls &controls)
{
    QTest::addColumn<int>("control");
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<int>("way");
    for (int i = 0; i < int(controls.size()); ++i)
        for (Layout layout : {Layout::Form, Layout::Column})
            for (int c = 0; c < int(std::size(Cases)); ++c)
                QTest::addRow("%s in a %s, %s", controls[i].first, layout == Layout::Form ? "form" : "column",
                              Cases[c].name)
                    << i << layout << c;
}

inline QFont larger(const QWidget *control)
{
    QFont f = control->font();
    f.setPointSizeF(16);
    return f;
}

// Runs the row's case on a new control of the row in a window of its own, and keeps a picture
// of the window named prefix and the row.
inline void runRow(const Controls &controls, const QString &prefix)
{
    QFETCH(int, control);
    QFETCH(Layout, layout);
    QFETCH(int, way);
    const Case &c = Cases[way];
    QWidget *made = controls[control].second();
    if (c.large)
        made->setFont(larger(made));
    Host host(layout, made);
    QVERIFY(host.show(c.size));
    QVERIFY2(faults(made).isEmpty(), qPrintable(faults(made).join(QStringLiteral("; "))));
    if (c.growsLater) {
        const int before = made->sizeHint().height();
        made->setFont(larger(made));
        QVERIFY(made->sizeHint().height() > before);
        QTRY_VERIFY2(faults(made).isEmpty(), qPrintable(faults(made).join(QStringLiteral("; "))));
    }
    QVERIFY(saveShot(host.window.get(),
                     prefix + QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".png")));
}

} // namespace LayoutFit
