#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// A registry file of a Wine prefix (system.reg, user.reg), read and never written. Its
// text holds "[Key\\Sub] stamp" lines, each followed by its values: "Name"=... or @=...
// for the default value, with backslash escapes in names and strings.
class WineRegistry {
public:
    enum class Arch { Unknown, Win32, Win64 };

    explicit WineRegistry(QString text);
    // An empty registry when the file cannot be read.
    static WineRegistry Load(const QString& fileName);

    // From the "#arch=" line of the file's header.
    Arch Architecture() const;
    // The string value name of key (a path relative to the file's root, "Software\Sims");
    // an empty name is the default value. Key and value names are compared without regard
    // to case. Absent when the key or the value does not exist or the value is not a
    // string (REG_SZ, or REG_EXPAND_SZ returned unexpanded).
    std::optional<QString> StringValue(QStringView key, QStringView name) const;
    // The names of the keys directly below key, as the file spells them, each once (compared
    // without regard to case); a key that only a deeper key implies counts too.
    QStringList SubKeys(QStringView key) const;

private:
    QString FText;
};
