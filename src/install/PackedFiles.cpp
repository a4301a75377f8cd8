#include "install/PackedFiles.h"

#include "base/Exceptions.h"
#include "dbpf/DBPF2Decoder.h"
#include "dbpf/EntryRelease.h"
#include "install/ChangePlan.h"
#include "install/InstallContext.h"
#include "install/InstallQuestions.h"
#include "install/PackageInstall.h"
#include "install/PackedCopies.h"
#include "install/PackedPackage.h"
#include "install/TargetFiles.h"
#include "sims3pack/S3PackDecoder.h"
#include "status/OperationLog.h"

#include <QFileInfo>

namespace {

enum class TPackedAction { Install, Extract };

// Installs the open package and returns true to end the scan, or extracts it and returns
// false to go on.
bool RunAction(TInstallContext& context, TPackedAction action, const QString& source) {
    if (action == TPackedAction::Install) {
        InstallOpenPackage(context, true, source);
        return true;
    }
    const QString fileName = context.Questions.AskPackageFileName(HashFileName(context.Package));
    if (!fileName.isEmpty()) {
        context.Plan->AddRoot(QFileInfo(fileName).absolutePath());
        context.Plan->Write(fileName, source, [&] { SaveOpenPackage(context.Package, fileName); });
        LogWritten(context, source, fileName);
    }
    return false;
}

void RunPackedFile(TInstallContext& context, const QString& bundlePath, const QString& name,
                   TPackedAction action) {
    const TLogTexts& texts = context.Log.Texts;
    context.Log.LogStart(action == TPackedAction::Install ? texts.rsInstOp2 : texts.rsInstOp3, name,
                         LogImageCommand);
    TChangePlan& plan = action == TPackedAction::Install ? InstallPlanOf(context, QStringLiteral("toggle"))
                                                         : PlanOf(context, QStringLiteral("extract"));
    try {
        OpenBundle(context, bundlePath);
        TS3PackDecoder& bundle = context.Bundle;
        TPackedCopies extracted;
        for (int i = 0; i < bundle.FCount; ++i) {
            TS3PackItem& item = *bundle.FItems[size_t(i)];
            const QString source = bundlePath + QStringLiteral("::") + name;
            const bool wanted = item.FName.compare(name, Qt::CaseInsensitive) == 0 && !IsPackedWorld(item);
            if (wanted &&
                (action == TPackedAction::Install || !extracted.SkipRepeated(context, plan, item, source))) {
                bool done = false;
                try {
                    const TEntryRelease release(item);
                    LoadPackedPackage(context, item);
                    done = RunAction(context, action, source);
                } catch (const Exception& error) {
                    context.Log.LogError(source, error);
                    plan.Skip(source, error.Message());
                }
                context.Package.ClosePackage();
                if (done)
                    break;
            }
            PackedFileDone(context, i);
            if (StopRequested(context))
                break;
        }
    } catch (const Exception& error) {
        context.Log.LogError(name, error);
        plan.Skip(name, error.Message());
    }
    CloseBundle(context);
}

} // namespace

void InstallPackedFile(TInstallContext& context, const QString& bundlePath, const QString& name) {
    RunPackedFile(context, bundlePath, name, TPackedAction::Install);
}

void ExtractPackedFile(TInstallContext& context, const QString& bundlePath, const QString& name) {
    RunPackedFile(context, bundlePath, name, TPackedAction::Extract);
}
