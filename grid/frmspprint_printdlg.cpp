/*
 * Prints the grid held in gPrintSpread from the preview. Four radio buttons choose the range; the
 * two page boxes are used, and enabled, only for the fourth, a page range. Nine check boxes are
 * built, of which index 4 is hidden. A click on any visible box writes its value to the settings
 * store and applies it to the grid. The Print button sets the range on the grid and prints through
 * PrintGridWithNotice. On success it records this in FrmSPPrint_Preview::m_bPrintedOK and accepts;
 * on failure the dialog stays open. Other buttons open the printer dialog and the page setup
 * dialog over this one.
 */
#include "frmspprint_printdlg.h"

#include "fpspread.h"
#include "cfppreview.h"
#include "frmspprint_pagesetup.h"
#include "frmspprint_preview.h"
#include "modspreadprint.h"
#include "msgbox.h"
#include "numbers.h"
#include "owneddialog.h"
#include "settingsstore.h"
#include "units.h"
#include "uiseam.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>

namespace {
// Cleared by QPointer when the dialog is destroyed, so instance() then gives nullptr.
QPointer<FrmSPPrint_PrintDlg> s_instance;
}

FrmSPPrint_PrintDlg *FrmSPPrint_PrintDlg::instance()
{
    return s_instance.data();
}

FrmSPPrint_PrintDlg::FrmSPPrint_PrintDlg(QWidget *parent) : QDialog(parent)
{
    s_instance = this;
    setObjectName(QStringLiteral("FrmSPPrint_PrintDlg"));
    setWindowTitle(QStringLiteral("Print"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(Units::twipsSize(6555, 2265));

    Frame1 = new QGroupBox(QStringLiteral("인쇄 범위"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(6, 2, 138, 146);
    const char16_t *options[] = {u"전체", u"선택된 셀들", u"현재 페이지", u"Pages"};
    for (int i = 0; i < 4; ++i) {
        Option1[i] = new QRadioButton(QString::fromUtf16(options[i]), Frame1);
        Option1[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        Option1[i]->setGeometry(10, 18 + 24 * i, 120, 20);
        connect(Option1[i], &QRadioButton::clicked, this, [this, i] { onOptionClicked(i); });
    }
    Option1[0]->setChecked(true);
    for (int i = 0; i < 2; ++i) {
        // Both page boxes start at "1" and disabled. The event filter keeps their text numeric.
        Text1[i] = new QLineEdit(QStringLiteral("1"), Frame1);
        Text1[i]->setObjectName(QStringLiteral("Text1_%1").arg(i));
        Text1[i]->setAlignment(Qt::AlignCenter);
        Text1[i]->setGeometry(i == 0 ? 10 : 76, 116, 50, 22);
        Text1[i]->setEnabled(false);
        Text1[i]->installEventFilter(this);
    }
    Label1 = new QLabel(QStringLiteral("to"), Frame1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setGeometry(60, 118, 16, 18);

    Frame2 = new QGroupBox(QStringLiteral("인쇄 옵션"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setGeometry(150, 2, 192, 146);
    const char16_t *checks[] = {u"열 헤더", u"행 헤더", u"그리드 라인", u"테두리", u"데이터셀만",
                                u"색상",    u"그림자",  u"페이지 맞춤", u"꼬릿말"};
    int slot = 0;
    // Index 4 is hidden and gets no click handler. slot counts only the eight shown boxes and
    // places them in two columns of four: Check1[5] is slot 4, at x 98 and y 18.
    for (int i = 0; i < 9; ++i) {
        Check1[i] = new QCheckBox(QString::fromUtf16(checks[i]), Frame2);
        Check1[i]->setObjectName(QStringLiteral("Check1_%1").arg(i));
        if (i == 4) {
            Check1[i]->hide();
            continue;
        }
        Check1[i]->setGeometry(slot < 4 ? 8 : 98, 18 + 24 * (slot % 4), slot < 4 ? 88 : 92, 20);
        ++slot;
        connect(Check1[i], &QCheckBox::clicked, this, [this, i] { onCheckClicked(i); });
    }
    QFont bold(QStringLiteral("굴림"), 9);
    bold.setBold(true);
    Check1[7]->setFont(bold);

    auto button = [this](const char *name, const QString &text, int y) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(348, y, 82, 26);
        b->setAutoDefault(false);
        return b;
    };
    Command2 = button("Command2", QStringLiteral("인쇄"), 8);
    Command2->setFont(bold);
    Command2->setDefault(true);
    Command4 = button("Command4", QStringLiteral("프린터 설정"), 40);
    Command1 = button("Command1", QStringLiteral("세부설정"), 72);
    Command3 = button("Command3", QStringLiteral("닫기"), 118);

    // Load: the stored options.
    for (int i = 0; i < 9; ++i)
        Check1[i]->setChecked(PrintSettings::checkBox(i, i == 7 ? 0 : 1) != 0);
    // The loading loop only ticks boxes: setChecked emits no clicked, so nothing is written back
    // or applied to the grid. With gPrintScaling at 0, page fit is forced off and cannot be
    // chosen.
    if (gPrintScaling == 0) {
        Check1[7]->setChecked(false);
        Check1[7]->setEnabled(false);
    }

    connect(Command2, &QPushButton::clicked, this, &FrmSPPrint_PrintDlg::onPrint);
    connect(Command4, &QPushButton::clicked, this, [this] {
        // The printer dialog opens only when the print engine has a printer.
        if (QPrinter *pr = FpSpread::printEngine()->printer())
            UiSeam::current()->printerDialog(this, pr);
    });
    connect(Command1, &QPushButton::clicked, this, [this] {
        // Page setup opens over this dialog; its result is not used here.
        OwnedDialog<FrmSPPrint_PageSetup> dlg(this);
        dlg.exec();
    });
    connect(Command3, &QPushButton::clicked, this, &QDialog::reject);
}

FrmSPPrint_PrintDlg::~FrmSPPrint_PrintDlg() = default;

void FrmSPPrint_PrintDlg::onCheckClicked(int i)
{
    FpSpread *g = gPrintSpread.data();
    // The store write comes first and happens even without a grid. A failed write shows a notice
    // but the option is still applied.
    const int v = Check1[i]->isChecked() ? 1 : 0;
    if (!SettingsStore::set(PrintSettings::application(), gPrintRegKey, QStringLiteral("CheckBox_%1").arg(i),
                            QString::number(v)))
        MsgBoxSettingsNotSaved(QStringLiteral("인쇄 설정"));
    if (!g)
        return;
    switch (i) {
    case 0:
        g->setPrintColHeaders(v);
        break;
    case 1:
        g->setPrintRowHeaders(v);
        break;
    case 2:
        g->setPrintGrid(v);
        break;
    case 3:
        g->setPrintBorder(v);
        break;
    case 4:
        g->setPrintUseDataMax(false);
        break;
    case 5:
        g->setPrintColor(v);
        break;
    case 6:
        g->setPrintShadows(v);
        break;
    case 7:
        g->setPrintScalingMethod(v);
        break;
    case 8:
        // When checked, the footer becomes gPrintFooter; when unchecked, it becomes an empty
        // string.
        g->setPrintFooter(v ? gPrintFooter : QString());
        break;
    default:
        break;
    }
}

void FrmSPPrint_PrintDlg::onOptionClicked(int i)
{
    // Choosing any other range disables both page boxes again; their text is kept.
    Text1[0]->setEnabled(i == 3);
    Text1[1]->setEnabled(i == 3);
    if (i == 3)
        Text1[0]->setFocus();
}

bool FrmSPPrint_PrintDlg::eventFilter(QObject *watched, QEvent *event)
{
    // After each key release in a page box, text that is not numeric is reset to "1". The event
    // still goes on to the box.
    if (event->type() == QEvent::KeyRelease)
        for (QLineEdit *box : Text1)
            if (watched == box && !Numbers::isNumeric(box->text()))
                box->setText(QStringLiteral("1"));
    return QDialog::eventFilter(watched, event);
}

bool FrmSPPrint_PrintDlg::PrintSpread()
{
    FpSpread *g = gPrintSpread.data();
    if (!g)
        return false;
    // The default range type 3 is the page range, the case where no other option is checked.
    int type = 3;
    if (Option1[0]->isChecked()) {
        type = 0;
    } else if (Option1[1]->isChecked()) {
        // The selection block is copied into Col/Col2/Row/Row2, where the grid reads the range to
        // print.
        const int c1 = g->selBlockCol(), c2 = g->selBlockCol2(), r1 = g->selBlockRow(),
                  r2 = g->selBlockRow2();
        g->setCol(c1);
        g->setCol2(c2);
        g->setRow(r1);
        g->setRow2(r2);
        type = 1;
    } else if (Option1[2]->isChecked()) {
        type = 2;
    } else {
        auto whole = [](const QLineEdit *box) {
            const double v = Numbers::val(box->text());
            // Values of 1e9 or more in magnitude become 0, so the conversion stays inside int
            // range.
            return std::abs(v) < 1e9 ? Numbers::roundToInt(v) : 0;
        };
        g->setPrintPageStart(whole(Text1[0]));
        g->setPrintPageEnd(whole(Text1[1]));
    }
    g->setPrintType(type);
    const bool printed = PrintGridWithNotice(g);
    if (printed)
        FrmSPPrint_Preview::m_bPrintedOK = true;
    return printed;
}

void FrmSPPrint_PrintDlg::onPrint()
{
    // A failed print keeps the dialog open, with the choices as they were.
    if (PrintSpread())
        accept();
}
