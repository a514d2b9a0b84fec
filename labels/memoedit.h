#pragma once

#include <QPlainTextEdit>
#include <QString>

// The product memo box. Text layout of one long line without blanks takes the editor seconds
// to minutes, so a stored memo longer than MaxChars is shown only in part, read-only, and is
// kept whole for the save; typing or pasting past MaxChars is refused with a message.
class MemoEdit : public QPlainTextEdit
{
    Q_OBJECT
public:
    static constexpr int MaxChars = 30000;

    explicit MemoEdit(QWidget *parent = nullptr);

    // Shows a stored memo (never cut: a long one is kept whole behind the shown part).
    void setMemo(const QString &memo);
    // The memo to save: the stored one unchanged unless the user changed it.
    QString memo() const;
    // A memo too long to edit here is shown.
    bool isShownInPart() const { return m_inPart; }

    static QString tooLongMessage();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    bool wouldExceed(qsizetype adding) const;

    QString m_full;
    bool m_inPart = false;
};
