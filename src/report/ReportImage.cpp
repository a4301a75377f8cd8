#include "report/ReportImage.h"

#include "base/Format.h"
#include "base/MemoryStream.h"
#include "dbpf/DBPF2Decoder.h"
#include "dbpf/EntryRelease.h"

void WriteReportImage(TDBPF2Decoder& package, int index, const QString& reportFolder) {
    const TDBPF2Item& item = package.Item(index);
    if (package.Data(index) || item.IsDeleted())
        return;
    const QString fileName = Format(ImageFileFormat, {reportFolder, item.Type, item.Group, item.InstanceHi,
                                                      item.InstanceLo, QStringLiteral(".png")});
    const TEntryRelease release(package, index);
    package.LoadData(index, std::make_unique<TMemoryStream>());
    static_cast<const TMemoryStream&>(*package.Data(index)).SaveToFile(fileName);
}
