#include "install/ReachLines.h"

#include "base/Exceptions.h"
#include "base/Format.h"
#include "base/ReplaceFile.h"
#include "install/ChangePlan.h"
#include "install/InstallContext.h"
#include "install/InstallErrors.h"
#include "install/ModsReach.h"
#include "status/OperationLog.h"

#include <QFile>
#include <QFileInfo>

namespace {

QByteArray ReadConfig(const QString& fileName) {
    const QFileInfo info(fileName);
    if (info.isSymLink())
        throw EInstallLinkError(
            QStringLiteral("\"%1\" is a link; add the lines to the file it leads to by hand").arg(fileName));
    if (!info.isFile())
        throw EInstallError(QStringLiteral("\"%1\" is missing; set up the Mods folder first").arg(fileName));
    if (info.size() > TResourceConfig::LargestFile)
        throw EInstallError(QStringLiteral("\"%1\" is larger than 1 MiB and is not changed").arg(fileName));
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(TFileFault{TFileStep::Open, fileName, file.errorString()});
    return file.readAll();
}

} // namespace

QStringList AddReachLines(TInstallContext& context, const TGameModsFolder& mods) {
    const TModsReach reach(mods);
    const QString& config = reach.Mods().ResourceCfg;
    const std::vector<TFolderBeyondReach> beyond = reach.Beyond(InstallFolders(context.Place));
    TOperationLog& log = context.Log;
    CountFile(context);
    if (beyond.empty()) {
        log.LogNote(config, log.Texts.rsReachComplete.toHtmlEscaped(), LogImageFinished);
        return {};
    }
    const QByteArray before = ReadConfig(config);
    const QStringList lines = reach.MissingLines(beyond);
    const QByteArray after = WithLinesAppended(before, lines);
    if (!reach.ReachesWith(after, beyond))
        throw EInstallError(
            QStringLiteral("\"%1\" ends inside a Select block, so lines added at its end would "
                           "load nothing for certain; it is not changed")
                .arg(config));
    TChangePlan& plan = PlanOf(context, QStringLiteral("extend Resource.cfg"));
    plan.AddRoot(reach.Mods().ConfigFolder());
    plan.Write(config, config, [&] { ReplaceFileWith(config, after); });
    for (const QString& line : lines)
        log.LogNote(config, Format(log.Texts.rsReachAdded, {line.toHtmlEscaped()}), LogImageFinished);
    return lines;
}
