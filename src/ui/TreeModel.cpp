#include "ui/TreeModel.h"

#include "ui/IconSet.h"

TTreeModel::TTreeModel(TContentTree& tree, QObject* parent) : QAbstractItemModel(parent), FTree(tree) {
    FTree.SetObserver(this);
}

TTreeModel::~TTreeModel() {
    FTree.SetObserver(nullptr);
}

QModelIndex TTreeModel::IndexOf(const TTreeNode* node) const {
    if (!node)
        return {};
    return createIndex(node->Row(), 0, const_cast<TTreeNode*>(node));
}

TTreeNode* TTreeModel::NodeOf(const QModelIndex& index) {
    return index.isValid() ? static_cast<TTreeNode*>(index.internalPointer()) : nullptr;
}

QModelIndex TTreeModel::index(int row, int column, const QModelIndex& parent) const {
    if (column != 0 || row < 0)
        return {};
    if (!parent.isValid())
        return row == 0 && FTree.Root() ? createIndex(0, 0, FTree.Root()) : QModelIndex();
    const TTreeNode* node = NodeOf(parent);
    if (size_t(row) >= node->Children.size())
        return {};
    return createIndex(row, 0, node->Children[size_t(row)].get());
}

QModelIndex TTreeModel::parent(const QModelIndex& child) const {
    const TTreeNode* node = NodeOf(child);
    return node ? IndexOf(node->Parent) : QModelIndex();
}

int TTreeModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid())
        return FTree.Root() ? 1 : 0;
    return int(NodeOf(parent)->Children.size());
}

int TTreeModel::columnCount(const QModelIndex&) const {
    return 1;
}

bool TTreeModel::hasChildren(const QModelIndex& parent) const {
    if (!parent.isValid())
        return FTree.Root() != nullptr;
    const TTreeNode* node = NodeOf(parent);
    return node->HasChildren || !node->Children.empty();
}

QVariant TTreeModel::data(const QModelIndex& index, int role) const {
    const TTreeNode* node = NodeOf(index);
    if (!node)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return node->Caption.isEmpty() ? node->Text : node->Caption;
    case Qt::ToolTipRole:
        return node->Text;
    case Qt::DecorationRole:
        return TreeIcon(TContentTree::DrawnImage(*node));
    default:
        return {};
    }
}

void TTreeModel::BeginResetTree() {
    ++FChanging;
    beginResetModel();
}

void TTreeModel::EndResetTree() {
    endResetModel();
    --FChanging;
}

void TTreeModel::BeginRemoveChildren(const TTreeNode& parent, int first, int last) {
    ++FChanging;
    beginRemoveRows(IndexOf(&parent), first, last);
}

void TTreeModel::EndRemoveChildren() {
    endRemoveRows();
    --FChanging;
}

void TTreeModel::BeginInsertChildren(const TTreeNode& parent, int first, int last) {
    ++FChanging;
    beginInsertRows(IndexOf(&parent), first, last);
}

void TTreeModel::EndInsertChildren() {
    endInsertRows();
    --FChanging;
}

void TTreeModel::NodeChanged(const TTreeNode& node) {
    const QModelIndex index = IndexOf(&node);
    Q_EMIT dataChanged(index, index);
    ++FChanging;
    Q_EMIT expandedChanged(index, node.Expanded);
    --FChanging;
}

void TTreeModel::SelectionChanged(const TTreeNode* node) {
    ++FChanging;
    Q_EMIT currentChanged(IndexOf(node));
    --FChanging;
}
