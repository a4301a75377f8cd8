#pragma once

#include <QString>

class TApplication;
struct TCommandLink;
struct TInstallContext;
struct TInstallPlace;

// Raises ECommandLinkError when the link's kind and verb name no command, or when its
// arguments are not the ones the command takes: their number, and the existing file or
// folder each names (CheckLinkArguments, CheckLinkTarget).
void CheckCommandLink(const TCommandLink& link);

// Runs the install, uninstall or extract operation of a link that CheckCommandLink
// accepts on the context, starting the log as DispatchURL does.
void RunLinkOperation(TInstallContext& context, const TCommandLink& link);

// What the report view asks before it navigates: runs the command of a "lumo://" link
// (install, uninstall, extract, edit; for a package, bundle, packed file, folder or
// unpacked archive; setting up a Mods folder and adding the lines its Resource.cfg lacks,
// AddReachLines) with the command counters, then shows the tree's selection again; the
// collection check's links show the check again (RunCollectionLink), and
// "lumo://Mods/Docs/" makes the user folder's Mods the install target (InstallIntoUserMods).
// A link that CheckCommandLink refuses, an install into a Mods folder the game would not
// load, and a command that raises run no further and fail as commands of their own
// (ShowCommandFailure). Returns true when the address was a command link, so that the
// navigation is cancelled; false when the command failed outside its operation. While an
// operation or a view is under way (Busy) a command link is cancelled without running.
bool DispatchURL(TApplication& app, const QString& address);
// The same, installing to the place given instead of the one the options choose.
bool DispatchURL(TApplication& app, const QString& address, const TInstallPlace& place);
