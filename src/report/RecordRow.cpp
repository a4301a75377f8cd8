#include "report/RecordRow.h"

#include "base/Format.h"
#include "dbpf/DBPF2Decoder.h"
#include "report/Placeholders.h"
#include "report/ReportContext.h"
#include "status/OperationLog.h"
#include "status/ProgressView.h"

QString FillRecordRow(TReportContext& context, QString row, int index) {
    context.Progress.SetProgressPosition(1, index);
    context.Progress.Pause();
    const TDBPF2Item& item = context.Package.Item(index);
    const TReportState& state = context.State;
    TPlaceholderValues()
        .Set(TPlaceholder::RTGIName, item.TGIName())
        .Set(TPlaceholder::RTGI, Format(QStringLiteral("0x%.8X, 0x%.8X, 0x%.8X, 0x%.8X"),
                                        {item.Type, item.Group, item.InstanceHi, item.InstanceLo}))
        .Set(TPlaceholder::RInfo,
             Format(QStringLiteral("0x%.6X, 0x%.6X, 0x%.6X, %d"),
                    {item.Offset, item.StoredSize, item.DataSize, item.Compressed != 0 ? 1 : 0}))
        .Set(TPlaceholder::RColOdd, TReportState::OddText(state.ColumnCounter))
        .Set(TPlaceholder::RRowOdd, TReportState::OddText(state.RowCounter))
        .Set(TPlaceholder::CId, state.RowId())
        .Fill(row);
    context.Log.ShowCounters();
    return row;
}
