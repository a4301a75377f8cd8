#include "app/CommandLinks.h"

#include "app/Application.h"
#include "app/CollectionCheck.h"
#include "app/CommandFailure.h"
#include "app/InstallPlaces.h"
#include "app/Shell.h"
#include "app/UserModsCommand.h"
#include "base/Exceptions.h"
#include "base/Format.h"
#include "install/BundleInstall.h"
#include "install/CommandLink.h"
#include "install/FolderInstall.h"
#include "install/InstallContext.h"
#include "install/InstallErrors.h"
#include "install/ModsFolder.h"
#include "install/PackageInstall.h"
#include "install/PackedFiles.h"
#include "install/ReachLines.h"
#include "status/OperationLog.h"

#include <QDir>
#include <QFileInfo>

#include <functional>

namespace {

const QString DispatchSource = QStringLiteral("uHTML::DispatchURL");

using TLinkRun = void (*)(TInstallContext&, const TCommandLink&);

// Whether the command starts its log before the operation, with its word and the argument
// as the subject, or the operation starts the log itself.
enum class TLogStart { Command, Operation };

struct TLinkCommand {
    QStringView Kind;
    QStringView Verb;
    // The operation word of the command's log.
    QString TLogTexts::*LogWord;
    TLogStart Start;
    // What the argument names; a packed file's link names the file in its bundle, then the bundle.
    TLinkTarget Target;
    TLinkRun Run;
    // Writes into the install folder, which must then be a Mods folder the game loads.
    bool Installs = false;
    // Names the bundle as a second argument.
    bool Packed = false;
};

// The packed file commands name the packed file first and the bundle second. The folder's
// "Open" runs nothing and starts no log: the refresh that follows shows the folder with its
// files.
const TLinkCommand LinkCommands[] = {
    {u"Fldr", u"Open", &TLogTexts::rsViewing, TLogStart::Operation, TLinkTarget::Folder,
     [](TInstallContext&, const TCommandLink&) {}},
    {u"Fldr", u"Inst", &TLogTexts::rsInstOp1, TLogStart::Operation, TLinkTarget::Folder,
     [](TInstallContext& c, const TCommandLink& l) { InstallFolder(c, l.Argument); }, true},
    {u"Fldr", u"Unis", &TLogTexts::rsInstOp0, TLogStart::Operation, TLinkTarget::Folder,
     [](TInstallContext& c, const TCommandLink& l) { UninstallFolder(c, l.Argument); }},
    {u"Arch", u"Inst", &TLogTexts::rsInstOp1, TLogStart::Operation, TLinkTarget::Folder,
     [](TInstallContext& c, const TCommandLink& l) { InstallUnpackedArchive(c, l.Argument); }, true},
    {u"Arch", u"Unis", &TLogTexts::rsInstOp0, TLogStart::Operation, TLinkTarget::Folder,
     [](TInstallContext& c, const TCommandLink& l) { UninstallUnpackedArchive(c, l.Argument); }},
    {u"Pack", u"Inst", &TLogTexts::rsInstOp2, TLogStart::Command, TLinkTarget::File,
     [](TInstallContext& c, const TCommandLink& l) { InstallPackage(c, l.Argument, TInstallMode::Toggle); },
     true},
    {u"Pack", u"Edit", &TLogTexts::rsEditing, TLogStart::Operation, TLinkTarget::File,
     [](TInstallContext& c, const TCommandLink& l) {
         c.Log.LogStart(c.Log.Texts.rsEditing, QFileInfo(l.Argument).fileName(), LogImageCommand);
         EditPackage(c, l.Argument);
     }},
    {u"S3Pk", u"Inst", &TLogTexts::rsInstOp1, TLogStart::Command, TLinkTarget::File,
     [](TInstallContext& c, const TCommandLink& l) { InstallSims3Pack(c, l.Argument); }, true},
    {u"S3Pk", u"Unis", &TLogTexts::rsInstOp0, TLogStart::Command, TLinkTarget::File,
     [](TInstallContext& c, const TCommandLink& l) { UninstallSims3Pack(c, l.Argument); }},
    {u"S3Pk", u"Extr", &TLogTexts::rsInstOp3, TLogStart::Command, TLinkTarget::File,
     [](TInstallContext& c, const TCommandLink& l) { ExtractSims3Pack(c, l.Argument); }},
    {u"S3fl", u"Inst", &TLogTexts::rsInstOp2, TLogStart::Operation, TLinkTarget::Text,
     [](TInstallContext& c, const TCommandLink& l) { InstallPackedFile(c, l.SecondArgument, l.Argument); },
     true, true},
    {u"Mods", u"Make", &TLogTexts::rsModsOp, TLogStart::Command, TLinkTarget::Text,
     [](TInstallContext& c, const TCommandLink& l) {
         const TGameModsFolder folder = NamedGameModsFolder(l.Argument, c.Place.Game);
         const QString& config = folder.ResourceCfg;
         const TModsSetup setup = SetUpModsFolder(folder);
         if (setup.WroteResourceCfg)
             LogWritten(c, l.Argument, config);
         if (setup.KeptResourceCfg)
             c.Log.LogNote(l.Argument, Format(c.Log.Texts.rsModsKept, {config.toHtmlEscaped()}),
                           LogImageFinished);
     }},
    {u"S3fl", u"Extr", &TLogTexts::rsInstOp3, TLogStart::Operation, TLinkTarget::Text,
     [](TInstallContext& c, const TCommandLink& l) { ExtractPackedFile(c, l.SecondArgument, l.Argument); },
     false, true},
    {u"Mods", u"Deep", &TLogTexts::rsReachOp, TLogStart::Command, TLinkTarget::Folder,
     [](TInstallContext& c, const TCommandLink& l) {
         try {
             AddReachLines(c, NamedGameModsFolder(l.Argument, c.Place.Game));
         } catch (const Exception& error) {
             c.Log.LogError(l.Argument, error);
         }
     }},
};

void RunCommand(TInstallContext& context, const TLinkCommand& command, const TCommandLink& link) {
    if (command.Start == TLogStart::Command)
        context.Log.LogStart(context.Log.Texts.*command.LogWord, link.Argument, LogImageCommand);
    command.Run(context, link);
}

bool SameWord(QStringView a, QStringView b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

const TLinkCommand* CommandOf(const TCommandLink& link) {
    for (const TLinkCommand& command : LinkCommands) {
        if (SameWord(link.Kind, command.Kind) && SameWord(link.Verb, command.Verb))
            return &command;
    }
    return nullptr;
}

const TLinkCommand& FindCommand(const TCommandLink& link) {
    if (const TLinkCommand* command = CommandOf(link))
        return *command;
    throw ECommandLinkError(QStringLiteral("\"%1\" with \"%2\" is no command").arg(link.Kind, link.Verb));
}

} // namespace

void CheckCommandLink(const TCommandLink& link) {
    const TLinkCommand& command = FindCommand(link);
    CheckLinkArguments(link, command.Packed ? 2 : 1);
    CheckLinkTarget(link.Argument, command.Target);
    if (command.Packed)
        CheckLinkTarget(link.SecondArgument, TLinkTarget::File);
}

void RunLinkOperation(TInstallContext& context, const TCommandLink& link) {
    RunCommand(context, FindCommand(link), link);
}

namespace {

// What a failure of the link names: the word and subject the command's log starts with (a
// link that names no command, as the address), where it installs.
TFailedCommand FailedLink(TApplication& app, const TCommandLink& link, const QString& address,
                          const TInstallPlace& place) {
    const TLinkCommand* command = CommandOf(link);
    if (!command)
        return {app.Locale.LocaleText(QStringLiteral("rsLinkOp")), address, place};
    // A packed file's link names its bundle second: the file the command works on.
    return {app.OperationLog.Texts.*command->LogWord,
            link.SecondArgument.isEmpty() ? link.Argument : link.SecondArgument, place};
}

// The links that change the view or the options rather than files: a collection check of a
// folder, selecting a file or folder, a page of the options, a help page, the user folder's
// Mods as the install target. False for any other link; one whose argument CheckLinkArguments
// or CheckLinkTarget refuses fails and runs nothing.
bool RunViewLink(TApplication& app, const TCommandLink& link, const QString& address,
                 const TInstallPlace& place) {
    const auto is = [&link](QStringView kind, QStringView verb) {
        return SameWord(link.Kind, kind) && SameWord(link.Verb, verb);
    };
    std::function<void()> run;
    TLinkTarget target = TLinkTarget::Text;
    if (is(u"Fldr", u"Chck")) {
        run = [&] { CheckCollection(app, link.Argument); };
        target = TLinkTarget::Folder;
    } else if (is(u"File", u"Show")) {
        run = [&] { app.Window.SelectPath(link.Argument); };
        target = TLinkTarget::Existing;
    } else if (is(u"Goto", u"Opts"))
        run = [&] { app.Window.ShowOptionsPage(link.Argument.toInt()); };
    else if (is(u"Goto", u"Help"))
        run = [&] { app.Window.ShowHelpPage(link.Argument.toInt()); };
    else if (is(u"Mods", u"Docs"))
        run = [&] { InstallIntoUserMods(app); };
    else
        return false;
    try {
        CheckLinkArguments(link, 1);
        CheckLinkTarget(link.Argument, target);
    } catch (const ECommandLinkError& error) {
        ShowCommandFailure(app, FailedLink(app, link, address, place), DispatchSource, error);
        return true;
    }
    run();
    return true;
}

// Why the link cannot run: a wrong link, or an install into a Mods folder the game would not
// load. Raises ECommandLinkError or EModsFolderNotSetUp.
const TLinkCommand& RunnableCommand(const TCommandLink& link, const TInstallPlace& place) {
    CheckCommandLink(link);
    const TLinkCommand& command = FindCommand(link);
    if (command.Installs)
        CheckModsFolderReady(place);
    return command;
}

} // namespace

bool DispatchURL(TApplication& app, const QString& address) {
    if (!address.startsWith(CommandScheme))
        return false;
    return DispatchURL(app, address, OptionsInstallPlace(app));
}

bool DispatchURL(TApplication& app, const QString& address, const TInstallPlace& place) {
    const std::optional<TCommandLink> link = ParseCommandLink(address);
    if (!link)
        return false;
    // A click while a command runs (the window handles its events between the files of a
    // bundle) would use the readers that command holds open.
    if (app.OperationLog.Busy)
        return true;
    if (RunViewLink(app, *link, address, place) || RunCollectionLink(app, *link))
        return true;
    const TLinkCommand* command = nullptr;
    try {
        command = &RunnableCommand(*link, place);
    } catch (const Exception& error) {
        ShowCommandFailure(app, FailedLink(app, *link, address, place), DispatchSource, error);
        return true;
    }
    try {
        app.OperationLog.StartCommand();
        app.OperationLog.ShowCounters();
        TInstallContext context = InstallContextOf(app, place);
        RunCommand(context, *command, *link);
        FinishInstallCommand(app, context);
    } catch (const Exception& error) {
        ShowCommandFailure(app, FailedLink(app, *link, address, place), DispatchSource, error);
        return false;
    }
    app.RefreshAfterCommand();
    app.Window.FocusReport();
    return true;
}
