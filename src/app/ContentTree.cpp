#include "app/ContentTree.h"

#include "app/FolderListing.h"

#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <utility>

namespace {

const QChar Separator = QLatin1Char('/');

int VolumeImage(TVolumeType type) {
    switch (type) {
    case TVolumeType::Fixed:
        return TreeImageFixedDrive;
    case TVolumeType::Removable:
        return TreeImageRemovable;
    case TVolumeType::Network:
        return TreeImageNetworkDrive;
    case TVolumeType::Optical:
        return TreeImageCDDrive;
    case TVolumeType::Other:
        break;
    }
    return TreeImageOtherDrive;
}

// Whether the volume's path starts the path, ending where one of its folders ends.
bool VolumeHolds(const QString& volume, const QString& path, Qt::CaseSensitivity cs) {
    if (volume.isEmpty() || !path.startsWith(volume, cs))
        return false;
    return volume.endsWith(Separator) || path.size() == volume.size() || path.at(volume.size()) == Separator;
}

// The volume with the longest path that holds the path.
TTreeNode* VolumeOf(const TTreeNode& root, const QString& path, Qt::CaseSensitivity cs) {
    TTreeNode* best = nullptr;
    for (const auto& volume : root.Children)
        if (VolumeHolds(volume->Text, path, cs) && (!best || volume->Text.size() > best->Text.size()))
            best = volume.get();
    return best;
}

TTreeNode* ChildNamed(const TTreeNode& node, const QString& name, Qt::CaseSensitivity cs) {
    for (const auto& child : node.Children)
        if (child->Text.compare(name, cs) == 0)
            return child.get();
    return nullptr;
}

bool IsWithin(const TTreeNode* node, const TTreeNode& ancestor) {
    for (; node; node = node->Parent)
        if (node == &ancestor)
            return true;
    return false;
}

} // namespace

int TTreeNode::Row() const {
    if (!Parent)
        return 0;
    const auto& siblings = Parent->Children;
    const auto it =
        std::find_if(siblings.begin(), siblings.end(),
                     [this](const std::unique_ptr<TTreeNode>& child) { return child.get() == this; });
    return int(it - siblings.begin());
}

TContentTree::TContentTree(TSettingsStore& settings, bool& busy) : FSettings(settings), FBusy(busy) {}

void TContentTree::BuildTreeRoots() {
    FBusy = true;
    if (FObserver)
        FObserver->BeginResetTree();
    FSelected = nullptr;
    FRoot = std::make_unique<TTreeNode>();
    FRoot->Text = RootName ? RootName() : QString();
    FRoot->Image = TreeImageRoot;
    for (const TVolume& volume : Volumes ? Volumes() : std::vector<TVolume>()) {
        auto node = std::make_unique<TTreeNode>();
        node->Text = volume.Path;
        node->Image = VolumeImage(volume.Type);
        node->HasChildren = true;
        node->Parent = FRoot.get();
        FRoot->Children.push_back(std::move(node));
    }
    if (FObserver)
        FObserver->EndResetTree();
    Expand(*FRoot);
    FBusy = false;
}

void TContentTree::RenameRoot() {
    if (!FRoot)
        return;
    FRoot->Text = RootName ? RootName() : QString();
    if (FObserver)
        FObserver->NodeChanged(*FRoot);
}

void TContentTree::ExpandFolderNode(TTreeNode& node) {
    if (!node.Parent)
        return;
    // A selection inside stays on its entry when that is listed again.
    const QString selected = FSelected != &node && IsWithin(FSelected, node) ? SelectedPath() : QString();
    std::vector<std::unique_ptr<TTreeNode>> children;
    for (TFolderEntry& entry : ListFolder(PathOf(node), FSettings)) {
        auto child = std::make_unique<TTreeNode>();
        child->Text = std::move(entry.Name);
        child->Image = entry.Image;
        child->HasChildren = entry.HasChildren;
        children.push_back(std::move(child));
    }
    const bool found = !children.empty();
    ReplaceChildren(node, std::move(children));
    SetHasChildren(node, found);
    if (!selected.isEmpty() && !FSelected) {
        FSelected = ListedNode(selected);
        if (FSelected && FObserver)
            FObserver->SelectionChanged(FSelected);
    }
}

void TContentTree::Expand(TTreeNode& node) {
    node.Expanded = true;
    ExpandFolderNode(node);
    if (FObserver)
        FObserver->NodeChanged(node);
}

void TContentTree::Collapse(TTreeNode& node) {
    node.Expanded = false;
    if (FObserver)
        FObserver->NodeChanged(node);
}

void TContentTree::Select(TTreeNode* node) {
    if (node == FSelected)
        return;
    FSelected = node;
    if (FObserver)
        FObserver->SelectionChanged(node);
    if (ViewCycle)
        ViewCycle();
}

QString TContentTree::PathOf(const TTreeNode& node) {
    QString path;
    for (const TTreeNode* n = &node; n->Parent; n = n->Parent) {
        if (path.isEmpty())
            path = n->Text;
        else if (n->Text.endsWith(Separator))
            path = n->Text + path;
        else
            path = n->Text + Separator + path;
    }
    return path;
}

QString TContentTree::SelectedPath() const {
    return FSelected ? PathOf(*FSelected) : QString();
}

TTreeSelection TContentTree::Selection() const {
    TTreeSelection selection;
    selection.HasNodes = HasNodes();
    selection.HasSelection = FSelected != nullptr;
    selection.Path = SelectedPath();
    if (FSelected)
        selection.NodeText = FSelected->Text;
    return selection;
}

int TContentTree::DrawnImage(const TTreeNode& node) {
    const bool folder = node.Parent && node.Parent->Parent;
    return node.Expanded && folder ? TreeImageFolderOpen : node.Image;
}

void TContentTree::NavigateToPath(const QString& path) {
    if (FBusy)
        return;
    FBusy = true;
    TTreeNode* current = FRoot.get();
    TTreeNode* volume = nullptr;
    if (current) {
        volume = VolumeOf(*current, path, Qt::CaseSensitive);
        if (!volume)
            volume = VolumeOf(*current, path, Qt::CaseInsensitive);
    }
    if (volume) {
        current = volume;
        Expand(*volume);
        const QStringList names = path.mid(volume->Text.size()).split(Separator, Qt::SkipEmptyParts);
        for (const QString& name : names) {
            TTreeNode* child = ChildNamed(*current, name, Qt::CaseSensitive);
            if (!child)
                child = ChildNamed(*current, name, Qt::CaseInsensitive);
            if (!child)
                continue;
            current = child;
            if (child->HasChildren || child->Image == TreeImageFolder)
                Expand(*child);
        }
    }
    FBusy = false;
    Select(current);
}

TTreeNode* TContentTree::ListedNode(const QString& path) const {
    if (!FRoot)
        return nullptr;
    TTreeNode* node = VolumeOf(*FRoot, path, Qt::CaseSensitive);
    if (!node)
        return nullptr;
    for (const QString& name : path.mid(node->Text.size()).split(Separator, Qt::SkipEmptyParts)) {
        node = ChildNamed(*node, name, Qt::CaseSensitive);
        if (!node)
            return nullptr;
    }
    return node;
}

void TContentTree::RelistFolder(const QString& folder) {
    TTreeNode* node = ListedNode(folder);
    if (node && node->Expanded)
        ExpandFolderNode(*node);
}

void TContentTree::RefreshTree() {
    if (!FSelected)
        return;
    RelistSelection();
    if (ViewCycle)
        ViewCycle();
}

void TContentTree::RefreshKeepingSelection() {
    if (!FSelected)
        return;
    const QString path = SelectedPath();
    // The report already shows the path while it stays selected.
    {
        struct TPausedViews {
            std::function<void()>& Slot;
            std::function<void()> Kept = std::exchange(Slot, nullptr);
            ~TPausedViews() { Slot = std::move(Kept); }
        } paused{ViewCycle};
        RelistSelection();
        // Every folder on the way is listed in the new order too.
        if (FSelected->Parent)
            NavigateToPath(SelectedPath());
    }
    if (SelectedPath() != path && ViewCycle)
        ViewCycle();
}

bool TContentTree::RelistSelection() {
    const QString path = SelectedPath();
    TTreeNode* selected = FSelected;
    TTreeNode* parent = selected->Parent;
    if (!parent) {
        BuildTreeRoots();
        ShowSelected(FRoot.get());
        return true;
    }
    // An open folder that is still there is listed itself; anything else within its folder.
    if (selected->Expanded && QFileInfo(path).isDir()) {
        Collapse(*selected);
        Expand(*selected);
        return true;
    }
    QStringList siblings;
    for (const auto& child : parent->Children)
        siblings << child->Text;
    const int row = selected->Row();
    // Rebuilding the roots frees every node, the selected one and its parent included.
    TTreeNode* folder = parent;
    if (!parent->Parent) {
        BuildTreeRoots();
        folder = FRoot.get();
    } else {
        Collapse(*parent);
        Expand(*parent);
    }
    // The entry itself, else the nearest of its old neighbours still listed, the later first.
    TTreeNode* next = nullptr;
    for (int step = 0; !next && step < siblings.size(); ++step) {
        for (const int at : {row + step, row - step})
            if (!next && at >= 0 && at < siblings.size())
                next = ChildNamed(*folder, siblings.at(at), Qt::CaseSensitive);
    }
    ShowSelected(next ? next : folder);
    return next && PathOf(*next) == path;
}

void TContentTree::ShowSelected(TTreeNode* node) {
    FSelected = node;
    if (FObserver)
        FObserver->SelectionChanged(node);
}

void TContentTree::ReplaceChildren(TTreeNode& node, std::vector<std::unique_ptr<TTreeNode>> children) {
    if (!node.Children.empty()) {
        if (FSelected != &node && IsWithin(FSelected, node)) {
            FSelected = nullptr;
            if (FObserver)
                FObserver->SelectionChanged(nullptr);
        }
        if (FObserver)
            FObserver->BeginRemoveChildren(node, 0, int(node.Children.size()) - 1);
        node.Children.clear();
        if (FObserver)
            FObserver->EndRemoveChildren();
    }
    if (children.empty())
        return;
    for (auto& child : children)
        child->Parent = &node;
    if (FObserver)
        FObserver->BeginInsertChildren(node, 0, int(children.size()) - 1);
    node.Children = std::move(children);
    if (FObserver)
        FObserver->EndInsertChildren();
}

void TContentTree::SetHasChildren(TTreeNode& node, bool hasChildren) {
    if (node.HasChildren == hasChildren)
        return;
    node.HasChildren = hasChildren;
    if (FObserver)
        FObserver->NodeChanged(node);
}
