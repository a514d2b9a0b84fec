/*
 * Keeps the memo box within MaxChars. A stored memo over the limit is shown cut and read-only, and
 * memo() returns it whole. Keys, pastes and input method commits that would pass the limit are
 * refused with a warning. All three input paths share wouldExceed, which treats the selection as
 * text about to be replaced.
 */
#include "memoedit.h"

#include "msgbox.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMimeData>
#include <QTextCursor>

MemoEdit::MemoEdit(QWidget *parent) : QPlainTextEdit(parent)
{
    // A line without blanks still wraps at the box's edge.
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
}

QString MemoEdit::tooLongMessage()
{
    return QStringLiteral("메모는 %1자까지 입력할 수 있습니다.")
        .arg(QLocale(QLocale::Korean).toString(MaxChars));
}

void MemoEdit::setMemo(const QString &memo)
{
    // A 30001-character memo shows its first 30000 characters read-only, and memo() returns all
    // 30001.
    m_inPart = memo.size() > MaxChars;
    m_full = m_inPart ? memo : QString();
    setReadOnly(m_inPart);
    if (m_inPart) {
        setPlainText(memo.left(MaxChars));
        setToolTip(
            QStringLiteral("메모가 너무 길어(%1자) 앞부분 %2자만 보여 줍니다. 이 화면에서는 고칠 수 없으며, "
                           "저장해도 메모는 그대로 남습니다.")
                .arg(QLocale(QLocale::Korean).toString(memo.size()),
                     QLocale(QLocale::Korean).toString(MaxChars)));
    } else {
        // A short memo also clears m_full and the read-only state, so a long memo shown earlier
        // cannot slip into the next save.
        setPlainText(memo);
        setToolTip(QString());
    }
}

QString MemoEdit::memo() const
{
    return m_inPart ? m_full : toPlainText();
}

bool MemoEdit::wouldExceed(qsizetype adding) const
{
    // Example: with 29990 characters, 5 of them selected, adding 20 gives 29990 - 5 + 20 = 30005 >
    // 30000, so the input is refused.
    const qsizetype selected = textCursor().selectedText().size();
    // characterCount() holds one paragraph separator more than the text.
    return document()->characterCount() - 1 - selected + adding > MaxChars;
}

void MemoEdit::keyPressEvent(QKeyEvent *event)
{
    const QString text = event->text();
    // Keys with empty or non-printable text, such as Backspace or Enter, are never checked and
    // always pass through.
    const bool typing = !isReadOnly() && !text.isEmpty() && text.at(0).isPrint();
    if (typing && wouldExceed(text.size())) {
        event->accept();
        MsgBoxWarn(tooLongMessage());
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void MemoEdit::insertFromMimeData(const QMimeData *source)
{
    if (!isReadOnly() && source && source->hasText() && wouldExceed(source->text().size())) {
        MsgBoxWarn(tooLongMessage());
        return;
    }
    QPlainTextEdit::insertFromMimeData(source);
}

void MemoEdit::inputMethodEvent(QInputMethodEvent *event)
{
    // A Hangul syllable arrives as an input method commit, not as a key.
    if (!isReadOnly() && !event->commitString().isEmpty() && wouldExceed(event->commitString().size())) {
        event->accept();
        MsgBoxWarn(tooLongMessage());
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}
