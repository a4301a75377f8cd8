#pragma once

#include <QString>

#include <functional>

class TApplication;
struct TReportContext;

// Shows a page the application makes rather than the view of the tree's selection (the
// preview of a command, the undo journal) as "report/report.htm": the log starts as a view
// does, fill fills the page's view and file placeholders, and the page stays until the
// selection changes. A failure is logged under source.
void ShowCommandPage(TApplication& app, const QString& subject, const QString& source,
                     const std::function<void(TReportContext&, QString&)>& fill);
