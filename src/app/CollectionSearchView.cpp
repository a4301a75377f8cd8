#include "app/CollectionSearchView.h"

#include "app/Application.h"
#include "app/CollectionCheck.h"
#include "app/Shell.h"
#include "base/ThreadStarts.h"
#include "collection/CollectionSearchPage.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString SearchSource = QStringLiteral("uMain::TfrmMain.FindInCollection");

// The folder the search starts from: the path's own when it is a folder, else the one it is in.
QString SearchFolder(TApplication& app, const QString& path) {
    if (path.isEmpty()) {
        const QString documents = app.FindGameFolders().Documents;
        return documents.isEmpty() ? QString() : QDir(documents).filePath(QStringLiteral("Mods"));
    }
    const QFileInfo info(path);
    return QDir::cleanPath(info.isDir() ? info.absoluteFilePath() : info.absolutePath());
}

} // namespace

TCollectionSearchView::TCollectionSearchView(TApplication& app) : FApp(app), FSearch(app.WorkFolderPath) {}

bool TCollectionSearchView::Show(const QString& path, const QString& text) {
    if (FApp.OperationLog.Busy)
        return false;
    const QString folder = SearchFolder(FApp, path);
    Shell& window = FApp.Window;
    ShowCollectionPage(FApp, folder, SearchSource, [&](QString& page) {
        TCollectionSearchResult result;
        if (!folder.isEmpty())
            result = FSearch.Find(folder, FApp.Options.Values().LocaleChoice.Locale, text,
                                  [&window](int done, int total) {
                                      window.SetProgressMaximum(0, total);
                                      window.SetProgressPosition(0, done);
                                      window.ProcessEvents();
                                      return true;
                                  });
        if (!result.StartFailure.isEmpty())
            FApp.OperationLog.LogError(SearchSource, EThreadStartError(result.StartFailure));
        FApp.OperationLog.FilesCount = int(result.Found.size());
        ViewAsCollectionSearch(FApp.Reports(), page, folder, text, result);
    });
    return true;
}
