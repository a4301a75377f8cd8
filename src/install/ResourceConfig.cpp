#include "install/ResourceConfig.h"

#include "base/Exceptions.h"
#include "base/TextFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <optional>

namespace {

const QString ConfigName = QStringLiteral("Resource.cfg");
constexpr int DeepestScan = 32;

constexpr TReasonText NoConfigReason{"UnloadedNoConfig",
                                     "no Resource.cfg: the game loads nothing from this folder"};
constexpr TReasonText OutsideReason{"UnloadedOutside", "outside the folders Resource.cfg reads"};
constexpr TReasonText LooseFileReason{"UnloadedLooseFile",
                                      "a loose file of DirectoryFiles %s, not a package"};
constexpr TReasonText ConditionalReason{"UnloadedConditional",
                                        "only inside \"Select %s\", whose condition is not checked"};
constexpr TReasonText TooDeepReason{"UnloadedTooDeep", "%s folders deep; Resource.cfg reaches %s"};
constexpr TReasonText WrongExtensionReason{"UnloadedWrongExtension",
                                           "wrong extension: Resource.cfg loads %s"};
constexpr TReasonText NameNotMatchedReason{"UnloadedNameNotMatched",
                                           "name not matched: Resource.cfg loads %s"};

TLoadDecision Unloaded(TLoadState state, const TReasonText& reason, const QStringList& values = {},
                       int priority = 0) {
    TLoadDecision decision{state, priority, {}, {}};
    SetReason(decision.Reason, decision.Words, reason, values);
    return decision;
}

QChar Folded(QChar c) {
    return c.toCaseFolded();
}

// The text up to a "#" that starts the line or follows a blank.
QStringView WithoutComment(QStringView line) {
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == u'#' && (i == 0 || line[i - 1].isSpace()))
            return line.left(i);
    }
    return line;
}

// Words split at blanks; a word in double quotes may hold blanks.
QStringList Words(QStringView line) {
    QStringList words;
    qsizetype i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i].isSpace())
            ++i;
        if (i == line.size())
            break;
        QString word;
        if (line[i] == u'"') {
            const qsizetype end = line.indexOf(u'"', i + 1);
            const qsizetype stop = end < 0 ? line.size() : end;
            word = line.mid(i + 1, stop - i - 1).toString();
            i = end < 0 ? line.size() : end + 1;
        } else {
            const qsizetype start = i;
            while (i < line.size() && !line[i].isSpace())
                ++i;
            word = line.mid(start, i - start).toString();
        }
        words << word;
    }
    return words;
}

// The components of a path relative to the folder of a Resource.cfg; nothing for a path
// that leaves the folder (absolute, with a drive or with "..").
std::optional<QStringList> Components(const QString& path) {
    QString normal = path;
    normal.replace(u'\\', u'/');
    if (normal.startsWith(u'/') || normal.contains(u':'))
        return std::nullopt;
    QStringList components;
    for (const QString& component : normal.split(u'/', Qt::SkipEmptyParts)) {
        if (component == QStringLiteral(".."))
            return std::nullopt;
        if (component != QStringLiteral("."))
            components << component;
    }
    return components;
}

QString Extension(const QString& name) {
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot + 1);
}

// Whether the first count components of path match those of the pattern.
bool PrefixMatches(const QStringList& path, const QStringList& pattern, qsizetype count) {
    for (qsizetype i = 0; i < count; ++i) {
        if (!MatchesWildcard(path[i], pattern[i]))
            return false;
    }
    return true;
}

// The entry of the folder named like Resource.cfg, without regard to case; empty if none.
QString FindConfig(const QString& folder) {
    for (const QFileInfo& entry : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden)) {
        if (entry.fileName().compare(ConfigName, Qt::CaseInsensitive) == 0)
            return entry.filePath();
    }
    return {};
}

// The name below a folder given relative to the Mods folder ("" for the Mods folder).
QString Joined(const QString& folder, const QString& name) {
    return folder.isEmpty() ? name : folder + u'/' + name;
}

} // namespace

void SetReason(QString& english, TReasonWords& words, const TReasonText& reason, const QStringList& values) {
    english = QString::fromUtf8(reason.English);
    qsizetype from = 0;
    for (const QString& value : values) {
        const qsizetype at = english.indexOf(QStringLiteral("%s"), from);
        if (at < 0)
            break;
        english.replace(at, 2, value);
        from = at + value.size();
    }
    words = {QString::fromLatin1(reason.Name), values};
}

bool MatchesWildcard(QStringView text, QStringView pattern) {
    qsizetype t = 0, p = 0, star = -1, resume = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == u'*') {
            star = p++;
            resume = t;
        } else if (p < pattern.size() && (pattern[p] == u'?' || Folded(pattern[p]) == Folded(text[t]))) {
            ++p;
            ++t;
        } else if (star >= 0) {
            p = star + 1;
            t = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

TResourceConfig TResourceConfig::Load(const QString& modsFolder) {
    const QString fileName = FindConfig(modsFolder);
    if (fileName.isEmpty())
        return {};
    return LoadFile(modsFolder, fileName);
}

TResourceConfig TResourceConfig::LoadFile(const QString& modsFolder, const QString& fileName) {
    TResourceConfig config;
    QStringList scans;
    bool stopScan = false;
    config.FExists = QFileInfo(fileName).isFile();
    config.ReadFile(fileName, QString(), ConfigName, scans, stopScan);
    config.FollowScans(modsFolder, fileName, scans);
    return config;
}

TResourceConfig TResourceConfig::Parse(const QString& text) {
    TResourceConfig config;
    config.FExists = true;
    QStringList scans;
    bool stopScan = false;
    config.ParseText(text, QString(), ConfigName, scans, stopScan);
    return config;
}

void TResourceConfig::ReadFile(const QString& fileName, const QString& folder, const QString& source,
                               QStringList& scans, bool& stopScan) {
    try {
        bool cut = false;
        const QString text = ReadTextFileStart(fileName, LargestFile, cut);
        if (cut)
            FNotes << source +
                          QStringLiteral(": larger than 1 MiB; only the lines of its first MiB were read");
        ParseText(text, folder, source, scans, stopScan);
    } catch (const Exception& error) {
        FNotes << source + QStringLiteral(": ") + error.Message();
    }
}

void TResourceConfig::ParseText(const QString& text, const QString& folder, const QString& source,
                                QStringList& scans, bool& stopScan) {
    struct TSelect {
        QString Condition;
        int OuterPriority;
    };
    std::vector<TSelect> selects;
    int priority = 0;
    const QStringList lines = SplitLines(text);
    for (qsizetype number = 1; number <= lines.size(); ++number) {
        const QStringList words = Words(WithoutComment(lines[number - 1]));
        if (words.isEmpty())
            continue;
        const QString note = source + u':' + QString::number(number) + QStringLiteral(": ");
        const QString keyword = words[0].toLower();
        const QString argument = words.value(1);
        if (keyword == QStringLiteral("priority")) {
            bool ok = false;
            const int value = argument.toInt(&ok);
            if (ok)
                priority = value;
            else
                FNotes << note + QStringLiteral("no priority number");
        } else if (keyword == QStringLiteral("packedfile") || keyword == QStringLiteral("directoryfiles") ||
                   keyword == QStringLiteral("scan")) {
            const std::optional<QStringList> components = Components(folder + argument);
            if (argument.isEmpty() || !components || components->isEmpty()) {
                FNotes << note + QStringLiteral("path outside the folder: ") + argument;
            } else if (keyword == QStringLiteral("scan")) {
                if (selects.empty())
                    scans << components->join(u'/');
            } else {
                const TRuleKind kind = keyword == QStringLiteral("packedfile") ? TRuleKind::PackedFile
                                                                               : TRuleKind::DirectoryFiles;
                const QString condition = selects.empty() ? QString() : selects.back().Condition;
                FRules.push_back({kind, *components, components->join(u'/'), priority, condition});
            }
        } else if (keyword == QStringLiteral("stopscan")) {
            stopScan = stopScan || selects.empty();
        } else if (keyword == QStringLiteral("select")) {
            selects.push_back({words.mid(1).join(u' '), priority});
        } else if (keyword == QStringLiteral("end")) {
            if (selects.empty()) {
                FNotes << note + QStringLiteral("End without Select");
            } else {
                priority = selects.back().OuterPriority;
                selects.pop_back();
            }
        } else if (keyword != QStringLiteral("filetype") && keyword != QStringLiteral("group")) {
            FNotes << note + QStringLiteral("unknown instruction ") + words[0];
        }
    }
    if (!selects.empty())
        FNotes << source + QStringLiteral(": Select without End");
}

void TResourceConfig::FollowScans(const QString& modsFolder, const QString& configFile, QStringList scans) {
    const QDir mods(modsFolder);
    const QString modsCanonical = QFileInfo(modsFolder).canonicalFilePath();
    // The Mods folder's own file stands for the folder's, also when it is another one.
    QSet<QString> read{QFileInfo(configFile).canonicalFilePath(),
                       QFileInfo(FindConfig(modsFolder)).canonicalFilePath()};
    // Each folder is scanned once, however many Scan lines or links lead to it.
    QSet<QString> visited;
    int readCount = 0;
    while (!scans.isEmpty()) {
        struct TPending {
            QString Relative;
            int Depth;
        };
        std::vector<TPending> folders{{scans.takeFirst(), 0}};
        while (!folders.empty()) {
            TPending folder = folders.back();
            folders.pop_back();
            const QString canonical = QFileInfo(mods.filePath(folder.Relative)).canonicalFilePath();
            if (canonical.isEmpty() || visited.contains(canonical))
                continue;
            visited.insert(canonical);
            // A folder reached through a link into the Mods folder is named by its own path
            // there, as the files in it are listed.
            if (canonical == modsCanonical)
                folder.Relative.clear();
            else if (canonical.startsWith(modsCanonical + u'/'))
                folder.Relative = canonical.mid(modsCanonical.size() + 1);
            const QString path = mods.filePath(folder.Relative);
            const QString fileName = FindConfig(path);
            bool stopScan = false;
            const QString config = QFileInfo(fileName).canonicalFilePath();
            if (!fileName.isEmpty() && !read.contains(config)) {
                read.insert(config);
                if (++readCount > MostScannedFiles) {
                    FNotes << QStringLiteral("more than %1 Resource.cfg files; the rest were not read")
                                  .arg(MostScannedFiles);
                    return;
                }
                ReadFile(fileName, Joined(folder.Relative, QString()),
                         Joined(folder.Relative, QFileInfo(fileName).fileName()), scans, stopScan);
            }
            if (stopScan || folder.Depth >= DeepestScan)
                continue;
            for (const QFileInfo& sub :
                 QDir(path).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
                if (!sub.isSymLink())
                    folders.push_back({Joined(folder.Relative, sub.fileName()), folder.Depth + 1});
            }
        }
    }
}

TLoadDecision TResourceConfig::Decide(const QString& relativePath) const {
    if (!FExists)
        return Unloaded(TLoadState::NoConfig, NoConfigReason);
    const QStringList path = Components(relativePath).value_or(QStringList());
    if (path.isEmpty())
        return Unloaded(TLoadState::Outside, OutsideReason);
    const qsizetype depth = path.size();
    const TRule* conditional = nullptr;
    const TRule* sameFolder = nullptr;
    qsizetype reach = -1;
    for (const TRule& rule : FRules) {
        const qsizetype length = rule.Components.size();
        if (rule.Kind == TRuleKind::DirectoryFiles) {
            if (length == depth - 1 && PrefixMatches(path, rule.Components, length) &&
                rule.Condition.isEmpty())
                return Unloaded(TLoadState::LooseFile, LooseFileReason, {rule.Pattern}, rule.Priority);
            continue;
        }
        const bool nameMatches = MatchesWildcard(path.last(), rule.Components.last());
        if (length == depth && PrefixMatches(path, rule.Components, length - 1)) {
            if (nameMatches && rule.Condition.isEmpty())
                return {TLoadState::Loaded, rule.Priority, {}, {}};
            if (nameMatches && !conditional)
                conditional = &rule;
            if (!nameMatches && !sameFolder)
                sameFolder = &rule;
        } else if (length < depth && nameMatches && rule.Condition.isEmpty() &&
                   PrefixMatches(path, rule.Components, length - 1)) {
            reach = std::max(reach, length - 1);
        }
    }
    if (conditional)
        return Unloaded(TLoadState::Conditional, ConditionalReason, {conditional->Condition});
    if (reach >= 0)
        return Unloaded(TLoadState::TooDeep, TooDeepReason,
                        {QString::number(depth - 1), QString::number(reach)});
    if (sameFolder) {
        const bool extension =
            Extension(path.last()).compare(Extension(sameFolder->Components.last()), Qt::CaseInsensitive) !=
            0;
        return Unloaded(TLoadState::NameNotMatched, extension ? WrongExtensionReason : NameNotMatchedReason,
                        {sameFolder->Pattern});
    }
    return Unloaded(TLoadState::Outside, OutsideReason);
}
