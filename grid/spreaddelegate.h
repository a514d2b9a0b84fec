#pragma once

#include <QPersistentModelIndex>
#include <QPointer>
#include <QStyledItemDelegate>

class FpSpread;

// Draws the grid's cell types (buttons, check boxes, borders) and edits text cells. It also
// watches the open editor so that the grid's key events still fire while a cell is edited.
class SpreadDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit SpreadDelegate(FpSpread *grid);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

    QWidget *currentEditor() const { return m_editor; }
    bool buttonVisible(const QModelIndex &index) const;

    // True once for a key the open editor has already reported as KeyDown: the grid asks when
    // the same key, left alone by the editor, reaches it. Clears the mark.
    bool takeReportedKey();
    void forgetReportedKey() { m_keyReported = false; }
    // The grid is going away: stop watching its editor and never call the grid again.
    void detach();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void paintBorders(QPainter *painter, const QRect &rect, const QVariant &border) const;

    FpSpread *m_grid;
    mutable QPointer<QWidget> m_editor;
    bool m_keyReported = false; // set for one key press, from the editor to the grid
    QPersistentModelIndex m_pressed;
};
