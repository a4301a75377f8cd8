#include "install/ModsReach.h"

#include "base/TextFile.h"
#include "install/InstallErrors.h"
#include "settings/InstallRules.h"

#include <QDir>
#include <QFileInfo>

#include <set>

namespace {

const QString ConfigName = QStringLiteral("Resource.cfg");
const QString PackagesName = QStringLiteral("Packages");
// A package in a folder, as Resource.cfg's patterns must load it.
const QString Probe = QStringLiteral("tarnwick.package");

// The folder's Resource.cfg as the game finds it, its name matched without regard to case;
// the file named so when there is none.
QString ConfigFileIn(const QString& folder, const QString& named) {
    if (QFileInfo(named).isFile())
        return named;
    for (const QFileInfo& entry : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden)) {
        if (entry.fileName().compare(ConfigName, Qt::CaseInsensitive) == 0)
            return entry.filePath();
    }
    return named;
}

} // namespace

TModsReach::TModsReach(const TGameModsFolder& mods) : FMods(mods) {
    const QString folder = mods.ConfigFolder();
    FMods.ResourceCfg = ConfigFileIn(folder, mods.ResourceCfg);
    FConfig = TResourceConfig::LoadFile(folder, FMods.ResourceCfg);
    FPackages = QDir(folder).relativeFilePath(mods.Mods + PackagesName) + u'/';
}

QString TModsReach::PathOf(const QString& folder, const QString& fileName) const {
    return FPackages + (folder.isEmpty() ? QString() : folder + u'/') + fileName;
}

TReachedFolder TModsReach::Reached(const QString& folder, const QString& fileName) const {
    const TLoadDecision decision = FConfig.Decide(PathOf(folder, fileName));
    if (decision.State != TLoadState::TooDeep)
        return {folder, {}};
    const QStringList parts = folder.split(u'/', Qt::SkipEmptyParts);
    for (qsizetype kept = parts.size() - 1; kept >= 0; --kept) {
        const QString shorter = parts.first(kept).join(u'/');
        if (FConfig.Decide(PathOf(shorter, fileName)).IsLoaded())
            return {shorter, decision.Words};
    }
    return {folder, {}};
}

std::vector<TFolderBeyondReach> TModsReach::Beyond(const QStringList& folders) const {
    std::vector<TFolderBeyondReach> beyond;
    for (const QString& folder : folders) {
        const TLoadDecision decision = FConfig.Decide(PathOf(folder, Probe));
        if (decision.State == TLoadState::TooDeep)
            beyond.push_back({folder, decision.Words});
    }
    return beyond;
}

QStringList TModsReach::MissingLines(const std::vector<TFolderBeyondReach>& beyond) const {
    if (beyond.empty())
        return {};
    const TLoadDecision packages = FConfig.Decide(PathOf({}, Probe));
    if (!packages.IsLoaded())
        throw EInstallError(QStringLiteral("\"%1\" does not load the packages directly in %2, so no lines "
                                           "are added to it")
                                .arg(FMods.ResourceCfg, FMods.Mods + PackagesName));
    std::set<qsizetype> depths;
    for (const TFolderBeyondReach& folder : beyond)
        depths.insert(folder.Folder.split(u'/', Qt::SkipEmptyParts).size());
    QStringList lines{QStringLiteral("Priority %1").arg(packages.Priority)};
    for (const qsizetype depth : depths)
        lines << QStringLiteral("PackedFile ") + FPackages + QStringLiteral("*/").repeated(depth) +
                     QStringLiteral("*.package");
    return lines;
}

bool TModsReach::ReachesWith(const QByteArray& text, const std::vector<TFolderBeyondReach>& beyond) const {
    const TResourceConfig config = TResourceConfig::Parse(DecodeText(text));
    for (const TFolderBeyondReach& folder : beyond) {
        if (!config.Decide(PathOf(folder.Folder, Probe)).IsLoaded())
            return false;
    }
    return true;
}

std::shared_ptr<const TModsReach> ModsReachOf(const TInstallPlace& place) {
    TGameModsFolder mods = GameModsFolderOf(place);
    if (mods.IsEmpty() && place.Target == TModsTarget::Folder && !place.ModsFolder.isEmpty()) {
        const QFileInfo base(QDir::cleanPath(place.ModsFolder));
        if (base.fileName().compare(PackagesName, Qt::CaseInsensitive) == 0)
            mods = GameModsFolderAt(base.path(), place.Game);
    }
    if (mods.IsEmpty())
        return nullptr;
    return std::make_shared<const TModsReach>(mods);
}

QStringList InstallFolders(const TInstallPlace& place) {
    if (place.UseRules && place.Rules)
        return place.Rules->RuleFolders();
    return {QStringLiteral("LUMO")};
}

TModsFolderReach ReachOfModsFolder(const TGameModsFolder& mods, const TInstallPlace& place) {
    if (mods.IsEmpty())
        return {};
    const TModsReach reach(mods);
    TModsFolderReach result{reach.Mods(), {}};
    const TModsFolderState state = CheckModsFolder(result.Mods);
    if (state.ResourceCfgReadable && state.LoadsPackages)
        result.Beyond = reach.Beyond(InstallFolders(place));
    return result;
}

QByteArray WithLinesAppended(const QByteArray& text, const QStringList& lines) {
    const QByteArray end = text.isEmpty() || text.contains("\r\n") ? QByteArray("\r\n") : QByteArray("\n");
    QByteArray result = text;
    if (!result.isEmpty()) {
        if (!result.endsWith('\n'))
            result += end;
        result += end;
    }
    for (const QString& line : lines)
        result += line.toUtf8() + end;
    return result;
}
