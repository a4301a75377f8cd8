#pragma once

#include <QLocale>
#include <QString>

class TSettingsStore;

// Where installs go: the game's install folder, the game's user folder, or a folder of
// the user's. The values are the positions of the choice in the options panel.
enum class TModsTarget { Game = 0, Docs = 1, Folder = -1 };

// The locale and the four picture size choices, stored together when a locale is
// applied. The sizes are indexes into their lists; 0 is "Auto".
struct TLocaleChoice {
    int Locale = 18;
    int CASPOverSize = 0;
    int OBJDOverSize = 0;
    int PackOverSize = 0;
    int S3PkOverSize = 0;
};

struct TPrintOptions {
    bool PrintToCurrentDir = true;
    QString PrintTo;
    int Width = 800;
    int Height = 600;
    int MarginL = 0;
    int MarginR = 0;
    int MarginT = 0;
    int MarginB = 0;
};

// Every option the program keeps in the settings store, with its default.
struct TOptions {
    bool AutoShowFolders = false;
    TModsTarget ModsTarget = TModsTarget::Docs;
    // The install folder when ModsTarget is Folder.
    QString ModsFolder;
    // The Wine prefix of the game chosen by hand, which wins over the search; empty when
    // the search chooses.
    QString WinePrefix;
    TLocaleChoice LocaleChoice;
    int Theme = 4;
    QString CSS = QStringLiteral("Default");
    bool AutoExpandPanels = true;
    bool SortByTypes = true;
    bool UseInstRules = true;
    bool UseMemoryPreload = true;
    // The most one package entry's data may take when loaded, in MiB ("EntrySizeLimit").
    int EntrySizeLimit = 256;
    QString LastPath = QStringLiteral("abcdef");
    QString SortOrder;
    TPrintOptions Print;
};

// EntrySizeLimit in bytes, as the package reader takes it.
quint64 EntrySizeLimitBytes(const TOptions& options);

// The options as the window's controls show them. Each change is stored at once.
class TOptionsModel {
public:
    explicit TOptionsModel(TSettingsStore& store) : FStore(store) {}

    // Reads every option. A value that is missing, not of its type, or (for a list
    // index) out of its list's range gives the default. An empty print folder turns
    // printing next to the file shown on. Until a locale is stored, the one that speaks
    // the system's language is chosen.
    void Load(const QLocale& system = QLocale());
    const TOptions& Values() const { return FValues; }

    void SetAutoShowFolders(bool on);
    void SetAutoExpandPanels(bool on);
    void SetSortByTypes(bool on);
    void SetUseInstRules(bool on);
    void SetTheme(int index);
    // Keeps the name when "data/CSS/<name>.css" exists in the working folder, otherwise
    // "Default"; returns the name kept.
    QString SetCSS(const QString& name);
    // "Locale" as "0x%.2X", the sizes in decimal.
    void SetLocaleChoice(const TLocaleChoice& choice);
    // "ModsDir" in double quotes: "game", "docs" or the folder.
    void SetModsDir(TModsTarget target, const QString& folder);
    // "WinePrefix" in double quotes; empty lets the search choose.
    void SetWinePrefix(const QString& folder);
    // Turned on, it empties the print folder; then the print options are stored.
    void SetPrintToCurrentDir(bool on);
    // "PrintTo" in double quotes, then the size and the margins. Leaves
    // PrintToCurrentDir as it is.
    void SetPrintOptions(const TPrintOptions& print);
    void SetLastPath(const QString& path);

private:
    void StoreFlag(const QString& key, bool on, bool& value);

    TSettingsStore& FStore;
    TOptions FValues;
};
