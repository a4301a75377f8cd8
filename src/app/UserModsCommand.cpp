#include "app/UserModsCommand.h"

#include "app/Application.h"
#include "app/CommandFailure.h"
#include "app/InstallPlaces.h"
#include "app/Shell.h"
#include "base/Exceptions.h"
#include "install/InstallErrors.h"

namespace {

const QString TargetSource = QStringLiteral("uMain::TfrmMain.InstallIntoUserMods");

} // namespace

void InstallIntoUserMods(TApplication& app) {
    TOperationLog& log = app.OperationLog;
    if (log.Busy)
        return;
    const TInstallPlace place = OptionsInstallPlace(app);
    const QString folder = ModsFolderFor(TModsTarget::Docs, QString(), place.Game);
    const QString operation = app.Locale.LocaleText(QStringLiteral("rsTargetOp"));
    log.StartCommand();
    log.ShowCounters();
    try {
        if (folder.isEmpty())
            throw EInstallFolderUnknown(
                QStringLiteral("The game's user folder was not found, so its Mods folder cannot be chosen"));
        log.LogStart(operation, folder, LogImageCommand);
        app.Options.SetModsDir(TModsTarget::Docs, folder);
        log.LogNote(folder, app.Locale.LocaleText(QStringLiteral("rsTargetSet")).toHtmlEscaped(),
                    LogImageFinished);
    } catch (const Exception& error) {
        ShowCommandFailure(app, {operation, folder, place}, TargetSource, error);
        return;
    }
    app.Window.ReloadOptions();
    app.RefreshAfterCommand();
}
