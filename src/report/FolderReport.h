#pragma once

#include <QString>

struct TReportContext;

// Which files a folder report lists.
enum class TFolderDepth {
    // The files directly in the folder.
    Top,
    // Those of its sub-folders too (not through links), each sub-folder where the tree
    // shows it: an unpacked archive.
    All,
};

// Fills the view with one row per file of a known kind, each row holding that file's
// whole view, in the order of the content tree. Hidden files and folders are not listed.
void ViewAsFolder(TReportContext& context, QString& view, const QString& folder,
                  TFolderDepth depth = TFolderDepth::Top);

// The path of a file in a folder, without a doubled separator.
QString JoinPath(const QString& folder, const QString& name);
