#include "app/ChangePreview.h"

#include "app/Application.h"
#include "app/CommandFailure.h"
#include "app/CommandPage.h"
#include "app/InstallPlaces.h"
#include "app/Shell.h"
#include "base/Exceptions.h"
#include "install/InstallContext.h"
#include "install/InstallQuestions.h"
#include "install/ModsReach.h"
#include "report/PlanPage.h"
#include "status/LogView.h"

#include <QFileInfo>

#include <memory>

namespace {

const QString PreviewSource = QStringLiteral("uMain::TfrmMain.PreviewChange");

// The log of a preview's operations: the page shows what they would do, so their lines of
// files written and removed are not shown.
class TQuietLogView : public TLogView {
public:
    void ShowLogLines(const QString&, int) override {}
    void SetStatusText(const QString&) override {}
    void SetOptionsEnabled(bool) override {}
};

// The window's questions, with the extract folder answered as it was before the preview.
class TAnsweredQuestions : public TInstallQuestions {
public:
    TAnsweredQuestions(TInstallQuestions& window, const QString& folder) : FWindow(window), FFolder(folder) {}

    QString AskExtractFolder(const QString&) override { return FFolder; }
    QString AskPackageFileName(const QString& proposedName) override {
        return FWindow.AskPackageFileName(proposedName);
    }
    void ShowEditor(const QString& fileName) override { FWindow.ShowEditor(fileName); }

private:
    TInstallQuestions& FWindow;
    const QString FFolder;
};

TInstallContext ContextFor(TApplication& app, TOperationLog& log, TInstallQuestions& questions,
                           const TPendingChange& pending, bool preview) {
    TInstallContext context{log,
                            app.Window,
                            questions,
                            app.DBPF2Decoder,
                            app.S3PackDecoder,
                            app.SettingsStore,
                            app.WorkFolderPath,
                            pending.Place};
    // Resource.cfg as it is now decides how deep packages go.
    context.Place.Reach = ModsReachOf(pending.Place);
    context.Plan = std::make_shared<TChangePlan>(app.WorkFolderPath, preview);
    return context;
}

// The changes the command would make now, decided by the operations themselves.
std::vector<TPlannedChange> PlannedChanges(TApplication& app, const TPendingChange& pending) {
    TQuietLogView quiet;
    TOperationLog log(quiet);
    log.Texts = app.OperationLog.Texts;
    TAnsweredQuestions questions(app.Window, pending.ExtractFolder);
    TInstallContext context = ContextFor(app, log, questions, pending, true);
    pending.Command.Run(context);
    return context.Plan->Changes();
}

QString AsFolder(const QString& path) {
    return path.isEmpty() || path.endsWith(u'/') ? path : path + u'/';
}

QString VerbName(TChangeVerb verb) {
    switch (verb) {
    case TChangeVerb::Install:
        return QStringLiteral("install");
    case TChangeVerb::Uninstall:
        return QStringLiteral("uninstall");
    case TChangeVerb::Extract:
        return QStringLiteral("extract");
    }
    return {};
}

// The word of the command's log.
const QString& VerbWord(const TLogTexts& texts, TChangeVerb verb) {
    switch (verb) {
    case TChangeVerb::Uninstall:
        return texts.rsInstOp0;
    case TChangeVerb::Extract:
        return texts.rsInstOp3;
    case TChangeVerb::Install:
        break;
    }
    return texts.rsInstOp1;
}

TPlanView ViewOf(const TPendingChange& pending) {
    const TGameFolders& game = pending.Place.Game;
    return {pending.Id,
            VerbName(pending.Command.Verb),
            pending.Command.Subject,
            pending.Changes,
            AsFolder(pending.Place.ModsFolder),
            game.Documents.isEmpty() ? QString() : AsFolder(game.Documents) + QStringLiteral("Library/"),
            game.Install.isEmpty()
                ? QString()
                : AsFolder(game.Install) + QStringLiteral("GameData/Shared/NonPackaged/Worlds/")};
}

// Plans the change and shows its page; the log warns first when the plan is not the one the
// player saw.
void ShowPreview(TApplication& app, const std::shared_ptr<TPendingChange>& pending, bool changed) {
    app.PendingChange = pending;
    ShowCommandPage(
        app, pending->Command.Subject, PreviewSource, [&](TReportContext& context, QString& page) {
            if (changed)
                app.OperationLog.LogWarning(
                    PreviewSource, app.Locale.LocaleText(QStringLiteral("rsPreviewStale")).toHtmlEscaped(),
                    LogImageNoticeMark);
            pending->Changes = PlannedChanges(app, *pending);
            ViewAsPlan(context, page, ViewOf(*pending));
        });
}

int NextId(const TApplication& app) {
    return app.PendingChange ? app.PendingChange->Id + 1 : 1;
}

// The kept preview of the id, if it still waits.
std::shared_ptr<TPendingChange> Waiting(const TApplication& app, int id) {
    const std::shared_ptr<TPendingChange>& pending = app.PendingChange;
    return pending && pending->Id == id && pending->Command.Run ? pending : nullptr;
}

} // namespace

void PreviewChange(TApplication& app, const TChangeCommand& command, const TInstallPlace& place) {
    if (app.OperationLog.Busy)
        return;
    auto pending = std::make_shared<TPendingChange>();
    pending->Id = NextId(app);
    pending->Command = command;
    pending->Place = place;
    if (command.Verb == TChangeVerb::Extract) {
        pending->ExtractFolder = app.Window.AskExtractFolder(QFileInfo(command.Subject).absolutePath());
        if (pending->ExtractFolder.isEmpty())
            return;
    }
    ShowPreview(app, pending, false);
}

void RunPreviewedChange(TApplication& app, int id) {
    TOperationLog& log = app.OperationLog;
    if (log.Busy)
        return;
    const std::shared_ptr<TPendingChange> pending = Waiting(app, id);
    if (!pending) {
        log.StartCommand();
        log.LogStart(log.Texts.rsViewing, {}, LogImageCommand);
        log.LogWarning(PreviewSource, app.Locale.LocaleText(QStringLiteral("rsPreviewGone")).toHtmlEscaped(),
                       LogImageFailed);
        app.RefreshAfterCommand();
        return;
    }
    // The operations let the window handle its events between the files of a bundle.
    log.Busy = true;
    std::vector<TPlannedChange> now;
    const TFailedCommand failed{VerbWord(log.Texts, pending->Command.Verb), pending->Command.Subject,
                                pending->Place};
    try {
        now = PlannedChanges(app, *pending);
    } catch (const Exception& error) {
        ShowCommandFailure(app, failed, PreviewSource, error);
        return;
    }
    if (now != pending->Changes) {
        auto fresh = std::make_shared<TPendingChange>(*pending);
        fresh->Id = NextId(app);
        pending->Command.Run = nullptr;
        ShowPreview(app, fresh, true);
        return;
    }
    log.StartCommand();
    log.ShowCounters();
    try {
        TAnsweredQuestions questions(app.Window, pending->ExtractFolder);
        TInstallContext context = ContextFor(app, log, questions, *pending, false);
        pending->Command.Run(context);
        context.Plan->Finish();
        FinishInstallCommand(app, context);
    } catch (const Exception& error) {
        pending->Command.Run = nullptr;
        ShowCommandFailure(app, failed, PreviewSource, error);
        return;
    }
    pending->Command.Run = nullptr;
    app.RefreshAfterCommand();
}

void DropPreview(TApplication& app, int id) {
    if (app.OperationLog.Busy)
        return;
    if (const std::shared_ptr<TPendingChange> pending = Waiting(app, id))
        pending->Command.Run = nullptr;
    app.RefreshAfterCommand();
}
