#pragma once

#include "base/Exceptions.h"
#include "report/ReportErrors.h"

#include <QString>

struct TReportContext;

// Replaces the view by the error block of section "OnError" filled with the source, the
// exception's class and its message (a reader's in the locale's words), and logs the error.
// The values sit between apostrophes and every "\" of the block is doubled, so that the block
// can stand in a script string; the message cannot end that string or open markup.
void RenderError(TReportContext& context, QString& view, const QString& source, const Exception& error);

// The message as the error block shows it: quotes as "&quot;", markup characters and "$"
// as references, line breaks as blanks.
QString ErrorMessageText(const QString& message);

// Runs one step of a report; an exception (out of memory included) ends the step and becomes
// the view's error block.
template <typename Step>
void GuardedStep(TReportContext& context, QString& view, const QString& source, Step&& step) {
    try {
        step();
    } catch (const std::exception&) {
        HandleCurrentException([&](const Exception& error) { RenderError(context, view, source, error); });
    }
}
