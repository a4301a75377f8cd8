#include "app/ContentTree.h"

#include "app/FolderListing.h"

#include <QDir>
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

// The place or volume with the longest path that holds the path.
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

bool IsPlace(const TTreeNode& node) {
    return !node.Caption.isEmpty();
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
    for (const TTreePlace& place : Places ? Places() : std::vector<TTreePlace>()) {
        auto node = std::make_unique<TTreeNode>();
        node->Text = place.Path;
        node->Caption = place.Caption;
        node->Image = TreeImageFolder;
        node->HasChildren = true;
        node->Parent = FRoot.get();
        FRoot->Children.push_back(std::move(node));
    }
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
    for (const TTreePlace& place : Places ? Places() : std::vector<TTreePlace>()) {
        for (const auto& node : FRoot->Children) {
            if (!IsPlace(*node) || node->Text != place.Path || node->Caption == place.Caption)
                continue;
            node->Caption = place.Caption;
            if (FObserver)
                FObserver->NodeChanged(*node);
        }
    }
}

void TContentTree::ExpandFolderNode(TTreeNode& node) {
    if (!node.Parent)
        return;
    // A selection inside stays on its entry when that is listed again.
    const QString selected = FSelected != &node && IsWithin(FSelected, node) ? SelectedPath() : QString();
    std::vector<std::unique_ptr<TTreeNode>> children;
    const QString folder = PathOf(node);
    for (TFolderEntry& entry : ListFolder(folder, FSettings, FShownHidden.value(folder))) {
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
    return node.Expanded && node.Image == TreeImageFolder ? TreeImageFolderOpen : node.Image;
}

TTreeNode* TContentTree::TopNodeOf(QString& path) const {
    TTreeNode* top = VolumeOf(*FRoot, path, Qt::CaseSensitive);
    if (!top)
        top = VolumeOf(*FRoot, path, Qt::CaseInsensitive);
    if (top && IsPlace(*top))
        return top;
    // A place that holds the path through links comes before the volume.
    const QString real = QFileInfo(path).canonicalFilePath();
    if (real.isEmpty())
        return top;
    TTreeNode* place = nullptr;
    QString placeReal;
    for (const auto& node : FRoot->Children) {
        if (!IsPlace(*node))
            continue;
        const QString nodeReal = QFileInfo(node->Text).canonicalFilePath();
        if (VolumeHolds(nodeReal, real, Qt::CaseSensitive) && nodeReal.size() > placeReal.size()) {
            place = node.get();
            placeReal = nodeReal;
        }
    }
    if (!place)
        return top;
    path = place->Text + real.mid(placeReal.size());
    return place;
}

TTreeNode* TContentTree::ChildOnTheWay(TTreeNode& node, const QString& name) {
    if (TTreeNode* child = ChildNamed(node, name, Qt::CaseSensitive))
        return child;
    if (TTreeNode* child = ChildNamed(node, name, Qt::CaseInsensitive))
        return child;
    const QString folder = PathOf(node);
    const QString hidden = HiddenEntryNamed(folder, name);
    if (hidden.isEmpty())
        return nullptr;
    QStringList& shown = FShownHidden[folder];
    if (!shown.contains(hidden))
        shown << hidden;
    ExpandFolderNode(node);
    return ChildNamed(node, hidden, Qt::CaseSensitive);
}

TTreeNode* TContentTree::Walk(const QString& path, QString& folder, QString& missing) {
    QString wanted = QDir::cleanPath(path);
    TTreeNode* current = FRoot ? TopNodeOf(wanted) : nullptr;
    if (!current) {
        folder = FRoot ? FRoot->Text : QString();
        missing = wanted;
        return nullptr;
    }
    Expand(*current);
    for (const QString& name : wanted.mid(current->Text.size()).split(Separator, Qt::SkipEmptyParts)) {
        TTreeNode* child = ChildOnTheWay(*current, name);
        if (!child) {
            folder = PathOf(*current);
            missing = name;
            return nullptr;
        }
        current = child;
        if (child->HasChildren || child->Image == TreeImageFolder)
            Expand(*child);
    }
    return current;
}

bool TContentTree::NavigateToPath(const QString& path) {
    if (FBusy)
        return false;
    FBusy = true;
    const QString before = SelectedPath();
    QString folder;
    QString missing;
    TTreeNode* node = Walk(path, folder, missing);
    if (!node && !FSelected && !before.isEmpty()) {
        // The folders listed on the way dropped the selection: it goes back to its entry.
        QString unused;
        FSelected = Walk(before, unused, unused);
        if (FSelected && FObserver)
            FObserver->SelectionChanged(FSelected);
    }
    FBusy = false;
    if (node) {
        Select(node);
        return true;
    }
    if (Unreachable)
        Unreachable(path, folder, missing);
    return false;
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
