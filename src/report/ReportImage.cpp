#include "report/ReportImage.h"

#include "base/Format.h"
#include "base/MemoryStream.h"
#include "dbpf/DBPF2Decoder.h"
#include "dbpf/EntryRelease.h"

void WriteReportImage(TDBPF2Item& item, const QString& reportFolder) {
    if (item.Data || item.IsDeleted())
        return;
    const QString fileName = Format(ImageFileFormat, {reportFolder, item.Type, item.Group, item.InstanceHi,
                                                      item.InstanceLo, QStringLiteral(".png")});
    const TEntryRelease release(item);
    item.LoadData(std::make_unique<TMemoryStream>());
    static_cast<const TMemoryStream&>(*item.Data).SaveToFile(fileName);
}
