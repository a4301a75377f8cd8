#include "app/InstallPlaces.h"

#include "app/Application.h"
#include "app/CacheOffer.h"
#include "app/Shell.h"
#include "base/Exceptions.h"
#include "base/Format.h"
#include "install/ModsReach.h"

TInstallPlace OptionsInstallPlace(TApplication& app) {
    const TOptions& options = app.Options.Values();
    const TGameFolders game = app.FindGameFolders();
    TInstallPlace place{ModsFolderFor(options.ModsTarget, options.ModsFolder, game), options.UseInstRules,
                        &app.InstallRules, game, options.ModsTarget};
    place.Reach = ModsReachOf(place);
    return place;
}

TInstallContext InstallContextOf(TApplication& app, const TInstallPlace& place) {
    return {app.OperationLog,  app.Window,        app.Window,         app.DBPF2Decoder,
            app.S3PackDecoder, app.SettingsStore, app.WorkFolderPath, place};
}

namespace {

// Installs into the old framework's Mods folder of a game that loads content from the user folder.
void WarnOfTheOldFramework(TApplication& app, const TInstallContext& context) {
    if (context.Place.Target != TModsTarget::Game ||
        app.SearchForGame().Framework != TModsFramework::UserFolder)
        return;
    const TLocaleTexts& locale = app.Locale;
    app.OperationLog.LogNote({},
                             locale.LocaleText(QStringLiteral("rsTargetNotLoaded")).toHtmlEscaped() +
                                 QStringLiteral(" <a href=\"lumo://Mods/Docs/\">") +
                                 locale.LocaleText(QStringLiteral("Report.UseUserMods")).toHtmlEscaped() +
                                 QStringLiteral("</a>"),
                             LogImageNoticeMark);
}

} // namespace

void FinishInstallCommand(TApplication& app, TInstallContext& context) {
    LogSkippedCopies(context);
    OfferCacheCleaning(app, context);
    WarnOfTheOldFramework(app, context);
    TOperationLog& log = app.OperationLog;
    if (log.ErrorsCount == 0 || !context.Place.ModsFolder.isEmpty())
        return;
    const TLocaleTexts& locale = app.Locale;
    const QString where = locale.LocaleText(QStringLiteral("rsEInstallPlaceUnknown"));
    const QString page = locale.LocaleText(QStringLiteral("pagerOptions.Page1"));
    const QString option = locale.LocaleText(QStringLiteral("rgTo.Caption"));
    QString text;
    try {
        text = Format(where, {page, option});
    } catch (const Exception&) {
        // A translation with a wrong format still names the option.
        text = where + u' ' + page + QStringLiteral(", ") + option;
    }
    log.LogNote({}, text.toHtmlEscaped(), LogImageFailed);
}
