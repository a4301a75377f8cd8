#pragma once

#include "app/ContentTree.h"

#include <QAbstractItemModel>

// The content tree as a model for the tree view: follows the tree's changes and tells the
// view which nodes the tree expanded, collapsed or selected itself.
class TTreeModel : public QAbstractItemModel, public TContentTreeObserver {
    Q_OBJECT

public:
    explicit TTreeModel(TContentTree& tree, QObject* parent = nullptr);
    ~TTreeModel() override;

    QModelIndex IndexOf(const TTreeNode* node) const;
    static TTreeNode* NodeOf(const QModelIndex& index);
    // True while the tree changes its nodes: the view's own selection moves are not the user's.
    bool IsChanging() const { return FChanging > 0; }

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    void BeginResetTree() override;
    void EndResetTree() override;
    void BeginRemoveChildren(const TTreeNode& parent, int first, int last) override;
    void EndRemoveChildren() override;
    void BeginInsertChildren(const TTreeNode& parent, int first, int last) override;
    void EndInsertChildren() override;
    void NodeChanged(const TTreeNode& node) override;
    void SelectionChanged(const TTreeNode* node) override;

Q_SIGNALS:
    // The view follows the tree's expanded state and selection through these; they are
    // sent while IsChanging is true.
    void expandedChanged(const QModelIndex& index, bool expanded);
    void currentChanged(const QModelIndex& index);

private:
    TContentTree& FTree;
    int FChanging = 0;
};
