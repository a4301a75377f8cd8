#include "ui/TreeItemDelegate.h"

#include <algorithm>

namespace {

constexpr int ItemHeight = 20;

} // namespace

QSize TTreeItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(std::max(size.height(), ItemHeight));
    return size;
}
