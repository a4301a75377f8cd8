#include "app/TreeConnection.h"

#include "app/Application.h"
#include "app/ContentTree.h"
#include "app/GamePlaces.h"
#include "app/Shell.h"
#include "base/Exceptions.h"
#include "base/Format.h"

namespace {

QString UnreachableText(const TLocaleTexts& locale, const QString& folder, const QString& missing) {
    const QString format = locale.LocaleText(QStringLiteral("rsPathUnreachable"));
    try {
        return Format(format, {missing, folder}).toHtmlEscaped();
    } catch (const Exception&) {
        // A translation with a wrong format still names both.
        return QStringLiteral("%1: \"%2\", \"%3\"").arg(format, missing, folder).toHtmlEscaped();
    }
}

void LogUnreachablePath(TApplication& app, const QString& path, const QString& folder,
                        const QString& missing) {
    TOperationLog& log = app.OperationLog;
    log.LogStart(app.Locale.LocaleText(QStringLiteral("rsNavigating")), path, LogImageView);
    log.StartCommandCounters();
    log.LogWarning(path, UnreachableText(app.Locale, folder, missing), LogImageFailed);
    log.LogFinish();
    log.ShowCounters();
    app.Window.SetOptionsEnabled(true);
    log.Busy = false;
}

} // namespace

void ConnectContentTree(TApplication& app, TContentTree& tree) {
    tree.RootName = [&app] { return app.Locale.LocaleText(QStringLiteral("treeFiles.RootName")); };
    tree.Places = [&app] { return GameTreePlaces(app.FindGameFolders(), app.Locale); };
    tree.ViewCycle = [&app] { app.ViewCycle(); };
    tree.Unreachable = [&app](const QString& path, const QString& folder, const QString& missing) {
        LogUnreachablePath(app, path, folder, missing);
    };
}
