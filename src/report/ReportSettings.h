#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

class TLocaleTexts;
class TSettingsStore;

// The settings store as one report reads it: each template and option is read from the
// store once, and kept until Forget, which the view cycle calls before every page, so
// that edits of the store and of template files show in the next report. Templates come
// with their words in the user's language.
class TReportSettings {
public:
    // Template files are read from "data/" of the working folder.
    TReportSettings(const TSettingsStore& store, const QString& workFolder, const TLocaleTexts& locale)
        : FStore(store), FWorkFolder(workFolder), FLocale(locale) {}

    void Forget();
    // The store itself, for what is read without keeping.
    const TSettingsStore& Store() const { return FStore; }
    // GetTemplate with its words filled in, kept. A template file that cannot be read raises
    // its error each time.
    QString Template(const QString& currentKind, const QString& key, const QString& section);
    // The template of key in section, or, when the store lacks the key (settings written before
    // the page was added), the template file of that name, such as "templates/Plan".
    QString TemplateOrFile(const QString& section, const QString& key, const QString& file);
    // A setting shown as text of the page (a kind's caption): escaped, its words filled in.
    QString ReadPageText(const QString& section, const QString& key, const QString& defaultValue);
    // The report word of the name in the user's language, as page text.
    QString Word(const QString& name) const;
    // The same with the values, as page text, in place of its "%s".
    QString Word(const QString& name, const QStringList& values) const;
    QString ReadString(const QString& section, const QString& key, const QString& defaultValue);
    qint32 ReadInteger(const QString& section, const QString& key, qint32 defaultValue);
    bool ReadBool(const QString& section, const QString& key, bool defaultValue);

private:
    static QString Key(const QString& section, const QString& key, const QString& extra = {});

    const TSettingsStore& FStore;
    const QString FWorkFolder;
    const TLocaleTexts& FLocale;
    QHash<QString, QString> FTemplates;
    QHash<QString, QString> FStrings;
    QHash<QString, qint32> FIntegers;
    QHash<QString, bool> FBools;
};
