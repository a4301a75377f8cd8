#pragma once

#include "settings/Options.h"

#include <QRect>
#include <QSize>
#include <QString>

// Where the picture of a report goes and how the page is laid out for it.
struct TPrintPlan {
    // The picture file: the item's name without its extension, plus ".jpg".
    QString FileName;
    // The off-screen page: the picture with the margins around it.
    QSize PageSize;
    // The part of the page that becomes the picture.
    QRect Picture;
};

// The plan for the report of the item shown at shownPath. The picture goes into the
// print folder when printing next to the item is off and that folder exists, otherwise
// into the item's folder: the item itself when it is a folder, else the folder holding
// it. An item without a name of its own (a volume such as "/") gives "report.jpg".
// Negative margins count as none.
TPrintPlan PlanPrint(const QString& shownPath, const TPrintOptions& options);

// The plan's sizes are ones a picture can have: both sides from 1 to LargestPrintSide.
bool IsPrintableSize(const TPrintPlan& plan);
inline constexpr int LargestPrintSide = 16000;
