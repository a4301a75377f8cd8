#pragma once

#include "app/TabSlots.h"
#include "dbpf/DBPF2Decoder.h"
#include "install/InstallTarget.h"
#include "report/ReportContext.h"
#include "report/ReportState.h"
#include "resources/StringTableFinder.h"
#include "settings/Bookmarks.h"
#include "settings/InstallRules.h"
#include "settings/LocaleTexts.h"
#include "settings/Options.h"
#include "settings/SettingsStore.h"
#include "settings/WorkFolderLock.h"
#include "sims3pack/S3PackDecoder.h"
#include "status/OperationLog.h"

#include <QString>

#include <array>
#include <chrono>
#include <functional>
#include <memory>

class Shell;
struct TPendingChange;

// The application without its window: the objects the whole program shares, and the
// view cycle that turns the tree's selection into the report page. The window reaches
// it, and it reaches the window, only through Shell.
class TApplication {
public:
    static constexpr int TabCount = TabSlotCount;

    // Start-up: takes the working folder for this run, waiting up to lockWait while
    // another run holds it (raising EWorkFolderInUse after that), loads the archive
    // library (raising EArchiveLibraryError without it), fills the working folder from the
    // shipped data, empties the "temp" folder a run before may have left and loads the
    // settings, the locale and the install rules.
    explicit TApplication(Shell& shell, std::chrono::milliseconds lockWait = {});
    // Empties the "temp" folder while the working folder is still this run's.
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Builds the report of the tree's selection into "report/report.htm" and sends the
    // report view there. Does nothing while Busy or when the tree has no nodes.
    void ViewCycle();
    // After a command: finishes its log and shows the selection again, with the folder's
    // contents; the command's lines and counters stay in view above the new view's.
    void RefreshAfterCommand();
    // The end of a view, once the report view has loaded the page.
    void ReportPageLoaded();
    // Stores the locale and picture size choices, makes the locale the language of the
    // string lookup and loads its texts and the log's. The window then shows its texts
    // and runs the view cycle.
    void ApplyLocale(const TLocaleChoice& choice);

    // What the reports work with; the view cycle prepares it for each page.
    TReportContext& Reports() { return FReport; }

    // The game's folders for a view; found through the Wine prefix unless replaced.
    std::function<TGameFolders()> FindGameFolders;
    // Every place the game was looked for, for the computer's page.
    std::function<TGameSearchResult()> SearchForGame;
    // The shipped data whose locale files give the keys the working folder's lack.
    QString ShippedFolder;

    Shell& Window;

private:
    // Rolls back what a run that stopped part-way left unfinished in the undo journal.
    void RecoverJournal();

    TWorkFolderLock FWorkLock;

public:
    // The working folder of this run, ending in "/".
    const QString WorkFolderPath;
    TSettingsStore SettingsStore;
    TOptionsModel Options;
    TLocaleTexts Locale;
    TOperationLog OperationLog;
    TDBPF2Decoder DBPF2Decoder;
    TS3PackDecoder S3PackDecoder;
    TDBPF2STBLFinder STBLFinder;
    TInstallRules InstallRules;
    TReportState Report;
    TBookmarks Bookmarks;
    // The path last shown in each tab.
    TPageParams PageParams;
    // The command whose preview page is shown, until its link is followed.
    std::shared_ptr<TPendingChange> PendingChange;

private:
    TReportContext FReport;
};
