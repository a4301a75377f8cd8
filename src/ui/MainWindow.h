#pragma once

#include "app/Application.h"
#include "app/ContentTree.h"
#include "app/PopupMenuCommands.h"
#include "app/Shell.h"
#include "ui/PaintThrottle.h"
#include "ui/QtTranslations.h"

#include <QMainWindow>
#include <QPersistentModelIndex>
#include <QTimer>

#include <memory>

class QSplitter;
class TCollectionSearchView;
class QTreeView;
class TBookmarksMenu;
class TBookmarksPanel;
class TBusyState;
class THelpWindow;
class THtmlPanel;
class TLogPanel;
class TOptionPages;
class TOptionsPanel;
class TReportPrinter;
class TReportView;
class TStatusBar;
class TTabStrip;
class TTitleStrip;
class TTreeModel;
class TTreePopupMenu;
class Exception;
struct TPrintPlan;

// The main window: the folder tree on the left, the report on the right, tabs for several
// places, the operation log and the counters below.
class TfrmMain : public QMainWindow, public Shell {
    Q_OBJECT

public:
    // Loads the settings and lists the tree's roots; raises what the application's
    // start-up raises (the archive library missing, no working folder).
    TfrmMain();
    ~TfrmMain() override;

    TApplication& App() { return *FApp; }
    // The first view shows this file or folder, when it exists, instead of the last path;
    // call before the window is shown.
    void OpenAtStart(const QString& path) { FStartPath = path; }
    TContentTree& Tree() { return *FTree; }

    void ShowLogLines(const QString& html, int height) override;
    void SetStatusText(const QString& text) override;
    void SetOptionsEnabled(bool enabled) override;
    void SetProgressPosition(int bar, qint64 position) override;
    void SetProgressMaximum(int bar, qint64 maximum) override;
    TTreeSelection TreeSelection() const override;
    int ActiveTab() const override;
    void SetPathCaption(const QString& html) override;
    void SetTabCaption(const QString& text) override;
    void ShowPopupCommands(const TPopupCommands& commands) override;
    void NavigateReport(const QString& url) override;
    void FocusReport() override;
    void SelectPath(const QString& path) override;
    void RelistFolder(const QString& folder) override { FTree->RelistFolder(folder); }
    void ProcessEvents() override;
    bool CancelRequested() const override;
    void ForgetCancel() override;
    bool Confirm(const QString& question) override;
    QString AskExtractFolder(const QString& startFolder) override;
    QString AskPackageFileName(const QString& proposedName) override;
    void ShowEditor(const QString& fileName) override;
    void ShowOptionsPage(int page) override;
    void ReloadOptions() override;
    void ShowHelpPage(int context) override { ShowHelp(context); }

Q_SIGNALS:
    // Sent after each report page has loaded and the window accepts a new selection.
    void reportShown();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private Q_SLOTS:
    void treeFilesChange(const QModelIndex& current);
    void treeFilesExpanded(const QModelIndex& index);
    void treeFilesCollapsed(const QModelIndex& index);
    void treeFilesContextMenu(const QPoint& at);
    // The tree shows what the content tree expanded, collapsed or selected itself.
    void ModelExpandedChanged(const QModelIndex& index, bool expanded);
    void ModelCurrentChanged(const QModelIndex& index);
    // Shows the row the user chose while a page loaded, once it has.
    void ShowPendingSelection();
    void tabsViewChanging(bool& allowed);
    void tabsViewChange();
    void tabsViewTabClose();
    void tabsViewInsert();
    void NextTab();
    void PreviousTab();
    void RefreshSelection();
    void TrashSelected();
    void DeleteSelectedPermanently();
    // Ctrl+Z: reverses the last operation of the undo journal.
    void UndoLast();
    void DeleteSelected(bool permanently);
    void AddSelectionToBookmarks();
    void mnSelectInExporerClick();
    void RunPopupMenuCommand(TPopupCommand command);
    void mnuBookmarksShow();
    void btnBookMarksClick(bool down);
    void mnEditBookmarksClick();
    void NavigateToFolder(const QString& folder);
    // A later start of the program asked for the path (empty: for the window only).
    void ShowRequestedPath(const QString& path);
    void ReportLoaded();
    void RunCommandLink(const QString& address);
    void btnTreeClick(bool down);
    void sepFilesMoved();
    void FitTreeColumnSoon();
    void FitTreeColumn();
    void lstLocaleChange(const TLocaleChoice& choice);
    void lstThemeChange(int index);
    void ReportOptionsChange();
    void chSortByTypesClick();
    // Saves the report shown as a picture through the off-screen view.
    void PrintReportImage();
    void navMainHelpClick();
    // The search box's text: the page of what the index holds of it, or the tree's view
    // again when the box is empty. Tried again after the page under way has loaded.
    void FindInCollection();
    // Ctrl+F.
    void FocusFind();

private:
    void CreateControls();
    void CreateOptionPages();
    void ConnectTree();
    void ConnectTabs();
    void ConnectBookmarks();
    // The grid and the menu show the bookmarks as they are now.
    void ShowBookmarks();
    void CreateKeys();
    void ApplyTexts();
    // The help button opens the help's start page (Ctrl+F1 is one of the window's keys).
    void CreateHelp();
    // Shows the help page of the context in the one help window; nothing when the help
    // pages are missing.
    void ShowHelp(int context);
    // The help on the screen shows its page in the locale's language, when the help has it.
    void ShowHelpInLocale(int locale);
    void CloseHelp();

    // Makes the next (1) or previous (-1) tab active, going round.
    void StepTab(int step);
    // Selects the active tab's place; false when it cannot be reached.
    bool ShowTabPlace();
    void PaintWork();
    void ShowWorkEnded();
    void SaveReportImage(const QString& shownPath, const TPrintPlan& plan, const Exception* failure);

    TTitleStrip* navMain = nullptr;
    TTabStrip* tabsView = nullptr;
    QWidget* panelMain = nullptr;
    THtmlPanel* panelMainCaption = nullptr;
    QSplitter* sepFiles = nullptr;
    QTreeView* treeFiles = nullptr;
    TBookmarksPanel* panelBookmarks = nullptr;
    TOptionsPanel* panelOptions = nullptr;
    TOptionPages* pagerOptions = nullptr;
    TReportView* viewHTML = nullptr;
    THtmlPanel* panelStatCaption = nullptr;
    TLogPanel* panelStat = nullptr;
    TStatusBar* barStatus = nullptr;
    TTreePopupMenu* mnuPopup = nullptr;
    TBookmarksMenu* mnuBookmarks = nullptr;
    TBusyState* FBusyState = nullptr;
    // Made at the first print; a window of its own that is never shown on the screen.
    std::unique_ptr<TReportPrinter> viewPrinter;
    std::unique_ptr<TApplication> FApp;
    std::unique_ptr<TContentTree> FTree;
    TTreeModel* FModel = nullptr;
    bool FShown = false;
    // The stored placement was maximised: the window is, once its first report is shown.
    bool FMaximizeWhenShown = false;
    QPersistentModelIndex FPendingSelection;
    QTimer FTreeWidth;
    // The log and the status bar follow an operation a few times a second, not per file.
    QString FLogHtml;
    int FLogHeight = 0;
    bool FLogChanged = false;
    TPaintThrottle FWorkPaints;
    // Qt's own texts in the window's language.
    TQtTranslations FQtTexts;
    QString FStartPath;
    std::unique_ptr<THelpWindow> frmHelp;
    std::unique_ptr<TCollectionSearchView> FSearchView;
    bool FFindPending = false;
    // An option changed while a page loaded: the view, or the tree in the new order, follows
    // once it has.
    bool FViewPending = false;
    bool FSortPending = false;
};
