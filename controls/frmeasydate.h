#pragma once

#include "dateboxrules.h"

#include <QDialog>
#include <QString>
#include <array>
#include <functional>

class QPushButton;

// The quick-period dialog "기간 간편설정": two date boxes (start, end) with steppers and
// calendar buttons, 27 quick periods that set both boxes and close with OK, 12 shifts that
// move the shown period, OK and close. The caller writes Text1 and Text2, runs it with exec()
// and reads OK, and Text1 and Text2 when OK is True.
class FrmEasyDate : public QDialog
{
    Q_OBJECT

public:
    // Builds date box index (0 start, 1 end) on the dialog in the frame at frameTwips and
    // gives back its masked box, whose rules the dialog's presets and shifts then use.
    using DateBoxFactory =
        std::function<MaskedDateBox *(FrmEasyDate *dialog, int index, const QRect &frameTwips)>;

    explicit FrmEasyDate(QWidget *parent = nullptr);
    // A dialog with other date boxes; everything else as the one above.
    FrmEasyDate(QWidget *parent, const DateBoxFactory &makeBox);

    bool OK() const { return m_ok; }
    // Write: a date is kept and put into its box; anything else is ignored. Read: the value
    // kept, after OK the texts of the boxes.
    QString Text1() const { return m_text[0]; }
    void setText1(const QString &text) { setText(0, text); }
    QString Text2() const { return m_text[1]; }
    void setText2(const QString &text) { setText(1, text); }

    MaskedDateBox *meDate(int index) const { return m_boxes.at(index); }
    QPushButton *cmdTermCng(int index) const { return m_presets.at(index); }
    QPushButton *cmdMvDate(int index) const { return m_shifts.at(index); }
    QPushButton *cmdOK() const { return m_ok_button; }
    QPushButton *cmdClose() const { return m_close; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void setText(int index, const QString &text);
    void presetClicked(int index);
    void shiftClicked(int index);
    void okAction();

    DateBoxOptions m_options;
    std::array<MaskedDateBox *, 2> m_boxes{};
    std::array<QPushButton *, 27> m_presets{};
    std::array<QPushButton *, 12> m_shifts{};
    QPushButton *m_ok_button = nullptr;
    QPushButton *m_close = nullptr;
    std::array<QString, 2> m_text;
    bool m_ok = false;
};
