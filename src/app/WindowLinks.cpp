#include "app/WindowLinks.h"

#include "app/Application.h"
#include "app/CacheOffer.h"
#include "app/ChangePreview.h"
#include "app/CommandLinks.h"
#include "app/InstallPlaces.h"
#include "app/JournalView.h"
#include "app/PopupMenuCommands.h"
#include "base/Exceptions.h"
#include "install/CommandLink.h"
#include "install/ModsFolder.h"

#include <QFileInfo>

#include <functional>
#include <optional>

namespace {

bool SameWord(QStringView a, QStringView b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The links of the preview, the journal and the caches, which take a number or nothing.
struct TWindowLink {
    QStringView Kind;
    QStringView Verb;
    void (*Run)(TApplication&, int);
};

const TWindowLink WindowLinks[] = {
    {u"Plan", u"Runs", RunPreviewedChange},
    {u"Plan", u"Drop", DropPreview},
    {u"Jrnl", u"Show", [](TApplication& app, int) { ShowJournal(app); }},
    {u"Jrnl", u"Undo", UndoFromJournal},
    {u"Jrnl", u"Drop", [](TApplication& app, int) { ClearJournal(app); }},
    {u"Game", u"Wipe", [](TApplication& app, int) { CleanCaches(app); }},
};

// The links whose changes are previewed.
struct TPreviewedLink {
    QStringView Kind;
    QStringView Verb;
    TChangeVerb Change;
};

const TPreviewedLink PreviewedLinks[] = {
    {u"Fldr", u"Inst", TChangeVerb::Install}, {u"Fldr", u"Unis", TChangeVerb::Uninstall},
    {u"Arch", u"Inst", TChangeVerb::Install}, {u"Arch", u"Unis", TChangeVerb::Uninstall},
    {u"S3Pk", u"Inst", TChangeVerb::Install}, {u"S3Pk", u"Unis", TChangeVerb::Uninstall},
    {u"S3Pk", u"Extr", TChangeVerb::Extract},
};

struct TPreviewedPopup {
    TPopupCommand Command;
    TChangeVerb Change;
};

const TPreviewedPopup PreviewedPopups[] = {
    {TPopupCommand::FldrInst, TChangeVerb::Install}, {TPopupCommand::FldrUnIs, TChangeVerb::Uninstall},
    {TPopupCommand::ArchInst, TChangeVerb::Install}, {TPopupCommand::ArchUnIs, TChangeVerb::Uninstall},
    {TPopupCommand::S3PkInst, TChangeVerb::Install}, {TPopupCommand::S3PkUnis, TChangeVerb::Uninstall},
    {TPopupCommand::S3PkExtr, TChangeVerb::Extract},
};

bool RunWindowLink(TApplication& app, const TCommandLink& link) {
    for (const TWindowLink& known : WindowLinks) {
        if (SameWord(link.Kind, known.Kind) && SameWord(link.Verb, known.Verb)) {
            known.Run(app, link.Argument.toInt());
            return true;
        }
    }
    return false;
}

// Whether the link is sound and may install where the options say; DispatchURL logs why not.
bool Runnable(const TCommandLink& link, const TInstallPlace& place, TChangeVerb change) {
    try {
        CheckCommandLink(link);
        if (change == TChangeVerb::Install)
            CheckModsFolderReady(place);
        return true;
    } catch (const Exception&) {
        return false;
    }
}

} // namespace

bool DispatchWindowLink(TApplication& app, const QString& address) {
    const std::optional<TCommandLink> link = ParseCommandLink(address);
    if (!link)
        return false;
    if (RunWindowLink(app, *link))
        return true;
    for (const TPreviewedLink& previewed : PreviewedLinks) {
        if (!SameWord(link->Kind, previewed.Kind) || !SameWord(link->Verb, previewed.Verb))
            continue;
        const TInstallPlace place = OptionsInstallPlace(app);
        if (!Runnable(*link, place, previewed.Change))
            break;
        if (!app.OperationLog.Busy)
            PreviewChange(app,
                          {previewed.Change, link->Argument,
                           [run = *link](TInstallContext& context) { RunLinkOperation(context, run); }},
                          place);
        return true;
    }
    return DispatchURL(app, address);
}

void RunWindowPopupCommand(TApplication& app, TPopupCommand command, const QString& path) {
    for (const TPreviewedPopup& previewed : PreviewedPopups) {
        if (previewed.Command != command)
            continue;
        const TInstallPlace place = OptionsInstallPlace(app);
        if (!app.OperationLog.Busy && !RefusedForMods(app, command, path, place))
            PreviewChange(
                app,
                {previewed.Change, path,
                 [command, path](TInstallContext& context) { RunPopupOperation(context, command, path); }},
                place);
        return;
    }
    RunPopupCommand(app, command, path);
}
