#include "install/PackedCopies.h"

#include "install/ChangePlan.h"
#include "install/InstallContext.h"
#include "sims3pack/S3PackItem.h"

bool TPackedCopies::SkipRepeated(TInstallContext& context, TChangePlan& plan, const TS3PackItem& item,
                                 const QString& source) {
    if (FTaken.insert({item.FOffset, item.FLength}).second)
        return false;
    context.SkippedCopies << source;
    plan.Skip(source, QStringLiteral("the same data as an earlier packaged file"));
    return true;
}
