#pragma once

#include "base/Stream.h"

#include <QString>

#include <memory>

struct TReportContext;

// Reports a Sims3Pack bundle read from the stream (the bundle reader owns it from now
// on): its display name and description ("$V.DisplayName", "$V.Description", empty when
// it only repeats the name), its images as icon rows, its packages each with a whole
// package report.
void ViewAsS3Pack(TReportContext& context, QString& view, std::unique_ptr<TStream> stream);

// The row with "$R.FileName" and "$R.RowOdd" of the bundle's packed file index filled.
QString FillPackedFileRow(TReportContext& context, QString row, int index);

// The name a packed image is written under in the report folder: its name after the last
// "\" or "/". Empty when nothing is left.
QString PackedImageFileName(const QString& packedName);
