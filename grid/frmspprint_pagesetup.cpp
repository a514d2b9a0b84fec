/*
 * Lets the user set the printed grid's orientation, its four margins in inches and the preview
 * zoom, and opens the header and footer editor. The constructor fills the controls from
 * gPrintSpread and gPrintZoomType. onOk writes the margins and orientation to the grid and asks
 * the print engine whether the page still works. If the engine refuses, onOk puts the old values
 * back. Otherwise it sets the zoom and stores everything in the settings. The margin boxes are
 * masked, so boxValue and the focus-out filter turn their blank positions into zeros.
 */
#include "frmspprint_pagesetup.h"

#include "fpspread.h"
#include "frmspprint_headerfooter.h"
#include "frmspprint_preview.h"
#include "modspreadprint.h"
#include "msgbox.h"
#include "owneddialog.h"
#include "settingsstore.h"
#include "units.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include <array>

namespace {
// Turns null when the dialog is destroyed, so instance() never returns a dead dialog.
QPointer<FrmSPPrint_PageSetup> s_instance;
}

FrmSPPrint_PageSetup *FrmSPPrint_PageSetup::instance()
{
    return s_instance.data();
}

FrmSPPrint_PageSetup::FrmSPPrint_PageSetup(QWidget *parent) : QDialog(parent)
{
    s_instance = this;
    setObjectName(QStringLiteral("FrmSPPrint_PageSetup"));
    setWindowTitle(QStringLiteral("Setup"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    resize(Units::twipsSize(4455, 4860));

    Frame1 = new QGroupBox(QStringLiteral("출력 방향 - 페이지 맞춤시 적용안됨"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(8, 6, 281, 60);
    const char16_t *orientations[] = {u"세로", u"가로"};
    for (int i = 0; i < 2; ++i) {
        Image1[i] = new QLabel(Frame1);
        Image1[i]->setObjectName(QStringLiteral("Image1_%1").arg(i));
        Image1[i]->setPixmap(FrmSPPrint_Preview::ImageList1(11 + i).pixmap(24, 24));
        // Each image sits to the left of its radio button, and the two pairs are 136 pixels apart.
        Image1[i]->setGeometry(14 + 136 * i, 24, 26, 26);
        porientation[i] = new QRadioButton(QString::fromUtf16(orientations[i]), Frame1);
        porientation[i]->setObjectName(QStringLiteral("porientation_%1").arg(i));
        porientation[i]->setGeometry(44 + 136 * i, 28, 80, 20);
    }
    porientation[0]->setChecked(true);

    Frame2[1] = new QGroupBox(QStringLiteral("여백 설정 (inch) - 페이지 맞춤시 적용안됨"), this);
    Frame2[1]->setObjectName(QStringLiteral("Frame2_1"));
    Frame2[1]->setGeometry(8, 72, 281, 84);
    const char16_t *labels[] = {u"Left:", u"Right:", u"Top:", u"Bottom:"};
    for (int i = 0; i < 4; ++i) {
        // Left and Top go in the left column and Right and Bottom in the right column; Left and
        // Right are on the first row, Top and Bottom on the second.
        const int x = i % 2 == 0 ? 12 : 146, y = i < 2 ? 24 : 52;
        auto *label = new QLabel(QString::fromUtf16(labels[i]), Frame2[1]);
        label->setGeometry(x, y + 2, 48, 18);
        pagemargin[i] = new QLineEdit(Frame2[1]);
        pagemargin[i]->setObjectName(QStringLiteral("pagemargin_%1").arg(i));
        // One digit and two decimals, so a margin runs from 0.00 to 9.99 inches, with _ shown for
        // each position not yet typed.
        pagemargin[i]->setInputMask(QStringLiteral("0.00;_"));
        pagemargin[i]->setGeometry(x + 52, y, 64, 22);
        // The dialog watches each box for focus-out; see eventFilter.
        pagemargin[i]->installEventFilter(this);
    }

    Frame3 = new QGroupBox(QStringLiteral("머릿말/꼬릿말 설정"), this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    Frame3->setGeometry(8, 162, 281, 54);
    Command1 = new QPushButton(QStringLiteral("머릿말/꼬릿말 변경"), Frame3);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(12, 22, 160, 24);
    Command1->setAutoDefault(false);

    Frame2[0] = new QGroupBox(QStringLiteral("미리보기 확대 설정"), this);
    Frame2[0]->setObjectName(QStringLiteral("Frame2_0"));
    Frame2[0]->setGeometry(8, 222, 281, 54);
    auto *zoomLabel = new QLabel(QStringLiteral("Zoom:"), Frame2[0]);
    zoomLabel->setGeometry(12, 24, 48, 18);
    Combo1 = new QComboBox(Frame2[0]);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setGeometry(64, 22, 150, 24);

    const char16_t *buttons[] = {u"OK", u"Cancel"};
    for (int i = 0; i < 2; ++i) {
        Command2[i] = new QPushButton(QString::fromUtf16(buttons[i]), this);
        Command2[i]->setObjectName(QStringLiteral("Command2_%1").arg(i));
        Command2[i]->setGeometry(112 + 90 * i, 288, 84, 26);
    }
    Command2[0]->setDefault(true);
    Command2[1]->setAutoDefault(false);

    // Load: fill from the grid.
    if (FpSpread *g = gPrintSpread.data()) {
        // When the grid prints scaled, orientation and margins cannot be changed here, but they
        // are still shown and are written back on OK.
        if (g->printScalingMethod() != 0) {
            for (QRadioButton *o : porientation)
                o->setEnabled(false);
            for (QLineEdit *m : pagemargin)
                m->setEnabled(false);
        }
        const int twips[] = {g->printMarginLeft(), g->printMarginRight(), g->printMarginTop(),
                             g->printMarginBottom()};
        for (int i = 0; i < 4; ++i)
            pagemargin[i]->setText(QString::number(double(twips[i]) / Units::TwipsPerInch, 'f', 2));
        // Orientation 2 selects the second button, and any other value selects the first.
        porientation[g->printOrientation() == 2 ? 1 : 0]->setChecked(true);
    }
    Combo1->addItems(PreviewZoomLabels());
    // An index outside 0 to 13 falls back to 8.
    Combo1->setCurrentIndex(gPrintZoomType >= 0 && gPrintZoomType <= 13 ? gPrintZoomType : 8);

    connect(Command1, &QPushButton::clicked, this, [this] {
        OwnedDialog<FrmSPPrint_HeaderFooter> dlg(this);
        // The editor runs modally and saves straight into the grid's header or footer, whatever
        // this dialog's OK or Cancel later does.
        dlg.exec();
    });
    connect(Command2[0], &QPushButton::clicked, this, &FrmSPPrint_PageSetup::onOk);
    connect(Command2[1], &QPushButton::clicked, this, &QDialog::reject);
}

FrmSPPrint_PageSetup::~FrmSPPrint_PageSetup() = default;

double FrmSPPrint_PageSetup::boxValue(const QLineEdit *box)
{
    QString t = box->displayText();
    // Example: a box showing 1._5 reads as 1.05. The C locale keeps the point as the decimal sign
    // whatever the system locale is, and text that does not parse gives 0.
    t.replace(u'_', u'0');
    return QLocale::c().toDouble(t);
}

bool FrmSPPrint_PageSetup::eventFilter(QObject *watched, QEvent *event)
{
    // A masked box hides its prompts from text(): fill them from what it shows.
    if (event->type() == QEvent::FocusOut)
        for (QLineEdit *box : pagemargin)
            if (watched == box && box->displayText().contains(u'_')) {
                QString t = box->displayText();
                t.replace(u'_', u'0');
                box->setText(t);
            }
    // The event always goes on, so the box still loses focus in the normal way.
    return QDialog::eventFilter(watched, event);
}

void FrmSPPrint_PageSetup::onOk()
{
    FpSpread *g = gPrintSpread.data();
    const double left = boxValue(pagemargin[0]), right = boxValue(pagemargin[1]);
    const double top = boxValue(pagemargin[2]), bottom = boxValue(pagemargin[3]);
    // Orientation 1 for the first button and 2 for the second, the same values the constructor
    // reads.
    const int orientation = porientation[0]->isChecked() ? 1 : 2;
    if (g) {
        // Margins in twips (top, bottom, left, right) and the orientation.
        const auto apply = [g](const std::array<int, 5> &page) {
            g->setPrintMarginTop(page[0]);
            g->setPrintMarginBottom(page[1]);
            g->setPrintMarginLeft(page[2]);
            g->setPrintMarginRight(page[3]);
            g->setPrintOrientation(page[4]);
        };
        // The old values are kept so that a refused page can be put back exactly.
        const std::array<int, 5> before = {g->printMarginTop(), g->printMarginBottom(), g->printMarginLeft(),
                                           g->printMarginRight(), g->printOrientation()};
        apply({PrintSettings::inchesToTwips(top), PrintSettings::inchesToTwips(bottom),
               PrintSettings::inchesToTwips(left), PrintSettings::inchesToTwips(right), orientation});
        // The engine's own rule: the new page must hold the column headers and a row of cells
        // beside the header and the footer, else every later printout would be refused.
        const QString refusal =
            g->printScalingMethod() == 0 ? FpSpread::printEngine()->refusal(g) : QString();
        if (!refusal.isEmpty()) {
            apply(before);
            MsgBoxWarn(refusal);
            // A refusal keeps the dialog open and leaves the zoom and the settings alone.
            return;
        }
    }
    // Without a printed grid the zoom is still set and everything is still stored.
    const int zoom = Combo1->currentIndex();
    SetPreviewZoom(zoom);
    gPrintZoomType = zoom;
    // Margins are stored in inches in their shortest form, so 1.5 is stored as 1.5, not 1.50.
    auto shortest = [](double v) { return QString::number(v, 'g', QLocale::FloatingPointShortest); };
    const QString app = PrintSettings::application();
    // The stored orientation is the grid's after the values were applied, or the chosen one when
    // there is no grid.
    const QList<SettingsStore::Entry> entries = {
        {gPrintRegKey, QStringLiteral("PrintMarginTop"), shortest(top)},
        {gPrintRegKey, QStringLiteral("PrintMarginBottom"), shortest(bottom)},
        {gPrintRegKey, QStringLiteral("PrintMarginLeft"), shortest(left)},
        {gPrintRegKey, QStringLiteral("PrintMarginRight"), shortest(right)},
        {gPrintRegKey, QStringLiteral("PrintOrientation"),
         QString::number(g ? g->printOrientation() : orientation)},
        {gPrintRegKey, QStringLiteral("PrintZoomType"), QString::number(zoom)},
    };
    // A failed save only warns; the dialog still closes with the new values applied.
    if (!SettingsStore::setMany(app, entries))
        MsgBoxSettingsNotSaved(QStringLiteral("인쇄 설정"));
    accept();
}
