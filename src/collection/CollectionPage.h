#pragma once

#include <QString>

struct TCollectionScan;
struct TReportContext;

// The kind of a collection check's page, and the section of its templates.
inline const QString KindCollection = QStringLiteral("Collection");

// Fills the page's file placeholders and its view with the findings of a check of the
// folder: the section's "Template" with one "Row.Template" per finding in the group of its
// kind. The conflicts come in two "Group.Template"s, those that change what the player
// sees first, and the keys with the same data in a third. Each row links to its file
// ("lumo://File/Show/PATH"), which selects it in the tree. The notice (HTML), when there is one, stands over
// the findings.
void ViewAsCollection(TReportContext& context, QString& page, const QString& folder,
                      const TCollectionScan& scan, const QString& notice = {});
