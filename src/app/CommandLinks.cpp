#include "app/CommandLinks.h"

#include "app/Application.h"
#include "app/InstallPlaces.h"
#include "app/Shell.h"
#include "base/Exceptions.h"
#include "install/BundleInstall.h"
#include "install/CommandLink.h"
#include "install/FolderInstall.h"
#include "install/PackageInstall.h"
#include "install/PackedFiles.h"
#include "status/OperationLog.h"

#include <QFileInfo>

namespace {

using TLinkRun = void (*)(TInstallContext&, const TCommandLink&);

struct TLinkCommand {
    QStringView Kind;
    QStringView Verb;
    // The operation word of the log start made before the operation, with the argument as
    // the subject; none where the operation starts the log itself.
    QString TLogTexts::*LogWord;
    TLinkRun Run;
};

const QStringView LinkKinds[] = {u"Fldr", u"Arch", u"Pack", u"S3Pk", u"S3fl"};

// The packed file commands name the packed file first and the bundle second.
const TLinkCommand LinkCommands[] = {
    {u"Fldr", u"Inst", nullptr,
     [](TInstallContext& c, const TCommandLink& l) {
         InstallFolder(c, l.Argument);
         InstallTempFolders(c);
     }},
    {u"Fldr", u"Unis", nullptr,
     [](TInstallContext& c, const TCommandLink& l) {
         UninstallFolder(c, l.Argument);
         UninstallTempFolders(c);
     }},
    {u"Arch", u"Inst", nullptr,
     [](TInstallContext& c, const TCommandLink& l) { InstallFolder(c, l.Argument); }},
    {u"Arch", u"Unis", nullptr,
     [](TInstallContext& c, const TCommandLink& l) { UninstallFolder(c, l.Argument); }},
    {u"Pack", u"Inst", &TLogTexts::rsInstOp2,
     [](TInstallContext& c, const TCommandLink& l) { InstallPackage(c, l.Argument, TInstallMode::Toggle); }},
    {u"Pack", u"Edit", nullptr,
     [](TInstallContext& c, const TCommandLink& l) {
         c.Log.LogStart(c.Log.Texts.rsEditing, QFileInfo(l.Argument).fileName(), LogImageCommand);
         EditPackage(c, l.Argument);
     }},
    {u"S3Pk", u"Inst", &TLogTexts::rsInstOp1,
     [](TInstallContext& c, const TCommandLink& l) { InstallSims3Pack(c, l.Argument); }},
    {u"S3Pk", u"Unis", &TLogTexts::rsInstOp0,
     [](TInstallContext& c, const TCommandLink& l) { UninstallSims3Pack(c, l.Argument); }},
    {u"S3Pk", u"Extr", &TLogTexts::rsInstOp3,
     [](TInstallContext& c, const TCommandLink& l) { ExtractSims3Pack(c, l.Argument); }},
    {u"S3fl", u"Inst", nullptr,
     [](TInstallContext& c, const TCommandLink& l) { InstallPackedFile(c, l.SecondArgument, l.Argument); }},
    {u"S3fl", u"Extr", nullptr,
     [](TInstallContext& c, const TCommandLink& l) { ExtractPackedFile(c, l.SecondArgument, l.Argument); }},
};

void RunCommand(TInstallContext& context, const TLinkCommand& command, const TCommandLink& link) {
    if (command.LogWord)
        context.Log.LogStart(context.Log.Texts.*command.LogWord, link.Argument, LogImageCommand);
    command.Run(context, link);
}

bool SameWord(QStringView a, QStringView b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool IsLinkKind(const QString& kind) {
    for (QStringView known : LinkKinds) {
        if (SameWord(kind, known))
            return true;
    }
    return false;
}

const TLinkCommand* FindCommand(const TCommandLink& link) {
    for (const TLinkCommand& command : LinkCommands) {
        if (SameWord(link.Kind, command.Kind) && SameWord(link.Verb, command.Verb))
            return &command;
    }
    return nullptr;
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
    try {
        app.OperationLog.StartCommand();
        app.OperationLog.ShowCounters();
        if (IsLinkKind(link->Kind)) {
            TInstallContext context = InstallContextOf(app, place);
            if (const TLinkCommand* command = FindCommand(*link)) {
                RunCommand(context, *command, *link);
                FinishInstallCommand(app, context);
            }
            app.RefreshAfterCommand();
        }
        app.Window.FocusReport();
        return true;
    } catch (const Exception& error) {
        app.OperationLog.LogError(QStringLiteral("uHTML::DispatchURL"), error);
        app.OperationLog.KeepCommandLog();
        return false;
    }
}
