#pragma once

#include <QString>

class Exception;
struct TReportContext;

// The kind of the page of a command that failed, and the section of its templates.
inline const QString KindFailure = QStringLiteral("Failure");

// The command that failed, as its page names it.
struct TFailureView {
    // The word the command's log starts with ("Installing") and the file or folder it
    // worked on.
    QString Operation;
    QString Subject;
    // The user folder's Mods folder, when the page offers to install there instead of into a
    // Mods folder that is not set up; empty when it does not.
    QString UserMods;
};

// Fills the page's file placeholders and its view with what to do about the error. A Mods
// folder that is not set up (EModsFolderNotSetUp) gives the section's "Mods.Template": the
// folder, one "Missing.Template" for each thing it lacks, the link that sets it up
// ("lumo://Mods/Make/FOLDER") and, with UserMods, "Docs.Template" with the link that installs
// into the user folder instead ("lumo://Mods/Docs/"). Any other error gives "Template": the error in the
// player's language (a word for its class, or the log's words of a failed file step), the file it concerns
// (that file, else the subject), and its class and message as the log has them.
void ViewAsFailure(TReportContext& context, QString& page, const TFailureView& view, const Exception& error);
