#include "report/RecordRow.h"

#include "base/Format.h"
#include "dbpf/DBPF2Decoder.h"
#include "report/ReplaceText.h"
#include "report/ReportContext.h"
#include "status/OperationLog.h"
#include "status/ProgressView.h"

QString FillRecordRow(TReportContext& context, QString row, int index) {
    context.Progress.SetProgressPosition(1, index);
    const TDBPF2Item& item = context.Package.Item(index);
    ReplaceText(row, u"$R.TGIName", item.TGIName());
    ReplaceText(row, u"$R.TGI",
                Format(QStringLiteral("0x%.8X, 0x%.8X, 0x%.8X, 0x%.8X"),
                       {item.Type, item.Group, item.InstanceHi, item.InstanceLo}));
    ReplaceText(row, u"$R.Info",
                Format(QStringLiteral("0x%.6X, 0x%.6X, 0x%.6X, %d"),
                       {item.Offset, item.StoredSize, item.DataSize, item.Compressed != 0 ? 1 : 0}));
    const TReportState& state = context.State;
    ReplaceText(row, u"$R.ColOdd", TReportState::OddText(state.ColumnCounter));
    ReplaceText(row, u"$R.RowOdd", TReportState::OddText(state.RowCounter));
    ReplaceText(row, u"$C.Id", state.RowId());
    context.Log.ShowCounters();
    return row;
}
