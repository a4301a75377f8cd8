#include "report/ReportContext.h"

#include "install/ModsReach.h"
#include "settings/Options.h"

TReportContext::TReportContext(const QString& workFolder, const TSettingsStore& store, TOperationLog& log,
                               TProgressView& progress, TDBPF2Decoder& package, TS3PackDecoder& bundle,
                               TDBPF2STBLFinder& strings, const TInstallRules& rules, const TOptions& options,
                               TReportState& state, const TLocaleTexts& locale)
    : Settings(store, workFolder, locale), Log(log), Progress(progress), Package(package), Bundle(bundle),
      Strings(strings), Rules(rules), Options(options), State(state), WorkFolder(workFolder),
      ReportFolder(workFolder + QStringLiteral("report/")), TempFolder(workFolder + QStringLiteral("temp/")) {
}

void TReportContext::BeginPage(const TGameFolders& game) {
    Settings.Forget();
    Caches.Clear();
    PackageImages.Clear();
    Game = game;
    FReach.reset();
}

void TReportContext::EndPage() {
    Caches.Clear();
}

QString TReportContext::Template(const QString& key, const QString& section) {
    return Settings.Template(State.CurrentKind, key, section);
}

TInstallPlace TReportContext::InstallPlace() const {
    TInstallPlace place{ModsFolderFor(Options.ModsTarget, Options.ModsFolder, Game), Options.UseInstRules,
                        &Rules, Game, Options.ModsTarget};
    if (!FReach)
        FReach = ModsReachOf(place);
    place.Reach = *FReach;
    return place;
}
