#pragma once

#include "app/PrintPlan.h"
#include "base/Exceptions.h"

#include <QString>

#include <optional>

class TApplication;

TW_DECLARE_EXCEPTION(EPrintError, Exception)

// Saving the picture of the report shown, as a command of the operation log. The
// window's off-screen view renders the page between the two ends.

// Starts the command for the item shown and returns its plan from the print options.
// Nothing starts while Busy or when no item is shown. A size that cannot be printed
// is logged as an error and ends the command at once, without a plan.
std::optional<TPrintPlan> StartPrintCommand(TApplication& app, const QString& shownPath);
std::optional<TPrintPlan> StartPrintCommand(TApplication& app, const QString& shownPath,
                                            const TPrintOptions& options);
// Ends the command: the file written, or the failure that left no file, in the log.
void EndPrintCommand(TApplication& app, const QString& shownPath, const TPrintPlan& plan,
                     const Exception* failure);
