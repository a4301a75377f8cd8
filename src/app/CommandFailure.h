#pragma once

#include "install/InstallTarget.h"

#include <QString>

class Exception;
class TApplication;

// A command that failed: the word its log starts with, the file or folder it worked on, and
// where it would have installed.
struct TFailedCommand {
    QString Operation;
    QString Subject;
    TInstallPlace Place;
};

// The end of a command that was refused or stopped by an error: the log says so as the
// command's own (TOperationLog::LogCommandFailure), and the report shows what to do
// (ViewAsFailure) until the selection changes. A Mods folder that is not set up offers to
// install into the user folder's Mods instead when the command would have installed
// elsewhere. Without a tree (the command line) no page follows, as no view does.
void ShowCommandFailure(TApplication& app, const TFailedCommand& command, const QString& source,
                        const Exception& error);
