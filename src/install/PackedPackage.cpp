#include "install/PackedPackage.h"

#include "base/FileStream.h"
#include "base/Format.h"
#include "dbpf/DBPF2Decoder.h"
#include "install/InstallContext.h"
#include "sims3pack/S3PackDecoder.h"
#include "status/ProgressView.h"

#include <memory>

void OpenBundle(TInstallContext& context, const QString& path) {
    context.Bundle.Open(std::make_unique<TFileStream>(path, TFileStream::OpenRead));
    context.Progress.SetProgressMaximum(0, context.Bundle.FCount);
    context.Progress.SetProgressPosition(0, 0);
}

void PackedFileDone(TInstallContext& context, int index) {
    context.Progress.SetProgressPosition(0, index + 1);
}

void CloseBundle(TInstallContext& context) {
    context.Bundle.Clear();
    context.Progress.SetProgressPosition(0, 0);
    CountFile(context);
}

bool IsPackedPackage(const TS3PackItem& item) {
    return item.FName.endsWith(QLatin1StringView(".package"), Qt::CaseInsensitive);
}

bool IsPackedWorld(const TS3PackItem& item) {
    return item.FContentType.compare(QLatin1StringView("world"), Qt::CaseInsensitive) == 0;
}

void LoadPackedPackage(TInstallContext& context, TS3PackItem& item) {
    context.Package.OpenPackage(item.DataRange());
}

QString HashFileName(TDBPF2Decoder& package) {
    return Format(QStringLiteral("%.16x.package"), {package.ContentHash()});
}
