#include "report/ReportSettings.h"

#include "report/ReportWords.h"
#include "report/TemplateText.h"
#include "settings/SettingsStore.h"

namespace {

template <typename T, typename Read>
T Remembered(QHash<QString, T>& memory, const QString& key, Read&& read) {
    const auto found = memory.constFind(key);
    if (found != memory.constEnd())
        return *found;
    return *memory.insert(key, read());
}

} // namespace

void TReportSettings::Forget() {
    FTemplates.clear();
    FStrings.clear();
    FIntegers.clear();
    FBools.clear();
}

QString TReportSettings::Key(const QString& section, const QString& key, const QString& extra) {
    return section.toLower() + u'\x1f' + key.toLower() + u'\x1f' + extra;
}

QString TReportSettings::Template(const QString& currentKind, const QString& key, const QString& section) {
    const QString realSection = section.isEmpty() ? currentKind : section;
    return Remembered(FTemplates, Key(realSection, key), [&] {
        QString text = GetTemplate(FStore, FWorkFolder, currentKind, key, realSection);
        FillReportWords(text, FLocale);
        return text;
    });
}

QString TReportSettings::TemplateOrFile(const QString& section, const QString& key, const QString& file) {
    if (!ReadString(section, key, {}).isEmpty())
        return Template(section, key, section);
    return Remembered(FTemplates, Key(section, key, file), [&] {
        QString text = LoadTemplateFile(FWorkFolder, file);
        FillReportWords(text, FLocale);
        return text;
    });
}

QString TReportSettings::ReadPageText(const QString& section, const QString& key,
                                      const QString& defaultValue) {
    QString text = ReadString(section, key, defaultValue);
    FillReportWords(text, FLocale, TWordsIn::Text);
    return text;
}

QString TReportSettings::Word(const QString& name) const {
    return ReportWord(FLocale, name);
}

QString TReportSettings::Word(const QString& name, const QStringList& values) const {
    return ReportWord(FLocale, name, values);
}

QString TReportSettings::ReadString(const QString& section, const QString& key, const QString& defaultValue) {
    return Remembered(FStrings, Key(section, key, defaultValue),
                      [&] { return FStore.ReadString(section, key, defaultValue); });
}

qint32 TReportSettings::ReadInteger(const QString& section, const QString& key, qint32 defaultValue) {
    return Remembered(FIntegers, Key(section, key, QString::number(defaultValue)),
                      [&] { return FStore.ReadInteger(section, key, defaultValue); });
}

bool TReportSettings::ReadBool(const QString& section, const QString& key, bool defaultValue) {
    return Remembered(FBools, Key(section, key, QString::number(int(defaultValue))),
                      [&] { return FStore.ReadBool(section, key, defaultValue); });
}
