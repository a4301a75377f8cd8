#pragma once

#include <QStyledItemDelegate>

// Draws the tree's rows at least a fixed height, each as wide as its name, so that the
// column can fit the names.
class TTreeItemDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
