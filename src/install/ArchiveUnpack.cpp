#include "install/ArchiveUnpack.h"

#include "base/Exceptions.h"
#include "install/ArchiveAccess.h"
#include "install/ArchiveErrors.h"
#include "install/ChangePlan.h"
#include "install/InstallContext.h"
#include "install/InstallErrors.h"
#include "status/OperationLog.h"
#include "status/ProgressView.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <optional>

namespace {

// Unpacks the archive below the folder; false when the user stopped the command meanwhile.
bool Unpack(TInstallContext& context, const QString& archive, const QString& destination) {
    const std::optional<TArchiveFormat> format = FindArchiveFormat(archive);
    if (!format)
        throw EArchiveError(QStringLiteral("\"%1\" is no archive that can be read").arg(archive));
    TProgressView& progress = context.Progress;
    TArchive reader(archive, *format, [&](qint64 done, qint64 total) {
        progress.SetProgressMaximum(0, total);
        progress.SetProgressPosition(0, done);
        progress.Pause();
    });
    bool stopped = false;
    reader.ExtractAll(destination, [&] {
        stopped = stopped || !progress.KeepGoing();
        return !stopped;
    });
    progress.SetProgressPosition(0, 0);
    return !stopped;
}

} // namespace

void WithUnpackedArchive(TInstallContext& context, const QString& archive,
                         const std::function<void(const QString& folder)>& run) {
    const QString source = SourceName(context, archive);
    std::optional<QTemporaryDir> own;
    QString folder;
    try {
        if (int(context.Unpacked.size()) >= MostNestedArchives)
            throw EInstallError(QStringLiteral("\"%1\" lies inside %2 archives and is not unpacked")
                                    .arg(source)
                                    .arg(MostNestedArchives));
        const QString temp = context.WorkFolder + QStringLiteral("temp");
        QDir().mkpath(temp);
        own.emplace(temp + QStringLiteral("/unpack-XXXXXX"));
        if (!own->isValid())
            throw EInstallError(QStringLiteral("No folder to unpack \"%1\" into can be made in \"%2\": %3")
                                    .arg(source, temp, own->errorString()));
        folder = own->path() + u'/' + QFileInfo(archive).fileName();
        if (!Unpack(context, archive, folder)) {
            StopRequested(context);
            return;
        }
    } catch (const Exception& error) {
        context.Log.LogError(source, error);
        PlanOf(context, {}).Skip(source, error.Message());
        CountFile(context);
        return;
    }
    context.Unpacked.push_back({folder, source});
    const auto forget = qScopeGuard([&] { context.Unpacked.pop_back(); });
    run(folder);
}
