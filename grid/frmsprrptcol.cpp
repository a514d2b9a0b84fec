/*
 * Lets the user choose which visible columns of a grid appear on a report. SetParam lists each
 * visible column by the text read with Row at 0, keeps the column number as item data, and ticks
 * all of them. It then applies the flags stored in the form's ini file under the grid name plus
 * "_RPTCOL". Save writes one "1" or "0" per listed column and closes. done asks before unsaved
 * changes are dropped. Until SetParam has run, Save does nothing.
 */
#include "frmsprrptcol.h"

#include "formini.h"
#include "fpspread.h"
#include "inifile.h"
#include "msgbox.h"
#include "uiseam.h"
#include "units.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>

FrmSprRPTCol::FrmSprRPTCol(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FrmSprRPTCol"));
    setWindowTitle(QStringLiteral("보고서용 컬럼설정"));
    setFont(QFont(QStringLiteral("굴림"), 9));
    setModal(true);
    // 4245 x 6585 twips outside; the client area is that less the frame and title bar.
    setFixedSize(Units::twipsSize(4245 - 90, 6585 - 405));

    chkAll = new QCheckBox(QStringLiteral("전체(&A)"), this);
    chkAll->setObjectName(QStringLiteral("chkAll"));
    chkAll->setGeometry(Units::twipsRect(120, 120, 1500, 285));
    connect(chkAll, &QCheckBox::clicked, this, &FrmSprRPTCol::chkAll_Click);

    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setFont(QFont(QStringLiteral("굴림"), 9.75));
    List1->setGeometry(Units::twipsRect(120, 480, 3915, 4680));
    connect(List1, &QListWidget::itemChanged, this, &FrmSprRPTCol::List1_ItemCheck);

    Label1 = new QLabel(QStringLiteral("- 체크한 컬럼만 보고서에 나타납니다."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(Units::twipsRect(120, 5235, 3915, 255));

    cmdSave = new QPushButton(QStringLiteral("저장(&S)"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdSave->setGeometry(Units::twipsRect(1605, 5625, 1155, 405));
    cmdSave->setAutoDefault(false);
    connect(cmdSave, &QPushButton::clicked, this, &FrmSprRPTCol::cmdSave_Click);

    cmdClose = new QPushButton(QStringLiteral("닫기(&C)"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setGeometry(Units::twipsRect(2880, 5625, 1155, 405));
    cmdClose->setAutoDefault(false);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject); // Esc rejects as well

    // Centred on the primary screen's available area, when there is a primary screen.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect r(QPoint(0, 0), size());
        r.moveCenter(screen->availableGeometry().center());
        move(r.topLeft());
    }
}

void FrmSprRPTCol::SetParam(QWidget *Frm, FpSpread *sp)
{
    m_form = Frm;
    m_grid = sp;
    const QSignalBlocker blocker(List1); // ticks set here are no change of the user's
    List1->clear();

    sp->setRow(0);
    const int maxCols = sp->maxCols();
    for (int col = 1; col <= maxCols; ++col) {
        sp->setCol(col);
        // Hidden columns get no entry, so Save never writes a flag for them.
        if (sp->colHidden())
            continue;
        auto *item = new QListWidgetItem(sp->text(), List1);
        item->setData(Qt::UserRole, col);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }

    const QString path = formIniPath(Frm->objectName());
    // Without a form ini file, every listed column stays ticked.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    const IniFile ini(path);
    const QString section = sp->objectName() + QStringLiteral("_RPTCOL");
    for (int i = 0; i < List1->count(); ++i) {
        QListWidgetItem *item = List1->item(i);
        // A missing key counts as "1". Only the first character is checked: "1" and "10" tick, and
        // any other first character unticks.
        const QString flag =
            ini.value(section, QString::number(item->data(Qt::UserRole).toInt()), QStringLiteral("1"));
        item->setCheckState(flag.left(1) == QLatin1String("1") ? Qt::Checked : Qt::Unchecked);
    }
}

void FrmSprRPTCol::chkAll_Click()
{
    // Ticking items also emits itemChanged. The flag is set here anyway, so a click on All counts
    // as a change even before the dialog shows.
    const Qt::CheckState state = chkAll->isChecked() ? Qt::Checked : Qt::Unchecked;
    for (int i = 0; i < List1->count(); ++i)
        List1->item(i)->setCheckState(state);
    m_changed = true;
}

void FrmSprRPTCol::List1_ItemCheck(QListWidgetItem *)
{
    // Changes made before the dialog is shown do not count as user changes.
    if (isVisible())
        m_changed = true;
}

void FrmSprRPTCol::cmdSave_Click()
{
    // Does nothing until SetParam has run, or after done has cleared the pointers.
    if (!m_form || !m_grid)
        return;
    const QString section = m_grid->objectName() + QStringLiteral("_RPTCOL");
    QList<FormIniValue> values;
    for (int i = 0; i < List1->count(); ++i) {
        const QListWidgetItem *item = List1->item(i);
        values.append({section, QString::number(item->data(Qt::UserRole).toInt()),
                       item->checkState() == Qt::Checked ? QStringLiteral("1") : QStringLiteral("0")});
    }
    FormIniError error;
    // The values are passed in list order, keyed by column number under the grid's section.
    if (!writeFormIniValues(m_form->objectName(), values, &error)) {
        // The window stays open with the user's ticks.
        MsgBoxProcError(error.number, error.description, QStringLiteral("cmdSave_Click"),
                        QStringLiteral("FrmSprRPTCol"), QStringLiteral("Form"));
        return;
    }
    MsgBoxPlain(QStringLiteral("저장을 완료하였습니다."));
    // Cleared before accept, so done closes without asking.
    m_changed = false;
    accept();
}

void FrmSprRPTCol::done(int result)
{
    // Every way out (the buttons, Esc, the window's close box) ends here.
    if (m_changed && MsgBoxYesNo(QStringLiteral("수정된 내용이 저장되지 않았습니다. 그래도, 닫으시겠습니까?"),
                                 QString(), false) != MsgButton::Yes)
        return;
    // Each close clears the pointers. A later Save on the same object then does nothing until
    // SetParam is called again.
    m_form = nullptr;
    m_grid = nullptr;
    QDialog::done(result);
}
