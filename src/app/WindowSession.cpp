#include "app/WindowSession.h"

#include "app/Application.h"
#include "app/ContentTree.h"
#include "app/ReportFolders.h"
#include "base/Exceptions.h"
#include "settings/WorkFolder.h"

#include <QFileInfo>

#include <exception>

namespace {

const QString Common = QStringLiteral("Common");
const QString LastPath = QStringLiteral("LastPath");

} // namespace

QString StoredLastPath(const TApplication& app) {
    return app.SettingsStore.ReadString(Common, LastPath, QStringLiteral("abcdef"));
}

void StartFirstView(TApplication& app, TContentTree& tree, const QString& startPath) {
    const QString last = StoredLastPath(app);
    const bool shown =
        (!startPath.isEmpty() && QFileInfo::exists(startPath) && tree.NavigateToPath(startPath)) ||
        (!last.isEmpty() && QFileInfo::exists(last) && tree.NavigateToPath(last));
    if (!shown)
        tree.Select(tree.Root());
    try {
        app.Bookmarks.LoadBookmarks(BookmarksFileName());
    } catch (const Exception& error) {
        app.OperationLog.LogError(QStringLiteral("uMain::TfrmMain.FormShow"), error);
    }
    app.OperationLog.ShowCounters();
}

void CloseSession(TApplication& app, int activeTab) {
    EmptyTempFolder(app.WorkFolderPath + QStringLiteral("temp"));
    std::exception_ptr failure;
    try {
        app.SettingsStore.WriteString(Common, LastPath, PlaceOfTab(app.PageParams, activeTab));
    } catch (const Exception&) {
        failure = std::current_exception();
    }
    app.Bookmarks.SaveBookmarks(BookmarksFileName());
    if (failure)
        std::rethrow_exception(failure);
}
