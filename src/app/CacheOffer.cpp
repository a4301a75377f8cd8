#include "app/CacheOffer.h"

#include "app/Application.h"
#include "base/Exceptions.h"
#include "base/Format.h"
#include "install/ChangePlan.h"
#include "install/GameCaches.h"
#include "install/InstallContext.h"

#include <algorithm>
#include <array>

namespace {

const QString CacheSource = QStringLiteral("uMain::TfrmMain.CleanCaches");

bool ChangesContent(const TChangePlan& plan) {
    const QString& kind = plan.Kind();
    if (plan.Preview() || (kind != QLatin1String("install") && kind != QLatin1String("uninstall") &&
                           kind != QLatin1String("toggle")))
        return false;
    return std::any_of(plan.Changes().begin(), plan.Changes().end(),
                       [](const TPlannedChange& change) { return change.Kind != TChangeKind::Skip; });
}

QString Formatted(const QString& format, std::initializer_list<FormatArg> args) {
    try {
        return Format(format, args);
    } catch (const Exception&) {
        // A translation with a wrong format still says what it is about.
        return format;
    }
}

} // namespace

QString ByteSizeText(const TLocaleTexts& locale, qint64 bytes) {
    constexpr std::array<const char*, 4> Units = {"Report.Bytes", "Report.KB", "Report.MB", "Report.GB"};
    double size = double(bytes);
    size_t unit = 0;
    while (size >= 1024 && unit + 1 < Units.size()) {
        size /= 1024;
        ++unit;
    }
    const QString number = unit == 0 ? QString::number(bytes) : QString::number(size, 'f', size < 10 ? 1 : 0);
    return number + u' ' + locale.LocaleText(QLatin1String(Units[unit]));
}

void OfferCacheCleaning(TApplication& app, const TInstallContext& context) {
    if (!context.Plan || !ChangesContent(*context.Plan))
        return;
    const std::vector<TCacheFile> caches = GameCaches(context.Place.Game.Documents);
    if (caches.empty())
        return;
    qint64 bytes = 0;
    for (const TCacheFile& cache : caches)
        bytes += cache.Size;
    const TLocaleTexts& locale = app.Locale;
    const QString text = Formatted(locale.LocaleText(QStringLiteral("rsCachesOffer")),
                                   {int(caches.size()), ByteSizeText(locale, bytes)});
    app.OperationLog.LogNote({},
                             text.toHtmlEscaped() + QStringLiteral(" <a href=\"lumo://Game/Wipe/\">") +
                                 locale.LocaleText(QStringLiteral("rsCachesClean")).toHtmlEscaped() +
                                 QStringLiteral("</a>"),
                             LogImageNoticeMark);
}

void CleanCaches(TApplication& app) {
    TOperationLog& log = app.OperationLog;
    if (log.Busy)
        return;
    const QString documents = app.FindGameFolders().Documents;
    log.StartCommand();
    log.LogStart(app.Locale.LocaleText(QStringLiteral("rsCachesOp")), documents, LogImageCommand);
    log.ShowCounters();
    try {
        TChangePlan plan(app.WorkFolderPath, false);
        CleanGameCaches(plan, GameCaches(documents));
        plan.Finish();
        for (const TPlannedChange& change : plan.Changes()) {
            log.LogNote(change.Target, Formatted(log.Texts.rsRemoved, {change.Target.toHtmlEscaped()}),
                        LogImageFinished);
            ++log.FilesCount;
        }
    } catch (const Exception& error) {
        log.LogError(CacheSource, error);
    }
    app.RefreshAfterCommand();
}
