#include "app/CommandFailure.h"

#include "app/Application.h"
#include "app/CommandPage.h"
#include "app/Shell.h"
#include "base/Exceptions.h"
#include "install/ModsFolder.h"
#include "report/FailurePage.h"

namespace {

// The user folder's Mods folder, when the command failed on another Mods folder of the game
// that is not set up.
QString UserModsOffered(const TFailedCommand& command, const Exception& error) {
    if (!dynamic_cast<const EModsFolderNotSetUp*>(&error))
        return {};
    if (command.Place.Target == TModsTarget::Docs)
        return {};
    return GameModsFolder(TModsTarget::Docs, command.Place.Game).Mods;
}

} // namespace

void ShowCommandFailure(TApplication& app, const TFailedCommand& command, const QString& source,
                        const Exception& error) {
    app.OperationLog.LogCommandFailure(command.Operation, command.Subject, source, error);
    if (!app.Window.TreeSelection().HasNodes)
        return;
    const TFailureView view{command.Operation, command.Subject, UserModsOffered(command, error)};
    ShowCommandPage(app, command.Subject, source, [&](TReportContext& context, QString& page) {
        ViewAsFailure(context, page, view, error);
    });
}
