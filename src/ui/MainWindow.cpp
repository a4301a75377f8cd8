#include "ui/MainWindow.h"

#include "app/CollectionSearchView.h"
#include "app/CommandLinks.h"
#include "app/DeleteCommands.h"
#include "app/JournalView.h"
#include "app/PopupCommands.h"
#include "app/PopupMenuCommands.h"
#include "app/PrintCommand.h"
#include "app/TabSlots.h"
#include "app/TreeConnection.h"
#include "app/UndoCommand.h"
#include "app/WindowLinks.h"
#include "app/WindowSession.h"
#include "base/Exceptions.h"
#include "platform/Volumes.h"
#include "settings/Bookmarks.h"
#include "settings/HelpPages.h"
#include "settings/StyleSheets.h"
#include "settings/WorkFolder.h"
#include "ui/BookmarksMenu.h"
#include "ui/BookmarksPanel.h"
#include "ui/BusyState.h"
#include "ui/CasPartDialog.h"
#include "ui/Dialogs.h"
#include "ui/HelpWindow.h"
#include "ui/HtmlPanel.h"
#include "ui/IconSet.h"
#include "ui/LogPanel.h"
#include "ui/OptionPages.h"
#include "ui/OptionsPanel.h"
#include "ui/ReportPrinter.h"
#include "ui/ReportView.h"
#include "ui/ShowInFileManager.h"
#include "ui/StatusBar.h"
#include "ui/TabStrip.h"
#include "ui/Themes.h"
#include "ui/TitleStrip.h"
#include "ui/TreeItemDelegate.h"
#include "ui/TreeModel.h"
#include "ui/TreePopupMenu.h"
#include "ui/WindowChannel.h"
#include "ui/WindowPlacement.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include <cstdio>
#include <utility>

namespace {

constexpr int TreeWidth = 236;
constexpr int ShownTreeMinimum = 32;
constexpr int CaptionHeight = 24;
constexpr int WorkPaintInterval = 100;
const QSize ClientSize(783, 582);
// Pictures of the panel captions.
constexpr int OptionsPicture = 16;
constexpr int LogPicture = 10;

} // namespace

TfrmMain::TfrmMain() : FWorkPaints(WorkPaintInterval, [this] { PaintWork(); }) {
    setObjectName(QStringLiteral("frmMain"));
    CreateControls();
    FApp = std::make_unique<TApplication>(*this);
    FTree = std::make_unique<TContentTree>(FApp->SettingsStore, FApp->OperationLog.Busy);
    ConnectContentTree(*FApp, *FTree);
    FTree->Volumes = [] { return BrowsableVolumes(); };
    FSearchView = std::make_unique<TCollectionSearchView>(*FApp);
    connect(new TWindowChannel(FApp->WorkFolderPath, this), &TWindowChannel::pathRequested, this,
            &TfrmMain::ShowRequestedPath);

    const QString caption = QStringLiteral("Tarnwick, v." TARNWICK_VERSION);
    setWindowTitle(caption);
    setWindowIcon(AppIcon());
    navMain->SetCaption(caption);
    navMain->SetHomePage(
        FApp->SettingsStore.ReadString(QStringLiteral("Common"), QStringLiteral("HomePage"), {}));
    CreateOptionPages();
    FQtTexts.Use(FApp->Options.Values().LocaleChoice.Locale);
    ApplyTexts();

    ConnectTree();
    ConnectTabs();
    ConnectBookmarks();
    CreateKeys();
    CreateHelp();
    tabsView->AddTab(QString());
    FTree->BuildTreeRoots();
    FMaximizeWhenShown = RestoreWindowPlacement(*this, *sepFiles, FApp->SettingsStore);
}

TfrmMain::~TfrmMain() {
    viewPrinter.reset();
    // The controls outlive the application and the tree: nothing may reach them any more.
    viewHTML->disconnect(this);
    tabsView->disconnect(this);
    navMain->disconnect(this);
    panelBookmarks->disconnect(this);
    treeFiles->setModel(nullptr);
    delete FModel;
    FModel = nullptr;
}

void TfrmMain::CreateControls() {
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    navMain = new TTitleStrip(central);
    tabsView = new TTabStrip(central);
    panelMain = new QWidget(central);
    panelMain->setObjectName(QStringLiteral("panelMain"));
    layout->addWidget(navMain);
    layout->addWidget(tabsView);
    layout->addWidget(panelMain, 1);

    panelMainCaption = NewCaptionPanel(panelMain, QStringLiteral("panelMainCaption"), CaptionHeight);

    sepFiles = new QSplitter(Qt::Horizontal, panelMain);
    sepFiles->setObjectName(QStringLiteral("sepFiles"));
    sepFiles->setChildrenCollapsible(true);
    auto* mainLayout = new QVBoxLayout(panelMain);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->setSpacing(0);
    mainLayout->addWidget(panelMainCaption);
    mainLayout->addWidget(sepFiles, 1);

    treeFiles = new QTreeView(sepFiles);
    treeFiles->setObjectName(QStringLiteral("treeFiles"));
    treeFiles->setHeaderHidden(true);
    treeFiles->setUniformRowHeights(true);
    treeFiles->setEditTriggers(QAbstractItemView::NoEditTriggers);
    treeFiles->setSelectionMode(QAbstractItemView::SingleSelection);
    treeFiles->setContextMenuPolicy(Qt::CustomContextMenu);
    treeFiles->setIconSize(QSize(16, 16));
    treeFiles->setItemDelegate(new TTreeItemDelegate(treeFiles));
    treeFiles->setMinimumWidth(0);
    // Long names scroll sideways instead of being cut.
    treeFiles->header()->setStretchLastSection(false);
    treeFiles->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    FTreeWidth.setSingleShot(true);
    FTreeWidth.setInterval(0);

    auto* browserSide = new QWidget(sepFiles);
    browserSide->setObjectName(QStringLiteral("panelBrowser"));
    auto* browserLayout = new QVBoxLayout(browserSide);
    browserLayout->setContentsMargins(0, 0, 0, 0);
    browserLayout->setSpacing(0);
    panelBookmarks = new TBookmarksPanel(browserSide);
    panelOptions = new TOptionsPanel(browserSide);
    viewHTML = new TReportView(browserSide);
    panelStatCaption = NewCaptionPanel(browserSide, QStringLiteral("panelStatCaption"), CaptionHeight - 2);
    panelStat = new TLogPanel(browserSide);
    panelStat->setObjectName(QStringLiteral("panelStat"));
    panelStat->ShowLines(QString(), TOperationLog::PanelHeight(0));
    browserLayout->addWidget(panelBookmarks);
    browserLayout->addWidget(panelOptions);
    browserLayout->addWidget(viewHTML, 1);
    browserLayout->addWidget(panelStatCaption);
    browserLayout->addWidget(panelStat);

    sepFiles->addWidget(treeFiles);
    sepFiles->addWidget(browserSide);
    sepFiles->setStretchFactor(1, 1);
    sepFiles->setSizes({TreeWidth, ClientSize.width() - TreeWidth});

    barStatus = new TStatusBar(this);
    setStatusBar(barStatus);
    setCentralWidget(central);

    mnuPopup = new TTreePopupMenu(this);
    mnuBookmarks = new TBookmarksMenu(this);
    navMain->SetBookmarksMenu(mnuBookmarks);
    FBusyState = new TBusyState(*this, *barStatus,
                                {treeFiles, tabsView, navMain, panelBookmarks, panelOptions}, *this);

    setMinimumSize(ClientSize);
    resize(ClientSize);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TfrmMain::CreateOptionPages() {
    pagerOptions = new TOptionPages(*FApp, panelOptions);
    panelOptions->SetPages(pagerOptions);
    pagerOptions->Load(StyleSheetNames());
    panelOptions->AutoExpand = FApp->Options.Values().AutoExpandPanels;
    lstThemeChange(FApp->Options.Values().Theme);
    connect(pagerOptions, &TOptionPages::localeChoiceChanged, this, &TfrmMain::lstLocaleChange);
    connect(pagerOptions, &TOptionPages::themeChanged, this, &TfrmMain::lstThemeChange);
    connect(pagerOptions, &TOptionPages::reportOptionsChanged, this, &TfrmMain::ReportOptionsChange);
    connect(pagerOptions, &TOptionPages::sortByTypesChanged, this, &TfrmMain::chSortByTypesClick);
    connect(pagerOptions, &TOptionPages::autoExpandChanged, this,
            [this](bool on) { panelOptions->AutoExpand = on; });
}

void TfrmMain::ConnectTree() {
    FModel = new TTreeModel(*FTree, this);
    treeFiles->setModel(FModel);
    connect(FModel, &TTreeModel::expandedChanged, this, &TfrmMain::ModelExpandedChanged);
    connect(FModel, &TTreeModel::currentChanged, this, &TfrmMain::ModelCurrentChanged);
    connect(treeFiles->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TfrmMain::treeFilesChange);
    connect(treeFiles, &QTreeView::expanded, this, &TfrmMain::treeFilesExpanded);
    connect(treeFiles, &QTreeView::collapsed, this, &TfrmMain::treeFilesCollapsed);
    connect(treeFiles, &QWidget::customContextMenuRequested, this, &TfrmMain::treeFilesContextMenu);
    // The column follows the names shown, at least as wide as the tree.
    connect(&FTreeWidth, &QTimer::timeout, this, &TfrmMain::FitTreeColumn);
    connect(FModel, &QAbstractItemModel::rowsInserted, this, &TfrmMain::FitTreeColumnSoon);
    connect(FModel, &QAbstractItemModel::rowsRemoved, this, &TfrmMain::FitTreeColumnSoon);
    connect(FModel, &QAbstractItemModel::modelReset, this, &TfrmMain::FitTreeColumnSoon);
    connect(treeFiles, &QTreeView::expanded, this, &TfrmMain::FitTreeColumnSoon);
    connect(treeFiles, &QTreeView::collapsed, this, &TfrmMain::FitTreeColumnSoon);
    connect(treeFiles->verticalScrollBar(), &QScrollBar::valueChanged, this, &TfrmMain::FitTreeColumnSoon);
    connect(sepFiles, &QSplitter::splitterMoved, this, &TfrmMain::FitTreeColumnSoon);

    connect(mnuPopup, &TTreePopupMenu::commandChosen, this, &TfrmMain::RunPopupMenuCommand);
    connect(mnuPopup, &TTreePopupMenu::refreshChosen, this, &TfrmMain::RefreshSelection);
    connect(mnuPopup, &TTreePopupMenu::deleteChosen, this, &TfrmMain::DeleteSelected);
    connect(mnuPopup, &TTreePopupMenu::addToBookmarksChosen, this, &TfrmMain::AddSelectionToBookmarks);
    connect(mnuPopup, &TTreePopupMenu::selectInFileManagerChosen, this, &TfrmMain::mnSelectInExporerClick);
    connect(mnuPopup, &TTreePopupMenu::printChosen, this, &TfrmMain::PrintReportImage);
    connect(mnuPopup, &TTreePopupMenu::undoChosen, this, &TfrmMain::UndoLast);
    connect(mnuPopup, &TTreePopupMenu::journalChosen, this, [this] { ShowJournal(*FApp); });
    connect(mnuBookmarks, &QMenu::aboutToShow, this, &TfrmMain::mnuBookmarksShow);
    connect(mnuBookmarks, &TBookmarksMenu::folderChosen, this, &TfrmMain::NavigateToFolder);

    // The command runs once the engine is done asking: it may ask questions and it sends
    // the view to the new report.
    connect(viewHTML, &TReportView::commandLinkClicked, this, &TfrmMain::RunCommandLink,
            Qt::QueuedConnection);
    connect(viewHTML, &TReportView::reportLoaded, this, &TfrmMain::ReportLoaded);
    // The log's lines link to commands too, such as cleaning the game's caches.
    panelStat->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse);
    connect(
        panelStat, &QTextBrowser::anchorClicked, this,
        [this](const QUrl& url) { RunCommandLink(url.toString()); }, Qt::QueuedConnection);

    connect(navMain, &TTitleStrip::treeToggled, this, &TfrmMain::btnTreeClick);
    connect(navMain, &TTitleStrip::findRequested, this, &TfrmMain::FindInCollection);
    connect(sepFiles, &QSplitter::splitterMoved, this, &TfrmMain::sepFilesMoved);
}

void TfrmMain::ConnectTabs() {
    connect(tabsView, &TTabStrip::changeRequested, this, &TfrmMain::tabsViewChanging);
    connect(tabsView, &TTabStrip::activeChanged, this, &TfrmMain::tabsViewChange);
    connect(tabsView, &TTabStrip::closeClicked, this, &TfrmMain::tabsViewTabClose);
    connect(tabsView, &TTabStrip::insertClicked, this, &TfrmMain::tabsViewInsert);
}

void TfrmMain::ConnectBookmarks() {
    panelBookmarks->SetBookmarks(&FApp->Bookmarks);
    connect(navMain, &TTitleStrip::bookmarksToggled, this, &TfrmMain::btnBookMarksClick);
    connect(mnuBookmarks, &TBookmarksMenu::editChosen, this, &TfrmMain::mnEditBookmarksClick);
    connect(panelBookmarks, &TBookmarksPanel::closeClicked, navMain,
            [this] { navMain->SetBookmarksDown(false); });
    connect(panelBookmarks, &TBookmarksPanel::bookmarksEdited, this, &TfrmMain::mnuBookmarksShow);
}

void TfrmMain::CreateKeys() {
    const auto key = [this](const QKeySequence& sequence, void (TfrmMain::*run)()) {
        auto* action = new QAction(this);
        action->setShortcut(sequence);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, run);
        addAction(action);
    };
    key(QKeySequence(Qt::Key_F5), &TfrmMain::RefreshSelection);
    key(QKeySequence(Qt::Key_Delete), &TfrmMain::TrashSelected);
    key(QKeySequence(Qt::CTRL | Qt::Key_Delete), &TfrmMain::TrashSelected);
    key(QKeySequence(Qt::ALT | Qt::Key_Delete), &TfrmMain::TrashSelected);
    key(QKeySequence(Qt::SHIFT | Qt::Key_Delete), &TfrmMain::DeleteSelectedPermanently);
    key(QKeySequence(Qt::CTRL | Qt::Key_E), &TfrmMain::mnSelectInExporerClick);
    key(QKeySequence(Qt::CTRL | Qt::Key_T), &TfrmMain::tabsViewInsert);
    key(QKeySequence(Qt::CTRL | Qt::Key_W), &TfrmMain::tabsViewTabClose);
    key(QKeySequence(Qt::CTRL | Qt::Key_Tab), &TfrmMain::NextTab);
    key(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), &TfrmMain::PreviousTab);
    key(QKeySequence(Qt::CTRL | Qt::Key_P), &TfrmMain::PrintReportImage);
    key(QKeySequence(Qt::CTRL | Qt::Key_F1), &TfrmMain::navMainHelpClick);
    key(QKeySequence(Qt::CTRL | Qt::Key_Z), &TfrmMain::UndoLast);
    key(QKeySequence(Qt::CTRL | Qt::Key_F), &TfrmMain::FocusFind);
}

void TfrmMain::CreateHelp() {
    connect(navMain, &TTitleStrip::helpClicked, this, &TfrmMain::navMainHelpClick);
}

void TfrmMain::navMainHelpClick() {
    ShowHelp(HelpStartContext);
}

void TfrmMain::ShowHelp(int context) {
    const QString page = HelpPagePath(HelpFolder(), FApp->Options.Values().LocaleChoice.Locale, context);
    if (page.isEmpty())
        return;
    if (!frmHelp) {
        frmHelp = std::make_unique<THelpWindow>();
        // The help opens over the window the first time; later where the user left it.
        frmHelp->move(frameGeometry().center() - frmHelp->rect().center());
    }
    frmHelp->ShowPage(page);
}

void TfrmMain::ShowHelpInLocale(int locale) {
    if (!frmHelp || !frmHelp->isVisible())
        return;
    const QString page = HelpPageInLocale(HelpFolder(), frmHelp->PageFile(), locale);
    if (!page.isEmpty() && page != frmHelp->PageFile())
        frmHelp->ReplacePage(page);
}

void TfrmMain::CloseHelp() {
    if (frmHelp)
        frmHelp->close();
}

void TfrmMain::ApplyTexts() {
    const TLocaleTexts& locale = FApp->Locale;
    navMain->ApplyTexts(locale);
    tabsView->ApplyTexts(locale);
    panelOptions->SetCaption(
        PanelCaption(OptionsPicture, locale.LocaleText(QStringLiteral("panelOptions.Caption"))));
    pagerOptions->ApplyTexts(locale);
    panelBookmarks->ApplyTexts(locale);
    mnuPopup->ApplyTexts(locale);
    FBusyState->ApplyTexts(locale);
    panelStatCaption->ShowHtml(
        PanelCaption(LogPicture, locale.LocaleText(QStringLiteral("panelStat.Caption"))));
    FTree->RenameRoot();
}

void TfrmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (FShown)
        return;
    FShown = true;
    // The first view starts once the window is on the screen.
    QTimer::singleShot(0, this, [this] {
        StartFirstView(*FApp, *FTree, FStartPath);
        ShowBookmarks();
    });
}

void TfrmMain::closeEvent(QCloseEvent* event) {
    if (FBusyState->HoldClose()) {
        event->ignore();
        return;
    }
    // A name still being typed in the grid is kept.
    navMain->SetBookmarksDown(false);
    CloseHelp();
    try {
        SaveWindowPlacement(*this, *sepFiles, FApp->SettingsStore);
        CloseSession(*FApp, tabsView->Active());
    } catch (const Exception& error) {
        std::fprintf(stderr, "%s: %s\n", qUtf8Printable(error.ClassName()), qUtf8Printable(error.Message()));
    }
    QMainWindow::closeEvent(event);
}

void TfrmMain::treeFilesChange(const QModelIndex& current) {
    if (FModel->IsChanging())
        return;
    if (FApp->OperationLog.Busy) {
        // The user's latest choice stays highlighted and is shown once this page has loaded.
        FPendingSelection = current;
        return;
    }
    FPendingSelection = QPersistentModelIndex();
    TTreeNode* node = TTreeModel::NodeOf(current);
    if (node != FTree->Selected())
        FTree->Select(node);
}

void TfrmMain::treeFilesExpanded(const QModelIndex& index) {
    TTreeNode* node = TTreeModel::NodeOf(index);
    if (!FModel->IsChanging() && node && !node->Expanded)
        FTree->Expand(*node);
}

void TfrmMain::treeFilesCollapsed(const QModelIndex& index) {
    TTreeNode* node = TTreeModel::NodeOf(index);
    if (!FModel->IsChanging() && node && node->Expanded)
        FTree->Collapse(*node);
}

void TfrmMain::treeFilesContextMenu(const QPoint& at) {
    mnuPopup->popup(treeFiles->viewport()->mapToGlobal(at));
}

void TfrmMain::ModelExpandedChanged(const QModelIndex& index, bool expanded) {
    if (treeFiles->isExpanded(index) != expanded)
        treeFiles->setExpanded(index, expanded);
}

void TfrmMain::ModelCurrentChanged(const QModelIndex& index) {
    if (index.isValid())
        treeFiles->setCurrentIndex(index);
    else
        treeFiles->selectionModel()->clear();
}

void TfrmMain::ShowPendingSelection() {
    if (FApp->OperationLog.Busy)
        return;
    TTreeNode* node = TTreeModel::NodeOf(FPendingSelection);
    const bool chosen = FPendingSelection.isValid();
    FPendingSelection = QPersistentModelIndex();
    if (chosen && node != FTree->Selected())
        FTree->Select(node);
    else if (TTreeModel::NodeOf(treeFiles->currentIndex()) != FTree->Selected())
        // The row chosen is gone: the highlight returns to the row shown.
        FModel->SelectionChanged(FTree->Selected());
}

void TfrmMain::tabsViewChanging(bool& allowed) {
    allowed = !FApp->OperationLog.Busy;
}

void TfrmMain::tabsViewChange() {
    // A place that cannot be reached any more leaves the report and its log as they are.
    if (ShowTabPlace())
        FApp->ViewCycle();
}

bool TfrmMain::ShowTabPlace() {
    if (!FTree->HasNodes())
        return true;
    const int active = tabsView->Active();
    if (IsInsertedTab(tabsView->Caption(active)))
        return true;
    const QString path = PlaceOfTab(FApp->PageParams, active);
    if (!path.isEmpty())
        return FTree->NavigateToPath(path);
    FTree->Select(FTree->Root());
    return true;
}

void TfrmMain::tabsViewTabClose() {
    if (FApp->OperationLog.Busy)
        return;
    const int active = CloseTabSlot(FApp->PageParams, tabsView->Active(), tabsView->Count());
    if (active < 0)
        return;
    tabsView->RemoveActive(active);
    tabsViewChange();
}

void TfrmMain::StepTab(int step) {
    const int count = tabsView->Count();
    if (count > 1)
        tabsView->SetActive((tabsView->Active() + step + count) % count);
}

void TfrmMain::NextTab() {
    StepTab(1);
}

void TfrmMain::PreviousTab() {
    StepTab(-1);
}

void TfrmMain::tabsViewInsert() {
    if (FApp->OperationLog.Busy || tabsView->Count() >= TTabStrip::MaxTabs)
        return;
    tabsView->AddTab(InsertedTabCaption(tabsView->Count() + 1));
}

void TfrmMain::RefreshSelection() {
    if (!FApp->OperationLog.Busy)
        FTree->RefreshTree();
}

void TfrmMain::TrashSelected() {
    DeleteSelected(false);
}

void TfrmMain::DeleteSelectedPermanently() {
    DeleteSelected(true);
}

void TfrmMain::UndoLast() {
    UndoLastOperation(*FApp);
}

void TfrmMain::DeleteSelected(bool permanently) {
    DeleteSelection(*FTree, *this, FApp->Locale, FApp->OperationLog, permanently, FApp->WorkFolderPath);
}

void TfrmMain::RunPopupMenuCommand(TPopupCommand command) {
    RunWindowPopupCommand(*FApp, command, FTree->SelectedPath());
}

void TfrmMain::mnuBookmarksShow() {
    mnuBookmarks->Update(FApp->FindGameFolders(), FApp->Locale, FApp->Bookmarks);
}

void TfrmMain::btnBookMarksClick(bool down) {
    // Hiding ends an edit in the grid first, so the compaction sees it.
    panelBookmarks->setVisible(down);
    if (down) {
        panelBookmarks->setFocus();
        return;
    }
    FApp->Bookmarks.CompactBookmarks();
    ShowBookmarks();
}

void TfrmMain::mnEditBookmarksClick() {
    navMain->SetBookmarksDown(true);
    panelBookmarks->setFocus();
}

void TfrmMain::ShowBookmarks() {
    panelBookmarks->ShowBookmarks();
    mnuBookmarksShow();
}

void TfrmMain::ShowOptionsPage(int page) {
    panelOptions->SetExpanded(true);
    pagerOptions->setCurrentIndex(page);
    pagerOptions->setFocus();
}

void TfrmMain::ReloadOptions() {
    pagerOptions->Load(StyleSheetNames());
}

void TfrmMain::NavigateToFolder(const QString& folder) {
    FTree->NavigateToPath(folder);
}

void TfrmMain::SelectPath(const QString& path) {
    FTree->NavigateToPath(path);
}

void TfrmMain::ShowRequestedPath(const QString& path) {
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
    if (!path.isEmpty() && QFileInfo::exists(path))
        SelectPath(path);
}

void TfrmMain::AddSelectionToBookmarks() {
    const QString path = FTree->SelectedPath();
    if (path.isEmpty())
        return;
    try {
        if (FApp->Bookmarks.AddFolderBookmark(path))
            FApp->Bookmarks.SaveBookmarks(BookmarksFileName());
    } catch (const Exception& error) {
        std::fprintf(stderr, "%s: %s\n", qUtf8Printable(error.ClassName()), qUtf8Printable(error.Message()));
    }
    ShowBookmarks();
}

void TfrmMain::mnSelectInExporerClick() {
    ShowInFileManager(*FApp, FTree->SelectedPath());
}

void TfrmMain::ReportLoaded() {
    // The report view's first page has the window made anew on some platforms, which drops
    // a state given before; the window manager keeps the normal geometry under this one.
    if (std::exchange(FMaximizeWhenShown, false))
        setWindowState(windowState() | Qt::WindowMaximized);
    FApp->ReportPageLoaded();
    ShowWorkEnded();
    // The player typing in the search box or an option's field keeps typing there.
    if (!navMain->FindHasFocus() && !panelOptions->HasTypingFocus())
        treeFiles->setFocus();
    Q_EMIT reportShown();
    QTimer::singleShot(0, this, &TfrmMain::ShowPendingSelection);
    if (FFindPending)
        QTimer::singleShot(0, this, &TfrmMain::FindInCollection);
    if (FSortPending)
        QTimer::singleShot(0, this, &TfrmMain::chSortByTypesClick);
    if (FViewPending)
        QTimer::singleShot(0, this, &TfrmMain::ReportOptionsChange);
}

void TfrmMain::FindInCollection() {
    const QString text = navMain->FindText();
    FFindPending = FApp->OperationLog.Busy;
    if (FFindPending)
        return;
    if (!text.isEmpty()) {
        FSearchView->Show(FTree->SelectedPath(), text);
        return;
    }
    FSearchView->Close();
    FApp->ViewCycle();
}

void TfrmMain::FocusFind() {
    navMain->FocusFind();
}

void TfrmMain::RunCommandLink(const QString& address) {
    DispatchWindowLink(*FApp, address);
}

void TfrmMain::btnTreeClick(bool down) {
    const QList<int> sizes = sepFiles->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    const int tree = down ? TreeWidth : 0;
    sepFiles->setSizes({tree, std::max(0, total - tree)});
    sepFilesMoved();
}

void TfrmMain::sepFilesMoved() {
    navMain->SetTreeShown(sepFiles->sizes().value(0) >= ShownTreeMinimum);
}

void TfrmMain::FitTreeColumnSoon() {
    FTreeWidth.start();
}

void TfrmMain::FitTreeColumn() {
    treeFiles->resizeColumnToContents(0);
    if (treeFiles->header()->sectionSize(0) < treeFiles->viewport()->width())
        treeFiles->header()->resizeSection(0, treeFiles->viewport()->width());
}

void TfrmMain::lstLocaleChange(const TLocaleChoice& choice) {
    FApp->ApplyLocale(choice);
    FQtTexts.Use(choice.Locale);
    ApplyTexts();
    ShowHelpInLocale(choice.Locale);
    ReportOptionsChange();
}

void TfrmMain::lstThemeChange(int index) {
    ApplyTheme(*qApp, index);
    navMain->SetStartButtonSeven(UsesSevenStartButton(index));
}

void TfrmMain::ReportOptionsChange() {
    FViewPending = FApp->OperationLog.Busy;
    if (!FViewPending)
        FApp->ViewCycle();
}

void TfrmMain::chSortByTypesClick() {
    FSortPending = FApp->OperationLog.Busy;
    if (!FSortPending)
        FTree->RefreshKeepingSelection();
}

void TfrmMain::PrintReportImage() {
    const QString shown = FTree->SelectedPath();
    const std::optional<TPrintPlan> plan = StartPrintCommand(*FApp, shown);
    if (!plan) {
        ShowWorkEnded();
        return;
    }
    if (!viewPrinter) {
        viewPrinter = std::make_unique<TReportPrinter>();
        connect(viewPrinter.get(), &TReportPrinter::printed, this,
                [this](const TPrintPlan& printed, const Exception* failure) {
                    SaveReportImage(FTree->SelectedPath(), printed, failure);
                });
    }
    viewPrinter->Print(QUrl::fromLocalFile(WorkPath(QStringLiteral("report/report.htm"))), *plan);
}

void TfrmMain::SaveReportImage(const QString& shownPath, const TPrintPlan& plan, const Exception* failure) {
    EndPrintCommand(*FApp, shownPath, plan, failure);
    ShowWorkEnded();
    QTimer::singleShot(0, this, &TfrmMain::ShowPendingSelection);
}

void TfrmMain::ShowLogLines(const QString& html, int height) {
    FLogHtml = html;
    FLogHeight = height;
    FLogChanged = true;
    FWorkPaints.Request();
}

void TfrmMain::SetStatusText(const QString& text) {
    barStatus->SetCounters(text);
    FWorkPaints.Request();
}

void TfrmMain::SetOptionsEnabled(bool enabled) {
    // The field the player types in keeps the focus and the keys while a page loads; the
    // changes made meanwhile are shown once it has.
    if (enabled || !panelOptions->HasTypingFocus())
        panelOptions->setEnabled(enabled);
}

void TfrmMain::SetProgressPosition(int bar, qint64 position) {
    barStatus->SetProgressPosition(bar, position);
    FWorkPaints.Request();
}

void TfrmMain::SetProgressMaximum(int bar, qint64 maximum) {
    barStatus->SetProgressMaximum(bar, maximum);
    FWorkPaints.Request();
}

// Every view and every command ends with a page loaded: what it left is shown at once, and
// the bars rest until the next operation.
void TfrmMain::ShowWorkEnded() {
    barStatus->ResetProgress();
    FWorkPaints.Request();
    FWorkPaints.Flush();
}

void TfrmMain::PaintWork() {
    if (FLogChanged) {
        panelStat->ShowLines(FLogHtml, FLogHeight);
        FLogChanged = false;
    }
    barStatus->Paint();
}

TTreeSelection TfrmMain::TreeSelection() const {
    return FTree ? FTree->Selection() : TTreeSelection{};
}

int TfrmMain::ActiveTab() const {
    return tabsView->Active();
}

void TfrmMain::SetPathCaption(const QString& html) {
    panelMainCaption->ShowHtml(html);
}

void TfrmMain::SetTabCaption(const QString& text) {
    tabsView->SetCaption(tabsView->Active(), text);
}

void TfrmMain::ShowPopupCommands(const TPopupCommands& commands) {
    mnuPopup->ShowCommands(commands);
}

void TfrmMain::NavigateReport(const QString& url) {
    viewHTML->NavigateToReport(QUrl(url), FTree->SelectedPath());
}

void TfrmMain::FocusReport() {
    viewHTML->setFocus();
}

void TfrmMain::ProcessEvents() {
    FBusyState->ProcessEvents();
}

bool TfrmMain::CancelRequested() const {
    return FBusyState->CancelRequested();
}

void TfrmMain::ForgetCancel() {
    FBusyState->ForgetCancel();
}

bool TfrmMain::Confirm(const QString& question) {
    return AskConfirm(this, FApp->Locale, question);
}

QString TfrmMain::AskExtractFolder(const QString& startFolder) {
    const QString folder = AskFolder(this, startFolder);
    if (folder.isEmpty())
        return {};
    // A new folder shows in the tree at once.
    QDir().mkpath(folder);
    FTree->RelistFolder(QFileInfo(folder).absolutePath());
    return folder;
}

QString TfrmMain::AskPackageFileName(const QString& proposedName) {
    return AskSavePackage(this, proposedName);
}

void TfrmMain::ShowEditor(const QString& fileName) {
    EditCasPart(this, *FApp, fileName);
}
