#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// Whether the game loads a file under the Mods folder, and why not.
enum class TLoadState {
    // Loaded as a package by a PackedFile line.
    Loaded,
    // In a DirectoryFiles folder: read as a loose file, not opened as a package.
    LooseFile,
    // The folder has no Resource.cfg, so the game reads nothing from it.
    NoConfig,
    // Named only inside a Select block, whose condition is not known here.
    Conditional,
    // A PackedFile pattern matches the name, but the file lies deeper than it reaches.
    TooDeep,
    // A PackedFile pattern covers the folder, but not this name (a wrong extension).
    NameNotMatched,
    // No line of Resource.cfg reaches the file's folder.
    Outside,
};

// Why a file is not loaded, for words in the player's language: the name of the words
// ("UnloadedTooDeep") and the values they name, in the order of their "%s".
struct TReasonWords {
    QString Name;
    QStringList Values;

    bool operator==(const TReasonWords&) const = default;
};

struct TLoadDecision {
    TLoadState State = TLoadState::NoConfig;
    // The priority of the line that loads the file; 0 when it is not loaded.
    int Priority = 0;
    // Why the file is not loaded, in English; empty when it is.
    QString Reason;
    // The same reason as words; empty when the file is loaded.
    TReasonWords Words;

    bool IsLoaded() const { return State == TLoadState::Loaded; }
};

// The Mods folder's Resource.cfg as the game reads it: "Priority N" sets the priority of
// the lines after it; "PackedFile PATTERN" loads the packages the pattern names, relative to
// the file's folder, one "*" or "?" wildcard per path component, so each pattern reaches one
// depth of sub-folders; "DirectoryFiles FOLDER" reads a folder's loose files; "Scan FOLDER"
// reads the Resource.cfg files in that folder and below it, and "StopScan" in one of them
// keeps the scan out of the folders below it. Lines inside "Select ... End" apply only under
// a condition this program cannot check, so they load nothing for certain. Keywords and
// names are matched without regard to case; "#" starts a comment; unknown or malformed
// lines are skipped and noted.
class TResourceConfig {
public:
    static constexpr qint64 LargestFile = 1024 * 1024;
    static constexpr int MostScannedFiles = 256;

    // The Resource.cfg of the folder (its name matched without regard to case), with the
    // files its Scan lines reach. Without one, nothing is loaded.
    static TResourceConfig Load(const QString& modsFolder);
    // The file given, read as if it were the folder's Resource.cfg.
    static TResourceConfig LoadFile(const QString& modsFolder, const QString& fileName);
    // The text of a Resource.cfg in the Mods folder itself; Scan lines are noted, not followed.
    static TResourceConfig Parse(const QString& text);

    // Whether a Resource.cfg was found.
    bool Exists() const { return FExists; }
    // The decision for a file, given by its path relative to the Mods folder ("/" or "\").
    TLoadDecision Decide(const QString& relativePath) const;
    // Lines that were skipped, and files that could not be read: "Resource.cfg:3: ...".
    const QStringList& Notes() const { return FNotes; }

private:
    enum class TRuleKind { PackedFile, DirectoryFiles };
    struct TRule {
        TRuleKind Kind;
        QStringList Components;
        QString Pattern;
        int Priority;
        // The Select condition the line stands under; empty when none.
        QString Condition;
    };

    // Adds the rules of one file's text; folder is its place relative to the Mods folder
    // ("" or ending in "/"). Returns the folders its Scan lines name, relative to the Mods
    // folder, and whether it says StopScan.
    void ParseText(const QString& text, const QString& folder, const QString& source, QStringList& scans,
                   bool& stopScan);
    void ReadFile(const QString& fileName, const QString& folder, const QString& source, QStringList& scans,
                  bool& stopScan);
    // Reads the files the Scan lines reach; configFile is the one read for the Mods folder.
    void FollowScans(const QString& modsFolder, const QString& configFile, QStringList scans);

    bool FExists = false;
    std::vector<TRule> FRules;
    QStringList FNotes;
};

// A reason in English: its words' name, its text with "%s" for each value.
struct TReasonText {
    const char* Name;
    const char* English;
};

// The reason with its values: the English text filled in, and the words.
void SetReason(QString& english, TReasonWords& words, const TReasonText& reason,
               const QStringList& values = {});

// Whether the text matches the wildcard pattern ("*" any run of characters, "?" one),
// without regard to case.
bool MatchesWildcard(QStringView text, QStringView pattern);
