/*
 * Builds a fixed-size window that shows the house controls at twip positions: captions, flat
 * buttons, caption panels, a text box, a date placeholder, divider lines and a four-column grid.
 * The four captions share the name Label1 and are told apart by their control index. The window
 * filters their mouse events and turns a left-button release into Label1_Click with that index.
 */
#include "frm1_controls.h"

#include "chameleonbutton.h"
#include "formhelpers.h"
#include "fpspread.h"
#include "qxtext.h"
#include "spreadtoolkit.h"
#include "sspanel.h"
#include "units.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>

namespace {

// Shorthand that keeps the many twip positions below on one line each.
QRect tw(int left, int top, int width, int height)
{
    return Units::twipsRect(left, top, width, height);
}

} // namespace

Frm1_컨트롤모음::Frm1_컨트롤모음(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Frm1_컨트롤모음"));
    setWindowTitle(QStringLiteral("Form1"));
    setFont(QFont(QStringLiteral("굴림"), 9));
    setFixedSize(Units::twipsSize(9000, 6300));

    const QStringList captions = {QStringLiteral("버튼"), QStringLiteral("패널"), QStringLiteral("입력 상자"),
                                  QStringLiteral("그리드")};
    // Each caption lines up with one band of controls: buttons near 90, panels at 1020, the text
    // box near 2190 and the grid at 3120.
    const int tops[] = {120, 1020, 2220, 3120};
    for (int i = 0; i < captions.size(); ++i) {
        auto *label = new QLabel(captions[i], this);
        // All four captions share this name, so eventFilter recognises them by name and tells them
        // apart by the index set next.
        label->setObjectName(QStringLiteral("Label1"));
        SetControlIndex(label, i);
        label->setGeometry(tw(120, tops[i], 1200, 255));
        // Needed so that this window's eventFilter sees the captions' clicks.
        label->installEventFilter(this);
    }

    // Flat buttons: the plain face, the red text of a delete button, the large shop button.
    const auto button = [this](const QString &name, const QString &caption, const QRect &r) {
        auto *b = new ChameleonButton(caption, this);
        b->setObjectName(name);
        b->setGeometry(r);
        return b;
    };
    button(QStringLiteral("cmdQuery"), QStringLiteral("조회 F5  "), tw(1440, 90, 1125, 390));
    button(QStringLiteral("cmdDelete"), QStringLiteral("삭제 F4  "), tw(2640, 90, 1125, 390))
        ->setForeColor(0x0000FF);
    button(QStringLiteral("cmdClose"), QStringLiteral("닫기 &C  "), tw(3840, 90, 1125, 390));
    auto *big =
        button(QStringLiteral("cmdLarge"), QStringLiteral("라벨 용지 주문      "), tw(5160, 90, 3465, 735));
    // Only the large button is bold; its font is copied and changed so the other buttons keep
    // theirs.
    QFont bold = big->font();
    bold.setBold(true);
    big->setFont(bold);

    auto *line1 = new QFrame(this);
    line1->setObjectName(QStringLiteral("Line1"));
    line1->setFrameShape(QFrame::HLine);
    line1->setFrameShadow(QFrame::Sunken);
    line1->setGeometry(tw(120, 900, 8760, 30));

    // Caption panels in both design colours, required and optional fields.
    const auto panel = [this](const QString &caption, quint32 back, const QRect &r) {
        auto *p = new SSPanel(caption, this);
        p->setObjectName(QStringLiteral("SSPanel1"));
        p->setBackColor(back);
        p->setForeColor(0xFFFFFF);
        p->setGeometry(r);
        return p;
    };
    panel(QStringLiteral("*관리코드"), 0x808000, tw(1440, 1020, 1485, 330));
    panel(QStringLiteral(" 규    격"), 0x808000, tw(3000, 1020, 1485, 330));
    panel(QStringLiteral("합    계"), 0x92B0BB, tw(4560, 1020, 1485, 330));
    // The inset panel takes the common panel setup, then overrides the text colour and bevel.
    auto *inset = panel(QStringLiteral(" 테두리 패널 "), 0xE0E0E0, tw(1440, 1440, 4605, 600));
    inset->setForeColor(0);
    inset->setBevelOuter(SSPanel::BevelInset);

    auto *line2 = new QFrame(this);
    line2->setObjectName(QStringLiteral("Line2"));
    line2->setFrameShape(QFrame::HLine);
    line2->setFrameShadow(QFrame::Sunken);
    line2->setGeometry(tw(120, 2100, 8760, 30));

    // A text box, and the place a date box takes.
    auto *text = new QxText(this);
    text->setObjectName(QStringLiteral("QxText1"));
    QFont boxFont(QStringLiteral("굴림"));
    boxFont.setPointSizeF(9.75);
    text->setFont(boxFont);
    text->setGeometry(tw(1440, 2190, 2145, 330));
    auto *datePlace = new QLabel(QStringLiteral("____-__-__"), this);
    datePlace->setObjectName(QStringLiteral("picDate"));
    datePlace->setFont(boxFont);
    datePlace->setFrameStyle(QFrame::Box | QFrame::Plain);
    datePlace->setAlignment(Qt::AlignCenter);
    datePlace->setGeometry(tw(3660, 2190, 1455, 330));
    auto *line3 = new QFrame(this);
    line3->setObjectName(QStringLiteral("Line3"));
    line3->setFrameShape(QFrame::VLine);
    line3->setFrameShadow(QFrame::Sunken);
    line3->setGeometry(tw(5280, 2160, 30, 420));

    // The grid in the house look.
    auto *grid = new FpSpread(this);
    grid->setObjectName(QStringLiteral("fpSpread1"));
    grid->setGeometry(tw(1440, 3120, 7440, 3000));
    grid->setMaxCols(4);
    const QStringList headers = {QStringLiteral("코드"), QStringLiteral("이    름"), QStringLiteral("수량"),
                                 QStringLiteral("비    고")};
    // Headers go into row 0 with columns counted from 1.
    for (int c = 1; c <= headers.size(); ++c)
        grid->SetText(c, 0, headers[c - 1]);
    // Applied after the headers and before the row count is set.
    CommonSpreadDesign(grid, true, true, true, true, true);
    grid->setMaxRows(5);
    // Called last, so every control built above already exists when it runs.
    ApplyFormDesign(this);
}

void Frm1_컨트롤모음::Label1_Click(int Index)
{
    Q_UNUSED(Index);
}

bool Frm1_컨트롤모음::eventFilter(QObject *watched, QEvent *event)
{
    // Only a left-button release on an object named Label1 counts as a click.
    if (event->type() == QEvent::MouseButtonRelease && watched->objectName() == QLatin1String("Label1") &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        Label1_Click(ControlIndex(watched));
    // The event is passed on rather than consumed, so the caption still gets it.
    return QWidget::eventFilter(watched, event);
}
