#pragma once

#include "owneddialog.h"
#include "qxdatefamily.h"

#include <QString>
#include <array>
#include <optional>

class PropertyBag;
class QDialog;
class QPushButton;

// The date-range box: a start (index 0) and an end (index 1) date box, each framed with a day
// stepper and a calendar button, and between them the quick-period button cmdAdvn that opens
// FrmEasyDate over the control. The start may lie after the end. Font is QWidget's own
// (both boxes take it); there is no Enabled or BackColor of its own.
class QxTerm : public QxDateFamily
{
    Q_OBJECT
    Q_PROPERTY(QString Text1 READ Text1 WRITE setText1)
    Q_PROPERTY(QString Text2 READ Text2 WRITE setText2)
    Q_PROPERTY(int EasyDateShowPos READ EasyDateShowPos WRITE setEasyDateShowPos)

public:
    static constexpr int DesignWidth = 3960; // twips
    static constexpr int DesignHeight = 390;

    explicit QxTerm(QWidget *parent = nullptr);

    QString Text1() const;
    void setText1(const QString &text);
    QString Text2() const;
    void setText2(const QString &text);
    // 0 left edges aligned, 1 right edges aligned, 2 centred; anything else: not moved.
    int EasyDateShowPos() const { return m_easyDateShowPos; }
    void setEasyDateShowPos(int value);
    void ToDay();
    void ThisMonth();
    void ThisYear();

    void UserControl_InitProperties();
    void UserControl_ReadProperties(const PropertyBag &bag);
    void UserControl_WriteProperties(PropertyBag &bag) const;
    void UserControl_Resize();

    // What holds both framed boxes, their dates whole in the boxes' font, and the button.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    MaskedDateBox *meDate(int index) const { return m_parts.at(index).box; }
    DateBoxRules *rules(int index) const { return m_rules.at(index); }
    const DateBoxParts &parts(int index) const { return m_parts.at(index); }
    QPushButton *cmdAdvn() const { return m_advn; }

    // What a date-range box of other boxes shares with this one: the quick-period button, the
    // places (twips) of the start box, the button and the end box in a control of the size
    // given, and the place of the quick-period dialog by EasyDateShowPos.
    static QPushButton *createQuickPeriodButton(QWidget *parent);
    static std::array<QRect, 3> rowTwips(const QSize &controlTwips, int buttonWidthTwips);
    // The size of a control whose two boxes, placed by rowTwips, get frameSize (pixels).
    static QSize sizeAround(const QSize &frameSize, const QWidget *button);
    static void placeQuickPeriodDialog(QDialog *dialog, const QWidget *control, int easyDateShowPos);
    // Runs the quick-period dialog over control, handed the two texts: its two dates after OK,
    // nothing after a close. The control may be gone when it returns; the dialog ends with
    // the control's window.
    template <class Dialog>
    static std::optional<std::array<QString, 2>> runQuickPeriod(QWidget *control, int easyDateShowPos,
                                                                const QString &text1, const QString &text2)
    {
        OwnedDialog<Dialog> dialog(control->window());
        dialog->setText1(text1);
        dialog->setText2(text2);
        placeQuickPeriodDialog(dialog.get(), control, easyDateShowPos);
        if (!dialog.exec() || !dialog->OK())
            return std::nullopt;
        return std::array<QString, 2>{dialog->Text1(), dialog->Text2()};
    }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void quickPeriodClicked();

    std::array<DateBoxParts, 2> m_parts;
    std::array<DateBoxRules *, 2> m_rules{};
    QPushButton *m_advn = nullptr;
    int m_easyDateShowPos = 0;
};
