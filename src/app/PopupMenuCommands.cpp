#include "app/PopupMenuCommands.h"

#include "app/Application.h"
#include "app/CollectionCheck.h"
#include "app/CommandFailure.h"
#include "app/InstallPlaces.h"
#include "base/Exceptions.h"
#include "install/BundleInstall.h"
#include "install/FolderInstall.h"
#include "install/ModsFolder.h"
#include "install/PackageInstall.h"
#include "status/OperationLog.h"

namespace {

const QString PopupSource = QStringLiteral("uMain::TfrmMain.mnuPopup");

bool Installs(TPopupCommand command) {
    return command == TPopupCommand::PackInst || command == TPopupCommand::S3PkInst ||
           command == TPopupCommand::FldrInst || command == TPopupCommand::ArchInst;
}

// The word of the command's log.
const QString& OperationWord(const TLogTexts& texts, TPopupCommand command) {
    switch (command) {
    case TPopupCommand::PackUnis:
    case TPopupCommand::S3PkUnis:
    case TPopupCommand::FldrUnIs:
    case TPopupCommand::ArchUnIs:
        return texts.rsInstOp0;
    case TPopupCommand::S3PkExtr:
        return texts.rsInstOp3;
    case TPopupCommand::FldrShow:
    case TPopupCommand::FldrCheck:
        return texts.rsViewing;
    case TPopupCommand::PackInst:
    case TPopupCommand::S3PkInst:
    case TPopupCommand::FldrInst:
    case TPopupCommand::ArchInst:
        break;
    }
    return texts.rsInstOp1;
}

} // namespace

void RunPopupOperation(TInstallContext& context, TPopupCommand command, const QString& path) {
    TOperationLog& log = context.Log;
    const QString& word = OperationWord(log.Texts, command);
    switch (command) {
    case TPopupCommand::PackInst:
        log.LogStart(word, path, LogImageCommand);
        InstallPackage(context, path, TInstallMode::Install);
        break;
    case TPopupCommand::PackUnis:
        log.LogStart(word, path, LogImageCommand);
        InstallPackage(context, path, TInstallMode::Uninstall);
        break;
    case TPopupCommand::S3PkInst:
        log.LogStart(word, path, LogImageCommand);
        InstallSims3Pack(context, path);
        break;
    case TPopupCommand::S3PkUnis:
        log.LogStart(word, path, LogImageCommand);
        UninstallSims3Pack(context, path);
        break;
    case TPopupCommand::S3PkExtr:
        log.LogStart(word, path, LogImageCommand);
        ExtractSims3Pack(context, path);
        break;
    case TPopupCommand::FldrInst:
        InstallFolder(context, path);
        break;
    case TPopupCommand::FldrUnIs:
        UninstallFolder(context, path);
        break;
    case TPopupCommand::ArchInst:
        log.LogStart(log.Texts.rsInstOp1, path, LogImageCommand);
        InstallArchive(context, path);
        break;
    case TPopupCommand::ArchUnIs:
        log.LogStart(log.Texts.rsInstOp0, path, LogImageCommand);
        UninstallArchive(context, path);
        break;
    case TPopupCommand::FldrShow:
    case TPopupCommand::FldrCheck:
        break;
    }
}

void RunPopupCommand(TApplication& app, TPopupCommand command, const QString& path) {
    if (app.OperationLog.Busy)
        return;
    RunPopupCommand(app, command, path, OptionsInstallPlace(app));
}

void RunPopupCommand(TApplication& app, TPopupCommand command, const QString& path,
                     const TInstallPlace& place) {
    if (app.OperationLog.Busy)
        return;
    if (command == TPopupCommand::FldrShow) {
        app.RefreshAfterCommand();
        return;
    }
    if (command == TPopupCommand::FldrCheck) {
        CheckCollection(app, path);
        return;
    }
    if (RefusedForMods(app, command, path, place))
        return;
    app.OperationLog.StartCommand();
    app.OperationLog.ShowCounters();
    try {
        TInstallContext context = InstallContextOf(app, place);
        RunPopupOperation(context, command, path);
        FinishInstallCommand(app, context);
    } catch (const Exception& error) {
        ShowCommandFailure(app, {OperationWord(app.OperationLog.Texts, command), path, place}, PopupSource,
                           error);
        return;
    }
    app.RefreshAfterCommand();
}

bool RefusedForMods(TApplication& app, TPopupCommand command, const QString& path,
                    const TInstallPlace& place) {
    if (!Installs(command))
        return false;
    try {
        CheckModsFolderReady(place);
        return false;
    } catch (const EModsFolderNotSetUp& error) {
        ShowCommandFailure(app, {OperationWord(app.OperationLog.Texts, command), path, place}, PopupSource,
                           error);
        return true;
    }
}
