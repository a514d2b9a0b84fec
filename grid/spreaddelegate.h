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

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void paintBorders(QPainter *painter, const QRect &rect, const QVariant &border) const;

    FpSpread *m_grid;
    mutable QPointer<QWidget> m_editor;
    QPersistentModelIndex m_pressed;
};
