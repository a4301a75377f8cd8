#pragma once

#include "app/TreeSelection.h"
#include "platform/Volumes.h"
#include "settings/FolderOrder.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class TSettingsStore;

struct TTreeNode {
    QString Text;
    // What the tree shows when it is not Text: the caption of a place among the volumes.
    QString Caption;
    int Image = TreeImageFile;
    // Shows an expand button before any child is listed.
    bool HasChildren = false;
    bool Expanded = false;
    TTreeNode* Parent = nullptr;
    std::vector<std::unique_ptr<TTreeNode>> Children;

    // The position among the parent's children; 0 for the root.
    int Row() const;
};

// Told around every change of the tree, so that a view over it can follow. Between a
// Begin and its End the tree is in its old state before and its new state after.
class TContentTreeObserver {
public:
    virtual ~TContentTreeObserver() = default;
    virtual void BeginResetTree() = 0;
    virtual void EndResetTree() = 0;
    virtual void BeginRemoveChildren(const TTreeNode& parent, int first, int last) = 0;
    virtual void EndRemoveChildren() = 0;
    virtual void BeginInsertChildren(const TTreeNode& parent, int first, int last) = 0;
    virtual void EndInsertChildren() = 0;
    // The node's picture, expand button or expanded state changed.
    virtual void NodeChanged(const TTreeNode& node) = 0;
    // The tree selected a node (or none) itself; the view shows it selected.
    virtual void SelectionChanged(const TTreeNode* node) = 0;
};

// A folder listed under the root before the volumes, under a caption of its own.
struct TTreePlace {
    // Absolute, without a final "/".
    QString Path;
    QString Caption;
};

// The content tree: a root, the places and the volumes under it, and the folders' files and
// folders listed when a folder is expanded. Paths are the nodes' texts below the root joined
// by "/" (the text of a place or a volume is its absolute path). Hidden entries are listed
// once a navigation has passed through them.
class TContentTree {
public:
    // busy is the program's Busy flag, which tree rebuilds and navigations set and
    // clear, and which keeps navigations from starting.
    TContentTree(TSettingsStore& settings, bool& busy);

    void SetObserver(TContentTreeObserver* observer) { FObserver = observer; }
    // The view cycle: run when the selected node changes and after a refresh.
    std::function<void()> ViewCycle;
    // The root's caption, and the places and volumes that BuildTreeRoots lists.
    std::function<QString()> RootName;
    std::function<std::vector<TTreePlace>()> Places;
    std::function<std::vector<TVolume>()> Volumes;
    // Told of a path that NavigateToPath cannot reach: the path, the deepest folder of it
    // the tree holds (the root's caption when no place or volume holds it) and the name
    // of the folder's entry that is missing.
    std::function<void(const QString& path, const QString& folder, const QString& missing)> Unreachable;

    // Recreates the root, the place and the volume nodes and expands the root.
    void BuildTreeRoots();
    // Lists the node's folder as its children, sorted by the kind order; a folder that
    // cannot be listed or is empty loses its expand button. A selected entry that is listed
    // again stays selected. The root is left alone.
    void ExpandFolderNode(TTreeNode& node);
    // Expanding lists the folder anew; collapsing keeps the children.
    void Expand(TTreeNode& node);
    void Collapse(TTreeNode& node);
    // Selects the node (null for none) and runs the view cycle when it changed.
    void Select(TTreeNode* node);

    TTreeNode* Root() const { return FRoot.get(); }
    TTreeNode* Selected() const { return FSelected; }
    bool HasNodes() const { return FRoot != nullptr; }
    // The root and the places take their captions again (after a locale change); nothing
    // before the roots are built.
    void RenameRoot();
    // The node's path; empty for the root.
    static QString PathOf(const TTreeNode& node);
    // The path of the selected node; empty when nothing or the root is selected.
    QString SelectedPath() const;
    TTreeSelection Selection() const;
    // The picture the node is drawn with: an expanded folder shows it open.
    static int DrawnImage(const TTreeNode& node);

    // Expands the tree along the path and selects its node: under the place or volume with
    // the longest path that holds it, a place also holding it through links. Names match
    // exactly first, then without regard to case; a hidden entry on the way is listed from
    // then on. A path that cannot be reached is told to Unreachable and changes no
    // selection. False then, and while Busy, when it does nothing.
    bool NavigateToPath(const QString& path);
    // Lists the folder again when the tree shows its contents, keeping the selection on the
    // same entry; nothing else changes and no view starts.
    void RelistFolder(const QString& folder);
    // Lists the selected node's folder again (an open folder itself) and keeps the same
    // entry selected; when it is gone, the nearest of its old neighbours still listed (the
    // one after it first), else the folder. Then runs the view cycle.
    void RefreshTree();
    // As RefreshTree after the order of kinds changed, listing every folder on the way to
    // the selection again; runs the view cycle only when the selection moved.
    void RefreshKeepingSelection();

private:
    // The listed node of the path, without listing anything; null when it is not listed.
    TTreeNode* ListedNode(const QString& path) const;
    // The place or volume node the path lies in, and the path as seen from it.
    TTreeNode* TopNodeOf(QString& path) const;
    // Expands the tree along the path and gives its node; null when the path cannot be
    // reached, with the deepest folder of it that is there and the name missing there.
    TTreeNode* Walk(const QString& path, QString& folder, QString& missing);
    // The child of the node that the name gives, listing a hidden one; null when none.
    TTreeNode* ChildOnTheWay(TTreeNode& node, const QString& name);
    // RefreshTree's listing and choice of the selection, without a view; true when the same
    // path stays selected.
    bool RelistSelection();
    // Selects the node without a view.
    void ShowSelected(TTreeNode* node);
    void ReplaceChildren(TTreeNode& node, std::vector<std::unique_ptr<TTreeNode>> children);
    void SetHasChildren(TTreeNode& node, bool hasChildren);

    TSettingsStore& FSettings;
    bool& FBusy;
    TContentTreeObserver* FObserver = nullptr;
    std::unique_ptr<TTreeNode> FRoot;
    TTreeNode* FSelected = nullptr;
    // The hidden entries a navigation passed through, by the path of their folder.
    QHash<QString, QStringList> FShownHidden;
};
