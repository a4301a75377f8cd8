#pragma once

#include "dbpf/DBPF2Decoder.h"
#include "report/ReportContext.h"
#include "status/ProgressView.h"

#include <QString>

#include <array>

// The sections of a package report, in the order they run. Each fills its placeholder
// of the view with its rows and raises the error that ends it.
void ReportEntryList(TReportContext& context, QString& view);
void ReportThumbnailGrid(TReportContext& context, QString& view);
void ReportLots(TReportContext& context, QString& view);
void ReportPatternCategories(TReportContext& context, QString& view);
void ReportOutfits(TReportContext& context, QString& view);
void ReportCasParts(TReportContext& context, QString& view);
void ReportObjects(TReportContext& context, QString& view);
void ReportPatterns(TReportContext& context, QString& view);

// Whether the user asked the report to stop: the sections stop adding rows then.
inline bool StopRequested(const TReportContext& context) {
    return context.Progress.CancelRequested();
}

// Calls build(item, index) for each entry of the report's package that is not deleted and
// whose type passes the test, in index order, until the user asks the report to stop.
template <typename Test, typename Build>
void ForEachEntry(TReportContext& context, Test&& isType, Build&& build) {
    TDBPF2Decoder& package = context.Package;
    for (int i = 0; i < package.Count() && !StopRequested(context); ++i) {
        const TDBPF2Item& item = package.Item(i);
        if (isType(item.Type) && item.IsUsable())
            build(item, i);
    }
}

// The three values a row's descriptor line gives after the entry's type.
using TRowValues = std::array<quint32, 3>;

// Writes the descriptor line of entry index with the values, appends its row to rows
// and counts the row.
void AppendRecordRow(TReportContext& context, QString& rows, const QString& row, int index,
                     const TRowValues& values = {});
