#pragma once

#include <QString>

struct TReportContext;

// Unpacks the archive into its own folder of the temp folder, named after the row
// counter, and fills the view with the listing of that folder and its sub-folders, where
// collections keep their packages ("Mods/Packages/"). An archive whose name
// is not one of a known format shows the "Unknown" template.
void ViewAsArchive(TReportContext& context, QString& view, const QString& archiveName);
