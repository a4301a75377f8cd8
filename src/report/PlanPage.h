#pragma once

#include "install/ChangePlan.h"

#include <QString>

#include <vector>

struct TReportContext;

// The kind of a preview page, and the section of its templates.
inline const QString KindPlan = QStringLiteral("Plan");

// What a preview page shows: the changes of one command's plan and where they go.
struct TPlanView {
    // The preview the page's links run or drop.
    int Id = 0;
    // "install", "uninstall" or "extract": which "now" link the page offers.
    QString Verb;
    // The folder or bundle the command works on.
    QString Subject;
    std::vector<TPlannedChange> Changes;
    // The places named rather than shown as paths, each ending in "/": the install folder,
    // whose rule folders are shown relative to it, the Library folder and the Worlds folder.
    QString ModsFolder;
    QString Library;
    QString Worlds;
};

// Fills the page's file placeholders and its view with the plan: the section's "Template"
// with one "Group.Template" per destination folder, in the order the plan first writes to
// it, each holding one "Row.Template" per file written, replaced or removed there (a file
// an install replaces is marked as installed already), the files passed over with their
// reasons, the totals, and the links "lumo://Plan/Runs/ID" and "lumo://Plan/Drop/ID".
void ViewAsPlan(TReportContext& context, QString& page, const TPlanView& view);
