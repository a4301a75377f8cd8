#include "settings/Options.h"

#include "base/Format.h"
#include "settings/LocaleList.h"
#include "settings/OptionLists.h"
#include "settings/SettingsStore.h"
#include "settings/StyleSheets.h"
#include "settings/SystemLocale.h"

namespace {

const QString Common = QStringLiteral("Common");
const QString Print = QStringLiteral("Print");

QString Quoted(const QString& text) {
    return u'"' + text + u'"';
}

int ReadIndex(const TSettingsStore& store, const QString& key, int defaultValue, qsizetype count) {
    const int index = store.ReadInteger(Common, key, defaultValue);
    return index >= 0 && index < count ? index : defaultValue;
}

} // namespace

quint64 EntrySizeLimitBytes(const TOptions& options) {
    return quint64(options.EntrySizeLimit) * 1024 * 1024;
}

void TOptionsModel::Load(const QLocale& system) {
    const TOptions defaults;
    TOptions& v = FValues;
    v.AutoShowFolders = FStore.ReadBool(Common, QStringLiteral("AutoShowFolders"), defaults.AutoShowFolders);

    const QString modsDir = FStore.ReadString(Common, QStringLiteral("ModsDir"), QStringLiteral("docs"));
    v.ModsFolder.clear();
    if (modsDir.compare(u"game", Qt::CaseInsensitive) == 0) {
        v.ModsTarget = TModsTarget::Game;
    } else if (modsDir.compare(u"docs", Qt::CaseInsensitive) == 0) {
        v.ModsTarget = TModsTarget::Docs;
    } else {
        v.ModsTarget = TModsTarget::Folder;
        v.ModsFolder = modsDir;
    }
    v.WinePrefix = FStore.ReadString(Common, QStringLiteral("WinePrefix"), defaults.WinePrefix);

    const TLocaleChoice& d = defaults.LocaleChoice;
    const qsizetype sizes = PictureSizeList().size();
    const QString locale = QStringLiteral("Locale");
    v.LocaleChoice.Locale = FStore.ReadString(Common, locale, {}).isEmpty()
                                ? LocaleIndexFor(system)
                                : ReadIndex(FStore, locale, d.Locale, LocaleList().size());
    v.LocaleChoice.CASPOverSize = ReadIndex(FStore, QStringLiteral("CASPOverSize"), d.CASPOverSize, sizes);
    v.LocaleChoice.OBJDOverSize =
        ReadIndex(FStore, QStringLiteral("OBJDOverSize"), d.OBJDOverSize, ObjectPictureSizeList().size());
    v.LocaleChoice.PackOverSize = ReadIndex(FStore, QStringLiteral("PackOverSize"), d.PackOverSize, sizes);
    v.LocaleChoice.S3PkOverSize = ReadIndex(FStore, QStringLiteral("S3PkOverSize"), d.S3PkOverSize, sizes);

    v.Theme = ReadIndex(FStore, QStringLiteral("Theme"), defaults.Theme, ThemeList().size());
    v.CSS = FStore.ReadString(Common, QStringLiteral("CSS"), defaults.CSS);
    v.AutoExpandPanels =
        FStore.ReadBool(Common, QStringLiteral("AutoExpandPanels"), defaults.AutoExpandPanels);
    v.SortByTypes = FStore.ReadBool(Common, QStringLiteral("SortByTypes"), defaults.SortByTypes);
    v.UseInstRules = FStore.ReadBool(Common, QStringLiteral("UseInstRules"), defaults.UseInstRules);
    v.UseMemoryPreload =
        FStore.ReadBool(Common, QStringLiteral("UseMemoryPreload"), defaults.UseMemoryPreload);
    const int limit = FStore.ReadInteger(Common, QStringLiteral("EntrySizeLimit"), defaults.EntrySizeLimit);
    v.EntrySizeLimit = limit > 0 ? limit : defaults.EntrySizeLimit;
    v.LastPath = FStore.ReadString(Common, QStringLiteral("LastPath"), defaults.LastPath);
    v.SortOrder = FStore.ReadString(Common, QStringLiteral("SortOrder"), defaults.SortOrder);

    const TPrintOptions& p = defaults.Print;
    v.Print.PrintToCurrentDir =
        FStore.ReadBool(Print, QStringLiteral("PrintToCurrentDir"), p.PrintToCurrentDir);
    v.Print.PrintTo = FStore.ReadString(Print, QStringLiteral("PrintTo"), p.PrintTo);
    if (v.Print.PrintTo.isEmpty())
        v.Print.PrintToCurrentDir = true;
    v.Print.Width = FStore.ReadInteger(Print, QStringLiteral("Width"), p.Width);
    v.Print.Height = FStore.ReadInteger(Print, QStringLiteral("Height"), p.Height);
    v.Print.MarginL = FStore.ReadInteger(Print, QStringLiteral("MarginL"), p.MarginL);
    v.Print.MarginR = FStore.ReadInteger(Print, QStringLiteral("MarginR"), p.MarginR);
    v.Print.MarginT = FStore.ReadInteger(Print, QStringLiteral("MarginT"), p.MarginT);
    v.Print.MarginB = FStore.ReadInteger(Print, QStringLiteral("MarginB"), p.MarginB);
}

void TOptionsModel::StoreFlag(const QString& key, bool on, bool& value) {
    FStore.WriteBool(Common, key, on);
    value = on;
}

void TOptionsModel::SetAutoShowFolders(bool on) {
    StoreFlag(QStringLiteral("AutoShowFolders"), on, FValues.AutoShowFolders);
}

void TOptionsModel::SetAutoExpandPanels(bool on) {
    StoreFlag(QStringLiteral("AutoExpandPanels"), on, FValues.AutoExpandPanels);
}

void TOptionsModel::SetSortByTypes(bool on) {
    StoreFlag(QStringLiteral("SortByTypes"), on, FValues.SortByTypes);
}

void TOptionsModel::SetUseInstRules(bool on) {
    StoreFlag(QStringLiteral("UseInstRules"), on, FValues.UseInstRules);
}

void TOptionsModel::SetTheme(int index) {
    FStore.WriteInteger(Common, QStringLiteral("Theme"), index);
    FValues.Theme = index;
}

QString TOptionsModel::SetCSS(const QString& name) {
    const QString kept = HasStyleSheet(name) ? name : QStringLiteral("Default");
    FStore.WriteString(Common, QStringLiteral("CSS"), kept);
    FValues.CSS = kept;
    return kept;
}

void TOptionsModel::SetLocaleChoice(const TLocaleChoice& choice) {
    // The run goes on with the choice even when the file cannot take it.
    FValues.LocaleChoice = choice;
    FStore.WriteString(Common, QStringLiteral("Locale"), Format(QStringLiteral("0x%.2X"), {choice.Locale}));
    FStore.WriteInteger(Common, QStringLiteral("CASPOverSize"), choice.CASPOverSize);
    FStore.WriteInteger(Common, QStringLiteral("OBJDOverSize"), choice.OBJDOverSize);
    FStore.WriteInteger(Common, QStringLiteral("PackOverSize"), choice.PackOverSize);
    FStore.WriteInteger(Common, QStringLiteral("S3PkOverSize"), choice.S3PkOverSize);
}

void TOptionsModel::SetModsDir(TModsTarget target, const QString& folder) {
    QString value = folder;
    if (target == TModsTarget::Game)
        value = QStringLiteral("game");
    else if (target == TModsTarget::Docs)
        value = QStringLiteral("docs");
    FStore.WriteString(Common, QStringLiteral("ModsDir"), Quoted(value));
    FValues.ModsTarget = target;
    FValues.ModsFolder = target == TModsTarget::Folder ? folder : QString();
}

void TOptionsModel::SetWinePrefix(const QString& folder) {
    FStore.WriteString(Common, QStringLiteral("WinePrefix"), Quoted(folder));
    FValues.WinePrefix = folder;
}

void TOptionsModel::SetPrintToCurrentDir(bool on) {
    FStore.WriteBool(Print, QStringLiteral("PrintToCurrentDir"), on);
    FValues.Print.PrintToCurrentDir = on;
    TPrintOptions print = FValues.Print;
    if (on)
        print.PrintTo.clear();
    SetPrintOptions(print);
}

void TOptionsModel::SetPrintOptions(const TPrintOptions& print) {
    FStore.WriteString(Print, QStringLiteral("PrintTo"), Quoted(print.PrintTo));
    FStore.WriteInteger(Print, QStringLiteral("Width"), print.Width);
    FStore.WriteInteger(Print, QStringLiteral("Height"), print.Height);
    FStore.WriteInteger(Print, QStringLiteral("MarginL"), print.MarginL);
    FStore.WriteInteger(Print, QStringLiteral("MarginR"), print.MarginR);
    FStore.WriteInteger(Print, QStringLiteral("MarginT"), print.MarginT);
    FStore.WriteInteger(Print, QStringLiteral("MarginB"), print.MarginB);
    const bool toCurrentDir = FValues.Print.PrintToCurrentDir;
    FValues.Print = print;
    FValues.Print.PrintToCurrentDir = toCurrentDir;
}

void TOptionsModel::SetLastPath(const QString& path) {
    FStore.WriteString(Common, QStringLiteral("LastPath"), path);
    FValues.LastPath = path;
}
