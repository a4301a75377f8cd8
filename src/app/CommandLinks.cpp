#include "app/CommandLinks.h"

#include "app/Application.h"
#include "app/CollectionCheck.h"
#include "app/InstallPlaces.h"
#include "app/Shell.h"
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

struct TLinkCommand {
    QStringView Kind;
    QStringView Verb;
    // The operation word of the log start made before the operation, with the argument as
    // the subject; none where the operation starts the log itself.
    QString TLogTexts::*LogWord;
    TLinkRun Run;
    // Writes into the install folder, which must then be a Mods folder the game loads.
    bool Installs = false;
    // The argument names a folder the operation goes through, which must be there: it would
    // find no file in a folder that is gone. The operations on one file report a missing
    // file themselves.
    bool OnFolder = false;
};

// The packed file commands name the packed file first and the bundle second. The folder's
// "Open" runs nothing: the refresh that follows shows the folder with its files.
const TLinkCommand LinkCommands[] = {
    {u"Fldr", u"Open", nullptr, [](TInstallContext&, const TCommandLink&) {}},
    {u"Fldr", u"Inst", nullptr,
     [](TInstallContext& c, const TCommandLink& l) { InstallFolder(c, l.Argument); }, true, true},
    {u"Fldr", u"Unis", nullptr,
     [](TInstallContext& c, const TCommandLink& l) { UninstallFolder(c, l.Argument); }, false, true},
    {u"Arch", u"Inst", nullptr,
     [](TInstallContext& c, const TCommandLink& l) { InstallUnpackedArchive(c, l.Argument); }, true, true},
    {u"Arch", u"Unis", nullptr,
     [](TInstallContext& c, const TCommandLink& l) { UninstallUnpackedArchive(c, l.Argument); }, false, true},
    {u"Pack", u"Inst", &TLogTexts::rsInstOp2,
     [](TInstallContext& c, const TCommandLink& l) { InstallPackage(c, l.Argument, TInstallMode::Toggle); },
     true},
    {u"Pack", u"Edit", nullptr,
     [](TInstallContext& c, const TCommandLink& l) {
         c.Log.LogStart(c.Log.Texts.rsEditing, QFileInfo(l.Argument).fileName(), LogImageCommand);
         EditPackage(c, l.Argument);
     }},
    {u"S3Pk", u"Inst", &TLogTexts::rsInstOp1,
     [](TInstallContext& c, const TCommandLink& l) { InstallSims3Pack(c, l.Argument); }, true},
    {u"S3Pk", u"Unis", &TLogTexts::rsInstOp0,
     [](TInstallContext& c, const TCommandLink& l) { UninstallSims3Pack(c, l.Argument); }},
    {u"S3Pk", u"Extr", &TLogTexts::rsInstOp3,
     [](TInstallContext& c, const TCommandLink& l) { ExtractSims3Pack(c, l.Argument); }},
    {u"S3fl", u"Inst", nullptr,
     [](TInstallContext& c, const TCommandLink& l) { InstallPackedFile(c, l.SecondArgument, l.Argument); },
     true},
    {u"Mods", u"Make", &TLogTexts::rsModsOp,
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
    {u"S3fl", u"Extr", nullptr,
     [](TInstallContext& c, const TCommandLink& l) { ExtractPackedFile(c, l.SecondArgument, l.Argument); }},
    {u"Mods", u"Deep", &TLogTexts::rsReachOp,
     [](TInstallContext& c, const TCommandLink& l) {
         try {
             AddReachLines(c, NamedGameModsFolder(l.Argument, c.Place.Game));
         } catch (const Exception& error) {
             c.Log.LogError(l.Argument, error);
         }
     }},
};

void RunCommand(TInstallContext& context, const TLinkCommand& command, const TCommandLink& link) {
    if (command.LogWord)
        context.Log.LogStart(context.Log.Texts.*command.LogWord, link.Argument, LogImageCommand);
    command.Run(context, link);
}

bool SameWord(QStringView a, QStringView b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

const TLinkCommand& FindCommand(const TCommandLink& link) {
    for (const TLinkCommand& command : LinkCommands) {
        if (SameWord(link.Kind, command.Kind) && SameWord(link.Verb, command.Verb))
            return command;
    }
    throw ECommandLinkError(QStringLiteral("\"%1\" with \"%2\" is no command").arg(link.Kind, link.Verb));
}

} // namespace

void CheckCommandLink(const TCommandLink& link) {
    const TLinkCommand& command = FindCommand(link);
    CheckLinkArguments(link);
    const QFileInfo folder(link.Argument);
    if (command.OnFolder && (!folder.isAbsolute() || !folder.isDir()))
        throw ECommandLinkError(
            QStringLiteral("The link names the folder \"%1\", which is not there (any more)")
                .arg(link.Argument));
}

void RunLinkOperation(TInstallContext& context, const TCommandLink& link) {
    RunCommand(context, FindCommand(link), link);
}

namespace {

// The links that change the view rather than files: a collection check of a folder,
// selecting a file or folder, a page of the options, a help page. False for any other
// link; one whose argument holds a control character is logged and runs nothing.
bool RunViewLink(TApplication& app, const TCommandLink& link) {
    const auto is = [&link](QStringView kind, QStringView verb) {
        return SameWord(link.Kind, kind) && SameWord(link.Verb, verb);
    };
    std::function<void()> run;
    if (is(u"Fldr", u"Chck"))
        run = [&] { CheckCollection(app, link.Argument); };
    else if (is(u"File", u"Show"))
        run = [&] { app.Window.SelectPath(link.Argument); };
    else if (is(u"Goto", u"Opts"))
        run = [&] { app.Window.ShowOptionsPage(link.Argument.toInt()); };
    else if (is(u"Goto", u"Help"))
        run = [&] { app.Window.ShowHelpPage(link.Argument.toInt()); };
    else
        return false;
    try {
        CheckLinkArguments(link);
    } catch (const ECommandLinkError& error) {
        app.OperationLog.LogError(DispatchSource, error);
        return true;
    }
    run();
    return true;
}

// Logs why the link cannot run, and then no refresh follows that would clear the line: a
// wrong link, or an install into a Mods folder the game would not load.
bool Refused(TOperationLog& log, const TCommandLink& link, const TInstallPlace& place) {
    try {
        CheckCommandLink(link);
        if (FindCommand(link).Installs)
            CheckModsFolderReady(place);
        return false;
    } catch (const ECommandLinkError& error) {
        log.LogError(DispatchSource, error);
        return true;
    } catch (const EModsFolderNotSetUp& error) {
        log.LogError(DispatchSource, error);
        return true;
    }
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
    if (RunViewLink(app, *link) || RunCollectionLink(app, *link))
        return true;
    try {
        app.OperationLog.StartCommand();
        app.OperationLog.ShowCounters();
        if (!Refused(app.OperationLog, *link, place)) {
            TInstallContext context = InstallContextOf(app, place);
            RunCommand(context, FindCommand(*link), *link);
            FinishInstallCommand(app, context);
            app.RefreshAfterCommand();
        }
        app.Window.FocusReport();
        return true;
    } catch (const Exception& error) {
        app.OperationLog.LogError(DispatchSource, error);
        // The window takes a new selection again, with the failed command's lines in view.
        app.OperationLog.LogFinish();
        app.OperationLog.KeepCommandLog();
        app.OperationLog.Busy = false;
        return false;
    }
}
