/*
 * Implements the date-range control: two framed date boxes with a quick-period button between
 * them. Each box has its own DateBoxRules, and both share the one m_options. Events from both
 * rules objects feed the same control signals, so a signal does not say which box raised it.
 * Layout uses the static rowTwips and sizeAround. The button runs FrmEasyDate through
 * runQuickPeriod and writes both dates back after OK. Today's date from Clock is both a new
 * control's value and the stored default of both texts.
 */
#include "qxterm.h"

#include "clock.h"
#include "datetext.h"
#include "frmeasydate.h"
#include "maskeddatebox.h"
#include "propertybag.h"
#include "units.h"

#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QToolButton>

QxTerm::QxTerm(QWidget *parent) : QxDateFamily(parent)
{
    for (int i = 0; i < 2; ++i) {
        m_parts[i] = DateBoxParts::create(this, true);
        m_parts[i].setIndex(i);
        // Both boxes check before and after a focus move, like the framed QxDate.
        m_rules[i] = new DateBoxRules(m_parts[i], &m_options, DateCheckMode::BeforeAndAfterMove, this, this);
        forwardEvents(m_rules[i]);
    }
    m_advn = createQuickPeriodButton(this);
    connect(m_advn, &QPushButton::clicked, this, &QxTerm::quickPeriodClicked);
    // Box 0, the quick-period button, box 1: the order the user tabs through.
    setTabOrder(m_parts[0].box, m_parts[0].button);
    setTabOrder(m_parts[0].button, m_advn);
    setTabOrder(m_advn, m_parts[1].box);
    setTabOrder(m_parts[1].box, m_parts[1].button);
    // Focus given to the control goes to the start box.
    setFocusProxy(m_parts[0].box);

    // A new control shows today in both boxes.
    const QString today = DateText::format(Clock::today());
    m_parts[0].box->putText(today);
    m_parts[1].box->putText(today);
    resize(Units::twipsSize(DesignWidth, DesignHeight));
    UserControl_Resize();
}

QString QxTerm::Text1() const
{
    return m_rules[0]->text();
}

void QxTerm::setText1(const QString &text)
{
    m_rules[0]->setText(text);
    notifyChanged(QStringLiteral("Text1"));
}

QString QxTerm::Text2() const
{
    return m_rules[1]->text();
}

void QxTerm::setText2(const QString &text)
{
    m_rules[1]->setText(text);
    notifyChanged(QStringLiteral("Text2"));
}

void QxTerm::setEasyDateShowPos(int value)
{
    m_easyDateShowPos = value;
    notifyChanged(QStringLiteral("EasyDateShowPos"));
}

void QxTerm::ToDay()
{
    m_rules[0]->putToday();
    // Only the start box goes through the rules; the end box copies its box text as it stands, so
    // both show the same day.
    m_parts[1].box->putText(m_parts[0].box->boxText());
}

void QxTerm::ThisMonth()
{
    const QDate today = Clock::today();
    // Start is the 1st of the current month and end is today: on day 17 this gives day 1 to day
    // 17. It writes straight into the boxes, with no property-change report.
    m_parts[0].box->putText(DateText::format(QDate(today.year(), today.month(), 1)));
    m_parts[1].box->putText(DateText::format(today));
}

void QxTerm::ThisYear()
{
    const QDate today = Clock::today();
    // Start is the 1st of January of the current year; end is today.
    m_parts[0].box->putText(DateText::format(QDate(today.year(), 1, 1)));
    m_parts[1].box->putText(DateText::format(today));
}

QPushButton *QxTerm::createQuickPeriodButton(QWidget *parent)
{
    auto *button = new QPushButton(QStringLiteral("▼"), parent);
    button->setObjectName(QStringLiteral("cmdAdvn"));
    button->setFocusPolicy(Qt::StrongFocus);
    button->setAutoDefault(false);
    QPalette pal = button->palette();
    pal.setColor(QPalette::Button, Units::bgrColor(0x00C0FFC0u));
    button->setPalette(pal);
    button->setGeometry(Units::twipsRect(1845, 0, 240, 390));
    // The button keeps its width whatever the boxes' font, so its caption keeps its own.
    button->setFont(QxDateFamily::designFont());
    return button;
}

std::array<QRect, 3> QxTerm::rowTwips(const QSize &controlTwips, int buttonWidthTwips)
{
    const int H = controlTwips.height();
    // The 60 twips are two 30-twip gaps around the button, and the rest is split between the
    // boxes, clamped at 0. For 3960 twips wide with a 240-twip button, half is (3960-240-60)/2 =
    // 1830. The start box then takes 0..1830, the button 1860..2100 and the end box 2130..3960; an
    // odd remainder is dropped.
    const int half = qMax(0, (controlTwips.width() - buttonWidthTwips - 60) / 2);
    return {QRect(0, 0, half, H), QRect(half + 30, 0, buttonWidthTwips, H),
            QRect(buttonWidthTwips + half + 60, 0, half, H)};
}

QSize QxTerm::sizeAround(const QSize &frameSize, const QWidget *button)
{
    // This is the reverse of rowTwips: two frames plus the button plus the 60 gap twips, with the
    // pixel widths turned into twips so the gaps add in their own unit; the height is the frame's.
    return Units::twipsSize(2 * Units::pxToTwips(frameSize.width()) + Units::pxToTwips(button->width()) + 60,
                            Units::pxToTwips(frameSize.height()));
}

QSize QxTerm::sizeHint() const
{
    // The larger of the two boxes' hints, so either date fits; both frames are sized as the start
    // one.
    const QSize box = m_parts[0].box->sizeHint().expandedTo(m_parts[1].box->sizeHint());
    return sizeAround(m_parts[0].sizeAround(box), m_advn);
}

QSize QxTerm::minimumSizeHint() const
{
    const QSize box = m_parts[0].box->minimumSizeHint().expandedTo(m_parts[1].box->minimumSizeHint());
    return sizeAround(m_parts[0].sizeAround(box), m_advn);
}

void QxTerm::UserControl_Resize()
{
    // Both sizes are taken in twips, which rowTwips and placeFramed work in; the button keeps its
    // current width.
    const auto row = rowTwips(QSize(Units::pxToTwips(width()), Units::pxToTwips(height())),
                              Units::pxToTwips(m_advn->width()));
    m_parts[0].placeFramed(row[0]);
    m_parts[1].placeFramed(row[2]);
    m_advn->setGeometry(Units::twipsRect(row[1].x(), row[1].y(), row[1].width(), row[1].height()));
}

void QxTerm::placeQuickPeriodDialog(QDialog *dialog, const QWidget *control, int easyDateShowPos)
{
    const QPoint corner = control->mapToGlobal(QPoint(0, 0));
    // How much wider the dialog is than the control; negative when it is narrower.
    const int spare = dialog->width() - control->width();
    switch (easyDateShowPos) {
    case 0:
        dialog->move(corner);
        break;
    case 1:
        // Right edges meet: the dialog starts spare pixels to the left of the control.
        dialog->move(corner.x() - spare, corner.y());
        break;
    case 2:
        // Centred; with an odd spare, integer halving leaves the extra pixel on the right.
        dialog->move(corner.x() - spare / 2, corner.y());
        break;
    default:
        break; // where the platform puts a new window
    }
}

void QxTerm::resizeEvent(QResizeEvent *event)
{
    QxDateFamily::resizeEvent(event);
    UserControl_Resize();
}

void QxTerm::changeEvent(QEvent *event)
{
    QxDateFamily::changeEvent(event);
    // Only Font is reported here, since this control has no Enabled of its own.
    if (event->type() == QEvent::FontChange && !m_loading)
        notifyChanged(QStringLiteral("Font"));
}

void QxTerm::quickPeriodClicked()
{
    // The dialog runs modally, and the control may be deleted during exec; the QPointer then turns
    // null and the method returns before touching any member.
    QPointer<QxTerm> self(this);
    const auto period = runQuickPeriod<FrmEasyDate>(this, m_easyDateShowPos, m_parts[0].box->boxText(),
                                                    m_parts[1].box->boxText());
    if (!self)
        return;
    if (period) {
        // Both dates go in as the dialog returned them, without the rules and without a Text1 or
        // Text2 report.
        m_parts[0].box->putText((*period)[0]);
        m_parts[1].box->putText((*period)[1]);
    }
    // Focus returns to the start box whether the dialog was confirmed or closed.
    m_parts[0].box->setFocus(Qt::OtherFocusReason);
}

void QxTerm::UserControl_InitProperties()
{
    initStoredValues();
    // initStoredValues does not reset this one, so it is reset here.
    m_easyDateShowPos = 0;
    const QString today = DateText::format(Clock::today());
    m_parts[0].box->putText(today);
    m_parts[1].box->putText(today);
}

void QxTerm::UserControl_WriteProperties(PropertyBag &bag) const
{
    // The dates' defaults are the day of writing: a box holding it is not written.
    const QString today = DateText::format(Clock::today());
    bag.WriteProperty(QStringLiteral("ForeColor"), static_cast<int>(m_foreColor), 0);
    bag.WriteProperty(QStringLiteral("BackStyle"), m_backStyle, 0);
    bag.WriteProperty(QStringLiteral("BorderStyle"), m_borderStyle, 0);
    bag.WriteProperty(QStringLiteral("Text1"), m_parts[0].box->boxText(), today);
    bag.WriteProperty(QStringLiteral("Text2"), m_parts[1].box->boxText(), today);
    bag.WriteProperty(QStringLiteral("AllowEmpty"), m_options.allowEmpty, false);
    bag.WriteProperty(QStringLiteral("FocusEffect"), m_options.focusEffect, false);
    bag.WriteProperty(QStringLiteral("FocusEffectParam"), static_cast<int>(m_options.focusEffectParam),
                      static_cast<int>(ControlColor::FocusDefault));
    // The start box's font stands for the control's, since both boxes take the control's font.
    bag.WriteProperty(QStringLiteral("Font"), m_parts[0].box->font(), ambientFont());
    bag.WriteProperty(QStringLiteral("AutoTab"), m_options.autoTab, true);
    bag.WriteProperty(QStringLiteral("EasyDateShowPos"), m_easyDateShowPos, 0);
}

void QxTerm::UserControl_ReadProperties(const PropertyBag &bag)
{
    // A missing Text1 or Text2 reads as the day of loading, matching a box that held that day when
    // it was written.
    const QString today = DateText::format(Clock::today());
    m_loading = true;
    m_foreColor = static_cast<quint32>(bag.ReadProperty(QStringLiteral("ForeColor"), 0).toLongLong());
    m_backStyle = bag.ReadProperty(QStringLiteral("BackStyle"), 0).toInt();
    m_borderStyle = bag.ReadProperty(QStringLiteral("BorderStyle"), 0).toInt();
    m_parts[0].box->putText(bag.ReadProperty(QStringLiteral("Text1"), today).toString());
    m_parts[1].box->putText(bag.ReadProperty(QStringLiteral("Text2"), today).toString());
    m_options.allowEmpty = bag.ReadProperty(QStringLiteral("AllowEmpty"), false).toBool();
    m_options.focusEffect = bag.ReadProperty(QStringLiteral("FocusEffect"), false).toBool();
    m_options.focusEffectParam = static_cast<quint32>(
        bag.ReadProperty(QStringLiteral("FocusEffectParam"), static_cast<int>(ControlColor::FocusDefault))
            .toLongLong());
    // This raises FontChange, which changeEvent ignores while m_loading is set.
    setFont(bag.ReadProperty(QStringLiteral("Font"), ambientFont()).value<QFont>());
    m_options.autoTab = bag.ReadProperty(QStringLiteral("AutoTab"), true).toBool();
    m_easyDateShowPos = bag.ReadProperty(QStringLiteral("EasyDateShowPos"), 0).toInt();
    m_loading = false;
}
