#pragma once

#include <QString>

class TApplication;
struct TInstallContext;
struct TInstallPlace;

// The commands of the content tree's popup menu that change files.
enum class TPopupCommand {
    PackInst,
    PackUnis,
    S3PkInst,
    S3PkUnis,
    S3PkExtr,
    FldrInst,
    FldrUnIs,
    ArchInst,
    ArchUnIs,
    FldrShow,
    FldrCheck,
};

// Runs the install, uninstall or extract operation of the command on the context, starting
// the log as RunPopupCommand does; the other commands run nothing.
void RunPopupOperation(TInstallContext& context, TPopupCommand command, const QString& path);

// Runs the command on the selected path as a command link would: with the command
// counters and a started log, then shows the selection again (with the folder's files), or
// the page of what to do when it fails (ShowCommandFailure).
// Archive commands unpack the archive into a folder of their own (InstallArchive). Does
// nothing while an operation or a view is under way.
void RunPopupCommand(TApplication& app, TPopupCommand command, const QString& path);
void RunPopupCommand(TApplication& app, TPopupCommand command, const QString& path,
                     const TInstallPlace& place);

// True when the command installs into the game's Mods folder and the game would not load
// what is installed there: the command on the path then fails (ShowCommandFailure).
bool RefusedForMods(TApplication& app, TPopupCommand command, const QString& path,
                    const TInstallPlace& place);
