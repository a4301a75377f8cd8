#include "report/ComputerReport.h"

#include "base/LinkArgument.h"
#include "install/ModsFolder.h"
#include "install/ModsReach.h"
#include "report/PageText.h"
#include "report/Placeholders.h"
#include "report/ReachText.h"
#include "report/ReportContext.h"

#include <QDirIterator>
#include <QFileInfo>

#include <array>
#include <vector>

namespace {

// A row's state, which the page's style shows.
enum class TPlaceState { Found, Missing, Warning };

QString StateName(TPlaceState state) {
    switch (state) {
    case TPlaceState::Found:
        return QStringLiteral("found");
    case TPlaceState::Missing:
        return QStringLiteral("missing");
    case TPlaceState::Warning:
        break;
    }
    return QStringLiteral("warning");
}

struct TPlace {
    QString Name;
    QString Path;
    TPlaceState State;
    QString Note;
};

// The words of the sources and outcomes of the search, in the order of their enumerations.
constexpr std::array<const char*, 9> SourceWords = {"SourceSetting",     "SourceWinePrefixVariable",
                                                    "SourceSteamNative", "SourceSteamFlatpak",
                                                    "SourceSteamSnap",   "SourceLutris",
                                                    "SourceHeroic",      "SourceBottles",
                                                    "SourceHomeWine"};
constexpr std::array<const char*, 7> OutcomeWords = {"OutcomeFound",           "OutcomeNoFolder",
                                                     "OutcomeNotAbsolute",     "OutcomeNotAPrefix",
                                                     "OutcomeNotRegistered",   "OutcomeInstallFolderMissing",
                                                     "OutcomeConfigUnreadable"};

bool IsFolder(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isDir();
}

qint64 PackagesBelow(const QString& folder) {
    qint64 count = 0;
    QDirIterator it(folder, {QStringLiteral("*.package")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        ++count;
    }
    return count;
}

// The Mods folder the page shows: the install folder's when installs go there, otherwise the
// user folder's.
TGameModsFolder ShownModsFolder(const TReportContext& context) {
    return GameModsFolder(context.Options.ModsTarget == TModsTarget::Game ? TModsTarget::Game
                                                                          : TModsTarget::Docs,
                          context.Game);
}

// Installs go to the old framework's Mods folder of a game that loads content from the user folder.
bool InstallsWhereTheGameDoesNotLook(const TReportContext& context) {
    return context.Options.ModsTarget == TModsTarget::Game &&
           context.Search.Framework == TModsFramework::UserFolder;
}

constexpr std::array<const char*, 3> FrameworkWords = {"FrameworkUnknown", "FrameworkUser",
                                                       "FrameworkInstall"};

class TComputerPage {
public:
    explicit TComputerPage(TReportContext& context)
        : FContext(context),
          FRowTemplate(context.Template(QStringLiteral("Place.Template"), QStringLiteral("Records"))) {}

    QString Word(const char* name) const { return FContext.Settings.Word(QLatin1String(name)); }

    QString Row(const TPlace& place) const {
        QString row = FRowTemplate;
        TPlaceholderValues()
            .Set(TPlaceholder::RName, place.Name)
            .Set(TPlaceholder::RFileName, place.Path)
            .Set(TPlaceholder::RInfo, StateName(place.State))
            .Set(TPlaceholder::RDescr, place.Note)
            .Fill(row);
        return row;
    }

    QString PathText(const QString& path) const { return path.isEmpty() ? Word("NotFound") : PagePath(path); }

    // What the game has on this computer: the chosen prefix, its folders, its version and
    // packs, and the Mods folder.
    QString Places(const TGameModsFolder& mods, const TModsFolderReach& reach) const {
        const TGameFolders& game = FContext.Game;
        const TGameSearchResult& search = FContext.Search;
        const auto found = [this](const QString& path, const char* name, const char* yes, const char* no) {
            const bool there = IsFolder(path);
            return TPlace{Word(name), PathText(path), there ? TPlaceState::Found : TPlaceState::Missing,
                          Word(there ? yes : no)};
        };
        QString rows = Row(found(search.Prefix, "PlacePrefix", "PrefixFound", "PrefixMissing")) +
                       Row(found(game.Install, "PlaceInstall", "InstallFound", "InstallMissing"));
        if (IsFolder(game.Install))
            rows += Version() + Packs();
        rows += Row(found(game.Documents, "PlaceUser", "UserFound", "UserMissing")) + ModsRows(mods, reach) +
                Twins();
        return rows;
    }

    QString Version() const {
        const TGameVersion& version = FContext.Search.GameVersion;
        return Row({Word("PlaceVersion"), version.IsNull() ? Word("NotFound") : PageText(version.Text),
                    version.IsNull() ? TPlaceState::Missing : TPlaceState::Found,
                    Word(FrameworkWords[std::size_t(FContext.Search.Framework)])});
    }

    QString Packs() const {
        QStringList names;
        for (const TGamePack& pack : FContext.Search.Packs) {
            QString name = pack.Code.isEmpty() ? pack.Name : pack.Code + u' ' + pack.Name;
            if (!pack.Version.IsNull())
                name += QStringLiteral(" (") + pack.Version.Text + u')';
            names << PageText(name);
        }
        return Row({Word("PlacePacks"),
                    names.isEmpty() ? Word("PacksNone") : names.join(QStringLiteral("<br>")),
                    TPlaceState::Found,
                    {}});
    }

    QString ModsRows(const TGameModsFolder& mods, const TModsFolderReach& reach) const {
        const bool old = mods.Target == TModsTarget::Game;
        const QString name = Word(old ? "PlaceOldMods" : "PlaceMods");
        const QString path = PathText(mods.Mods);
        const TModsFolderState state = CheckModsFolder(mods);
        QString rows;
        if (!IsFolder(mods.Mods))
            rows += Row({name, path, TPlaceState::Missing, Word("ModsMissing")});
        else if (state.ResourceCfgReadable && state.LoadsPackages)
            rows += Row({name, path, TPlaceState::Found, Word(old ? "OldModsReady" : "ModsReady")});
        else if (state.ResourceCfgReadable)
            rows += Row({name, path, TPlaceState::Warning, Word("OldModsNotNamed")});
        else
            rows += Row({name, path, TPlaceState::Warning, Word(old ? "OldModsNoConfig" : "ModsNoConfig")});
        if (!reach.Beyond.empty())
            rows += Row({Word("PlaceReach"), PagePath(reach.Mods.ResourceCfg), TPlaceState::Warning,
                         ReachText(FContext.Settings, reach.Beyond)});
        if (InstallsWhereTheGameDoesNotLook(FContext))
            rows += Row({Word("PlaceTarget"), path, TPlaceState::Warning, Word("TargetNotLoaded")});
        if (IsFolder(mods.Mods))
            rows += Row(
                {Word("PlacePackages"), QString::number(PackagesBelow(mods.Mods)), TPlaceState::Found, {}});
        return rows;
    }

    // Folders of the user folder that exist twice in names differing only in case.
    QString Twins() const {
        QString rows;
        for (const TCaseTwins& twins : UserFolderTwins(FContext.Game.Documents)) {
            QStringList names;
            for (const QString& name : twins.Names)
                names << PageText(name);
            QString note = Word(twins.Exact ? "TwinsExact" : "TwinsGuess");
            note.replace(QStringLiteral("%s"), PageText(twins.Used));
            rows +=
                Row({Word("PlaceTwins"),
                     PagePath(twins.Folder + u'/') + QStringLiteral(": ") + names.join(QStringLiteral(", ")),
                     TPlaceState::Warning, note});
        }
        return rows;
    }

    // Every place the search looked at, with what it found there.
    QString Searched() const {
        QString rows;
        for (const TGameCandidate& candidate : FContext.Search.Candidates) {
            QString note = Word(OutcomeWords[std::size_t(candidate.Outcome)]);
            note.replace(QStringLiteral("%s"), candidate.Outcome == TCandidateOutcome::ConfigUnreadable
                                                   ? PageText(candidate.Problem)
                                                   : PageText(candidate.RegisteredPath));
            if (candidate.Chosen)
                note += QStringLiteral(" · ") + Word("Chosen");
            const TPlaceState state = candidate.Chosen                                ? TPlaceState::Found
                                      : candidate.Outcome == TCandidateOutcome::Found ? TPlaceState::Warning
                                                                                      : TPlaceState::Missing;
            rows += Row({Word(SourceWords[std::size_t(candidate.Source)]),
                         PathText(candidate.Prefix.isEmpty() ? candidate.ConfigFile : candidate.Prefix),
                         state, note});
        }
        return rows;
    }

private:
    TReportContext& FContext;
    const QString FRowTemplate;
};

} // namespace

void ViewAsComputer(TReportContext& context, QString& view) {
    const TComputerPage page(context);
    const TGameFolders& game = context.Game;
    const TGameModsFolder mods = ShownModsFolder(context);
    const bool found = IsFolder(game.Documents) || IsFolder(game.Install);
    // The Mods folder can be set up wherever its game folder is known.
    const bool canSetUp = !mods.IsEmpty() && !CheckModsFolder(mods).ResourceCfg;
    const TGameModsFolder userMods = GameModsFolder(TModsTarget::Docs, game);
    const TModsFolderReach reach = ReachOfModsFolder(mods, context.InstallPlace());
    TPlaceholderValues()
        .Set(TPlaceholder::VFiles, page.Places(mods, reach))
        .Set(TPlaceholder::VSearched, page.Searched())
        .Set(TPlaceholder::VInst, found ? QStringLiteral("1") : QStringLiteral("0"))
        .Set(TPlaceholder::VTemp, IsFolder(mods.Mods) ? PagePath(mods.Mods) : QString())
        .Set(TPlaceholder::VLink, IsFolder(mods.Mods) ? EncodeLinkArgument(mods.Mods) : QString())
        .Set(TPlaceholder::VInstPrefix, canSetUp ? PagePath(mods.Mods) : QString())
        .Set(TPlaceholder::VModsLink, canSetUp ? EncodeLinkArgument(mods.Mods) : QString())
        .Set(TPlaceholder::VInstName, InstallsWhereTheGameDoesNotLook(context) && !userMods.IsEmpty()
                                          ? PagePath(userMods.Mods)
                                          : QString())
        .Set(TPlaceholder::VReach, reach.Beyond.empty() ? QString() : PagePath(mods.Mods))
        .Fill(view);
}
