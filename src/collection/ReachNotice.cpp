#include "collection/ReachNotice.h"

#include "base/LinkArgument.h"
#include "collection/CollectionPage.h"
#include "install/ModsReach.h"
#include "report/PageText.h"
#include "report/Placeholders.h"
#include "report/ReachText.h"
#include "report/ReportContext.h"

QString ReachNotice(TReportContext& context, const QString& folder, const TInstallPlace& place) {
    const TModsFolderReach reach = ReachOfModsFolder(GameModsFolderAt(folder, place.Game), place);
    if (reach.Beyond.empty())
        return {};
    QString notice = context.Template(QStringLiteral("Reach.Template"), KindCollection);
    TPlaceholderValues()
        .Set(TPlaceholder::KText, ReachText(context.Settings, reach.Beyond))
        .Set(TPlaceholder::KLink, EncodeLinkArgument(reach.Mods.Mods))
        .Set(TPlaceholder::KRoot, EncodeLinkArgument(folder))
        .Fill(notice);
    return notice;
}
