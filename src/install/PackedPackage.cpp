#include "install/PackedPackage.h"

#include "app/Shell.h"
#include "base/FileStream.h"
#include "base/Format.h"
#include "dbpf/DBPF2Decoder.h"
#include "install/InstallContext.h"
#include "sims3pack/S3PackDecoder.h"

#include <memory>

void OpenBundle(TInstallContext& context, const QString& path) {
    context.Bundle.Open(std::make_unique<TFileStream>(path, TFileStream::OpenRead));
    context.Window.SetProgressMaximum(0, context.Bundle.FCount);
    context.Window.SetProgressPosition(0, 0);
}

void PackedFileDone(TInstallContext& context, int index) {
    context.Window.SetProgressPosition(0, index + 1);
    context.Window.ProcessEvents();
}

void CloseBundle(TInstallContext& context) {
    context.Bundle.Clear();
    context.Window.SetProgressPosition(0, 0);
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
