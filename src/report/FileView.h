#pragma once

#include <QString>

struct TReportContext;

// Decides the kind of the file or folder (section "Templates" of the settings), puts its
// view into the page at "$F.View", and fills the file placeholders of the whole page:
// "$F.Template" is the kind and "$F.Caption" the kind's "Caption" (the kind itself when
// its section has none). folder is the folder that holds the file; extension has its dot.
void FillFilePlaceholders(TReportContext& context, QString& page, const QString& fullName,
                          const QString& folder, const QString& extension);

// Builds the view of the file for the current kind from the kind's "Template" and puts
// it into the page at "$F.View". A failure becomes the view's error block.
void ViewByFormat(TReportContext& context, QString& page, const QString& fileName);

// The kind of a file with that extension (with its dot), "Unknown" when none is set.
QString KindOfExtension(TReportContext& context, const QString& extension);
