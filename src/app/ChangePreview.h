#pragma once

#include "install/ChangePlan.h"
#include "install/InstallTarget.h"

#include <QString>

#include <functional>
#include <vector>

class TApplication;
struct TInstallContext;

enum class TChangeVerb { Install, Uninstall, Extract };

// A command that changes many files: its verb, the folder or bundle it works on, and the
// operation, which starts its own log.
struct TChangeCommand {
    TChangeVerb Verb = TChangeVerb::Install;
    QString Subject;
    std::function<void(TInstallContext&)> Run;
};

// The command the preview page shows, kept by the application until its "now" link is
// followed, it is dropped, or another preview takes its place.
struct TPendingChange {
    // The page's links name it; each preview gets the next number.
    int Id = 0;
    TChangeCommand Command;
    TInstallPlace Place;
    // The folder an extract writes into, asked for before the preview.
    QString ExtractFolder;
    std::vector<TPlannedChange> Changes;
};

// Builds the command's plan without changing a file and shows it as the preview page
// (ViewAsPlan), whose links run it ("lumo://Plan/Runs/ID") or drop it. An extract asks for
// its folder first; cancelling that question does nothing. Does nothing while Busy.
void PreviewChange(TApplication& app, const TChangeCommand& command, const TInstallPlace& place);

// The preview's "now" link: builds the plan again and, when it is the one previewed, runs
// the command through the undo journal as a command of the log, then shows the selection
// again. When the files changed since, nothing is changed: the log says so and the new
// preview is shown. A preview that is no longer kept changes nothing either and says so. A
// plan or run that fails shows the page of what to do (ShowCommandFailure).
void RunPreviewedChange(TApplication& app, int id);

// The preview's cancel link: forgets it and shows the selection again.
void DropPreview(TApplication& app, int id);
