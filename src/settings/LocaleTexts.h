#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// The texts of one locale file: "Key=Value" lines of section "Locale", keys matched
// without regard to case, values taken after the first "=" with quotes kept.
class TLocaleTexts {
public:
    // Discards the texts held and reads the file; a missing file leaves none.
    void Load(const QString& fileName);
    // Loads the locale file of the index, or that of index 0 when it is missing.
    void LoadLocale(int index);
    // The keys not held yet from the shipped file of the index, then from the shipped English
    // one: a working folder made by an earlier version lacks the keys added since, while the
    // player's own texts stay as they are.
    void AddShipped(const QString& shippedFolder, int index);
    void Clear() {
        FTexts.clear();
        FKeys.clear();
    }

    // The text of the key with every "|" turned into CR LF, or the key itself when the
    // locale lacks it.
    QString LocaleText(const QString& key) const;
    bool Contains(const QString& key) const;
    // The keys as the file writes them, in its order.
    const QStringList& Keys() const { return FKeys; }

private:
    // Reads the file's keys that are not held yet.
    void Add(const QString& fileName);

    QHash<QString, QString> FTexts;
    QStringList FKeys;
};

// "UI/0x%.2X.ini" of the locale index, in the working folder.
QString LocaleFileName(int index);
