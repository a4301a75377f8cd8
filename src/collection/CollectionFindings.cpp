#include "collection/CollectionFindings.h"

#include "collection/CollectionIndex.h"
#include "collection/RepeatingKeys.h"

#include <QHash>

#include <algorithm>
#include <map>
#include <optional>

namespace {

struct TPackageState {
    const TIndexedPackage* Package;
    TLoadDecision Decision;
};

void FindIdentical(const std::vector<TIndexedPackage>& packages, TCollectionFindings& findings) {
    std::map<QString, std::vector<QString>> byHash;
    for (const TIndexedPackage& package : packages) {
        if (!package.Hash.isEmpty())
            byHash[package.Hash].push_back(package.Path);
    }
    for (auto& [hash, paths] : byHash) {
        if (paths.size() < 2)
            continue;
        ++findings.IdenticalGroups;
        std::sort(paths.begin(), paths.end());
        for (const QString& path : paths)
            findings.Identical.push_back({hash, path});
    }
}

// One holder of a key: identical copies merged into the first path and the best priority.
struct TCopyGroup {
    QString Path;
    int Priority;
    std::optional<TResourceData> Data;
};

// The loaded holders of a shared key by package hash, identical copies merged.
std::map<QString, TCopyGroup> LoadedHolders(const TSharedKey& shared,
                                            const QHash<qint64, TPackageState>& states) {
    std::map<QString, TCopyGroup> byHash;
    for (const TKeyHolder& holder : shared.Holders) {
        const auto state = states.constFind(holder.Package);
        if (state == states.cend() || !state->Decision.IsLoaded())
            continue;
        const TIndexedPackage& package = *state->Package;
        const int priority = state->Decision.Priority;
        const auto [group, added] =
            byHash.try_emplace(package.Hash, TCopyGroup{package.Path, priority, holder.Data});
        if (!added) {
            group->second.Path = std::min(group->second.Path, package.Path);
            group->second.Priority = std::max(group->second.Priority, priority);
        }
    }
    return byHash;
}

// Whether every holder has the same data, and it is known.
bool HoldSameData(const std::map<QString, TCopyGroup>& byHash) {
    const std::optional<TResourceData>& first = byHash.begin()->second.Data;
    return first && std::all_of(byHash.begin(), byHash.end(),
                                [&first](const auto& entry) { return entry.second.Data == first; });
}

void AddSame(const TResourceKey& key, const std::map<QString, TCopyGroup>& byHash,
             TCollectionFindings& findings) {
    ++findings.SameKeys;
    std::vector<TSameHolder> holders;
    for (const auto& entry : byHash)
        holders.push_back({key, entry.second.Path});
    std::sort(holders.begin(), holders.end(),
              [](const TSameHolder& a, const TSameHolder& b) { return a.Path < b.Path; });
    findings.Same.insert(findings.Same.end(), holders.begin(), holders.end());
}

void AddConflict(const TResourceKey& key, const std::map<QString, TCopyGroup>& byHash,
                 TCollectionFindings& findings) {
    ++findings.ConflictKeys;
    int best = byHash.begin()->second.Priority;
    int bestCount = 0;
    for (const auto& entry : byHash)
        best = std::max(best, entry.second.Priority);
    for (const auto& entry : byHash)
        bestCount += entry.second.Priority == best ? 1 : 0;
    std::vector<TConflictHolder> holders;
    for (const auto& [hash, group] : byHash) {
        const TConflictRole role = group.Priority < best ? TConflictRole::Loses
                                   : bestCount > 1       ? TConflictRole::Tie
                                                         : TConflictRole::Wins;
        holders.push_back({key, role, group.Path});
    }
    std::sort(holders.begin(), holders.end(),
              [](const TConflictHolder& a, const TConflictHolder& b) { return a.Path < b.Path; });
    findings.Conflicts.insert(findings.Conflicts.end(), holders.begin(), holders.end());
}

void FindConflicts(const TCollectionIndex& index, const QHash<qint64, TPackageState>& states,
                   TCollectionFindings& findings) {
    for (const TSharedKey& shared : index.SharedKeys()) {
        if (IsRepeatingKey(shared.Key))
            continue;
        const std::map<QString, TCopyGroup> byHash = LoadedHolders(shared, states);
        if (byHash.size() < 2)
            continue;
        if (HoldSameData(byHash))
            AddSame(shared.Key, byHash, findings);
        else
            AddConflict(shared.Key, byHash, findings);
    }
}

constexpr TReasonText BundleReason{
    "UnloadedBundle", "Sims3Pack bundle: the game installs these through its launcher, not from Mods"};
constexpr TReasonText ArchiveReason{"UnloadedArchive",
                                    "archive left packed: the game does not read archives"};

// Why the game does not load the file; false when it does.
bool IsUnloaded(const TCollectionFile& file, const TResourceConfig& config, TUnloadedFile& unloaded) {
    unloaded.Path = file.Path;
    switch (file.Kind) {
    case TCollectionKind::Config:
        return false;
    case TCollectionKind::Bundle:
        SetReason(unloaded.Reason, unloaded.Words, BundleReason);
        return true;
    case TCollectionKind::Archive:
        SetReason(unloaded.Reason, unloaded.Words, ArchiveReason);
        return true;
    case TCollectionKind::Package:
    case TCollectionKind::Other:
        break;
    }
    const TLoadDecision decision = config.Decide(file.Path);
    if (decision.IsLoaded() ||
        (decision.State == TLoadState::LooseFile && file.Kind == TCollectionKind::Other))
        return false;
    unloaded.Reason = decision.Reason;
    unloaded.Words = decision.Words;
    return true;
}

} // namespace

TCollectionFindings FindProblems(const TCollectionIndex& index, const std::vector<TCollectionFile>& files,
                                 const TResourceConfig& config) {
    TCollectionFindings findings;
    const std::vector<TIndexedPackage> packages = index.Packages();
    findings.Packages = int(packages.size());
    FindIdentical(packages, findings);
    QHash<qint64, TPackageState> states;
    for (const TIndexedPackage& package : packages) {
        states.insert(package.Id, {&package, config.Decide(package.Path)});
        if (!package.Error.isEmpty())
            findings.Broken.push_back({package.Path, package.Error});
    }
    FindConflicts(index, states, findings);
    for (const TCollectionFile& file : files) {
        TUnloadedFile unloaded;
        if (IsUnloaded(file, config, unloaded))
            findings.Unloaded.push_back(std::move(unloaded));
    }
    return findings;
}

QString RoleText(TConflictRole role) {
    switch (role) {
    case TConflictRole::Wins:
        return QStringLiteral("wins");
    case TConflictRole::Loses:
        return QStringLiteral("loses");
    case TConflictRole::Tie:
        break;
    }
    return QStringLiteral("tie");
}

QString RoleWords(TConflictRole role) {
    switch (role) {
    case TConflictRole::Wins:
        return QStringLiteral("RoleWins");
    case TConflictRole::Loses:
        return QStringLiteral("RoleLoses");
    case TConflictRole::Tie:
        break;
    }
    return QStringLiteral("RoleTie");
}

QStringList FindingLines(const TCollectionFindings& findings) {
    QStringList lines;
    const auto line = [&lines](std::initializer_list<QString> fields) {
        lines << QStringList(fields).join(u'\t');
    };
    for (const TIdenticalFile& file : findings.Identical)
        line({QStringLiteral("identical"), file.Hash, file.Path});
    for (const TConflictHolder& holder : findings.Conflicts)
        line({QStringLiteral("conflict"), holder.Key.TGIName(), RoleText(holder.Role), holder.Path});
    for (const TSameHolder& holder : findings.Same)
        line({QStringLiteral("same"), holder.Key.TGIName(), holder.Path});
    for (const TBrokenFile& file : findings.Broken)
        line({QStringLiteral("broken"), file.Path, file.Error});
    for (const TUnloadedFile& file : findings.Unloaded)
        line({QStringLiteral("unloaded"), file.Path, file.Reason});
    for (const TTwinFolders& twins : findings.Twins)
        line({QStringLiteral("twins"), twins.Parent, twins.Names.join(u'\t')});
    const auto count = [](qsizetype n, const char* word) -> QString {
        return QString::number(n) + u' ' + QLatin1String(word);
    };
    line({QStringLiteral("summary"), count(findings.Packages, "packages"),
          count(findings.IdenticalGroups, "identical"), count(findings.ConflictKeys, "conflicts"),
          count(findings.SameKeys, "same"), count(qsizetype(findings.Broken.size()), "broken"),
          count(qsizetype(findings.Unloaded.size()), "unloaded"),
          count(qsizetype(findings.Twins.size()), "twins")});
    return lines;
}
