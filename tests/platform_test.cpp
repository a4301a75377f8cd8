#include "platform/GameFolders.h"
#include "platform/PlatformEnvironment.h"
#include "platform/WinePrefix.h"
#include "platform/WineRegistry.h"

#include "QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// A home folder, Wine prefixes and documents folders made in a temporary folder.
class FakeSystem {
public:
    FakeSystem() { EXPECT_TRUE(FDir.isValid()); }

    QString Root() const { return FDir.path(); }
    QString Path(const QString& relative) const { return FDir.filePath(relative); }
    // The path as the lookups that resolve links give it.
    QString RealPath(const QString& relative) const {
        return QFileInfo(FDir.path()).canonicalFilePath() + u'/' + relative;
    }
    void MakeDir(const QString& relative) const {
        ASSERT_TRUE(QDir().mkpath(Path(relative))) << relative.toStdString();
    }
    void WriteFile(const QString& relative, const QString& text) const {
        MakeDir(QFileInfo(relative).path());
        QFile file(Path(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }
    void Link(const QString& target, const QString& relative) const {
        MakeDir(QFileInfo(relative).path());
        ASSERT_TRUE(QFile::link(target, Path(relative))) << relative.toStdString();
    }
    PlatformEnvironment Environment(const QString& userName = QStringLiteral("alice")) const {
        PlatformEnvironment env;
        env.HomeFolder = Path(QStringLiteral("home"));
        env.DocumentsFolder = Path(QStringLiteral("home/Documents"));
        env.UserName = userName;
        return env;
    }

private:
    QTemporaryDir FDir;
};

QString S(const char* text) {
    return QString::fromUtf8(text);
}

const char* const RegistryText = R"(WINE REGISTRY Version 2
;; All keys relative to \\Machine

#arch=win64

[Software\\Wow6432Node\\Sims\\The Sims 3] 1700000000
#time=1da2b3c4d5e6f70
"Install Dir"="C:\\Program Files (x86)\\Electronic Arts\\The Sims 3\\"
"Expand"=str(2):"%ProgramFiles%\\EA"
"Count"=dword:00000003
"Blob"=hex:01,02,03,\
  04,05
@="default \"quoted\""
"Name with \"quotes\""="caf\xe9 \x421\x440\x438\x43c tab\there"
"Hex digits"="\x00e9f\x41"
"Octal"="\101b"
"Packed"=hex(1):41,00,42,\
  00,00,00
"Packed binary"=hex(3):41,00
"Multi"=str(7):"a\0b\0"
"Empty"=""
"Truncated"="ab\0cd"

[Software\\Sims\\The Sims 3] 1700000000
"Install Dir"="D:\\Games\\Sims3"

[Software\\Sims\\The Sims 3\\Sub] 1700000000
"Install Dir"="Z:\\other"
)";

struct RegistryCase {
    const char* Key;
    const char* Name;
    std::optional<QString> Expected;
};

TEST(WineRegistry, ReadsStringValuesAndNothingElse) {
    const char* redirected = R"(Software\Wow6432Node\Sims\The Sims 3)";
    const std::vector<RegistryCase> cases = {
        {redirected, "Install Dir", QStringLiteral("C:\\Program Files (x86)\\Electronic Arts\\The Sims 3\\")},
        {R"(SOFTWARE\wow6432node\sims\THE SIMS 3)", "install DIR",
         QStringLiteral("C:\\Program Files (x86)\\Electronic Arts\\The Sims 3\\")},
        {redirected, "Expand", QStringLiteral("%ProgramFiles%\\EA")},
        {redirected, "", QStringLiteral("default \"quoted\"")},
        {redirected, "Name with \"quotes\"", QStringLiteral("caf\u00e9 \u0421\u0440\u0438\u043c tab\there")},
        {redirected, "Hex digits", QStringLiteral("\u00e9fA")},
        {redirected, "Octal", QStringLiteral("Ab")},
        {redirected, "Packed", QStringLiteral("AB")},
        {redirected, "Empty", QString()},
        {redirected, "Truncated", QStringLiteral("ab")},
        {redirected, "Count", std::nullopt},
        {redirected, "Blob", std::nullopt},
        {redirected, "Packed binary", std::nullopt},
        {redirected, "Multi", std::nullopt},
        {redirected, "Missing", std::nullopt},
        {R"(Software\Sims\The Sims 3)", "Install Dir", QStringLiteral("D:\\Games\\Sims3")},
        {R"(Software\Sims)", "Install Dir", std::nullopt},
        {R"(Software\Sims\The Sims 4)", "Install Dir", std::nullopt},
    };
    QString crlf = S(RegistryText);
    crlf.replace(u'\n', QStringLiteral("\r\n"));
    for (const QString& text : {S(RegistryText), crlf}) {
        const WineRegistry registry(text);
        for (const RegistryCase& c : cases) {
            const std::optional<QString> value = registry.StringValue(S(c.Key), S(c.Name));
            EXPECT_EQ(value.has_value(), c.Expected.has_value()) << c.Key << " " << c.Name;
            if (value && c.Expected) {
                EXPECT_EQ(*value, *c.Expected) << c.Key << " " << c.Name;
            }
        }
    }
}

TEST(WineRegistry, TellsThePrefixArchitecture) {
    const std::vector<std::pair<const char*, WineRegistry::Arch>> cases = {
        {"WINE REGISTRY Version 2\n\n#arch=win32\n\n[Software] 1\n", WineRegistry::Arch::Win32},
        {"WINE REGISTRY Version 2\n\n#arch=win64\n\n[Software] 1\n", WineRegistry::Arch::Win64},
        {"WINE REGISTRY Version 2\n\n[Software] 1\n#arch=win64\n", WineRegistry::Arch::Unknown},
        {"", WineRegistry::Arch::Unknown},
    };
    for (const auto& [text, arch] : cases)
        EXPECT_EQ(WineRegistry(S(text)).Architecture(), arch) << text;
}

TEST(WineRegistry, AMissingFileIsAnEmptyRegistry) {
    FakeSystem system;
    const WineRegistry registry = WineRegistry::Load(system.Path(QStringLiteral("system.reg")));
    EXPECT_EQ(registry.Architecture(), WineRegistry::Arch::Unknown);
    EXPECT_FALSE(registry.StringValue(u"Software", u"").has_value());
}

TEST(WineRegistry, LoadsAFile) {
    FakeSystem system;
    system.WriteFile(QStringLiteral("system.reg"), S(RegistryText));
    const WineRegistry registry = WineRegistry::Load(system.Path(QStringLiteral("system.reg")));
    EXPECT_EQ(registry.Architecture(), WineRegistry::Arch::Win64);
    const std::optional<QString> installDir =
        registry.StringValue(u"Software\\Sims\\The Sims 3", u"Install Dir");
    ASSERT_TRUE(installDir.has_value());
    EXPECT_EQ(*installDir, QStringLiteral("D:\\Games\\Sims3"));
}

struct PrefixCase {
    const char* Name;
    std::vector<const char*> RegistryPrefixes;
    std::vector<const char*> DriveCPrefixes;
    const char* Variable;
    const char* Expected;
};

TEST(WinePrefix, TakesTheFirstThatExists) {
    const char* steam = "home/.steam/steam/steamapps/compatdata/47890/pfx";
    const char* localSteam = "home/.local/share/Steam/steamapps/compatdata/47890/pfx";
    const char* wine = "home/.wine";
    const std::vector<PrefixCase> cases = {
        {"$WINEPREFIX first", {"custom", steam, localSteam}, {wine}, "custom", "custom"},
        {"$WINEPREFIX that is no prefix", {steam, localSteam}, {wine}, "empty", steam},
        {"Steam before Steam's other place", {steam}, {localSteam}, nullptr, steam},
        {"Steam's other place before ~/.wine", {localSteam, wine}, {}, nullptr, localSteam},
        {"~/.wine with drive_c only", {}, {wine}, nullptr, wine},
        {"none", {}, {}, "missing", nullptr},
    };
    for (const PrefixCase& c : cases) {
        FakeSystem system;
        system.MakeDir(QStringLiteral("empty"));
        for (const char* prefix : c.RegistryPrefixes)
            system.WriteFile(S(prefix) + QStringLiteral("/system.reg"),
                             QStringLiteral("WINE REGISTRY Version 2\n"));
        for (const char* prefix : c.DriveCPrefixes)
            system.MakeDir(S(prefix) + QStringLiteral("/drive_c"));
        PlatformEnvironment env = system.Environment();
        if (c.Variable)
            env.WinePrefixVariable = system.Path(S(c.Variable));
        const QString expected = c.Expected ? system.Path(S(c.Expected)) : QString();
        EXPECT_EQ(FindWinePrefix(env), expected) << c.Name;
        EXPECT_EQ(GameWinePrefix(env), c.Expected ? expected + u'/' : QString()) << c.Name;
    }
}

TEST(WinePrefix, IgnoresRelativePaths) {
    FakeSystem system;
    system.MakeDir(QStringLiteral("custom/drive_c"));
    system.MakeDir(QStringLiteral("home/.wine/drive_c"));
    const QString current = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(system.Root()));
    PlatformEnvironment env;
    env.WinePrefixVariable = QStringLiteral("custom");
    env.HomeFolder = QStringLiteral("home");
    const QString prefix = FindWinePrefix(env);
    QDir::setCurrent(current);
    EXPECT_EQ(prefix, QString());
}

struct PathCase {
    const char* Prefix;
    const char* WindowsPath;
    const char* Expected;
};

TEST(WinePath, MapsWindowsPathsThroughTheDrives) {
    FakeSystem system;
    system.MakeDir(QStringLiteral("pfx/drive_c/Program Files (x86)/Electronic Arts/The Sims 3"));
    system.MakeDir(QStringLiteral("games/Sims3"));
    system.Link(QStringLiteral("../drive_c"), QStringLiteral("pfx/dosdevices/c:"));
    system.Link(system.Path(QStringLiteral("games")), QStringLiteral("pfx/dosdevices/d:"));
    system.Link(system.Path(QStringLiteral("nowhere")), QStringLiteral("pfx/dosdevices/e:"));
    system.Link(QStringLiteral("/"), QStringLiteral("pfx/dosdevices/z:"));
    system.MakeDir(QStringLiteral("bare/drive_c"));
    const char* sims = "pfx/drive_c/Program Files (x86)/Electronic Arts/The Sims 3";
    const std::vector<PathCase> cases = {
        {"pfx", R"(C:\Program Files (x86)\Electronic Arts\The Sims 3\)", sims},
        {"pfx", R"(C:\Program Files (x86)\Electronic Arts\The Sims 3)", sims},
        {"pfx", "c:/Program Files (x86)/Electronic Arts/The Sims 3/", sims},
        {"pfx", R"(C:\PROGRAM FILES (X86)\electronic arts\THE SIMS 3)", sims},
        {"pfx", R"(C:\Program Files (x86)\\.\Electronic Arts\The Sims 3\)", sims},
        {"pfx", R"(C:\program files (x86)\New Folder\Sub)", "pfx/drive_c/Program Files (x86)/New Folder/Sub"},
        {"pfx", R"(C:\..\..\Program Files (x86))", "pfx/drive_c/Program Files (x86)"},
        {"pfx", R"(C:\)", "pfx/drive_c"},
        {"pfx", R"(D:\sims3\)", "games/Sims3"},
        {"pfx", R"(E:\x)", nullptr},
        {"pfx", R"(F:\x)", nullptr},
        {"pfx", R"(\\server\share\x)", nullptr},
        {"pfx", R"(Program Files\x)", nullptr},
        {"pfx", "", nullptr},
        {"bare", R"(C:\Windows)", "bare/drive_c/Windows"},
        {"bare", R"(D:\x)", nullptr},
        {"", R"(C:\x)", nullptr},
    };
    for (const PathCase& c : cases) {
        const QString prefix = *c.Prefix ? system.Path(S(c.Prefix)) : QString();
        const QString expected = c.Expected ? system.RealPath(S(c.Expected)) : QString();
        EXPECT_EQ(MapWindowsPath(prefix, S(c.WindowsPath)), expected) << c.Prefix << " " << c.WindowsPath;
    }
    QString throughRoot = QStringLiteral("Z:") + system.RealPath(QStringLiteral("games/Sims3"));
    throughRoot.replace(u'/', u'\\');
    EXPECT_EQ(MapWindowsPath(system.Path(QStringLiteral("pfx")), throughRoot),
              system.RealPath(QStringLiteral("games/Sims3")));
}

struct InstallCase {
    const char* Name;
    const char* Arch;
    const char* Keys;
    const char* Expected;
};

TEST(GameInstallFolder, ComesFromTheRegistryOfThePrefix) {
    const char* sims = "pfx/drive_c/Program Files (x86)/Electronic Arts/The Sims 3/";
    const std::vector<InstallCase> cases = {
        {"64-bit, final backslash", "win64",
         R"([Software\\Wow6432Node\\Sims\\The Sims 3] 1
"Install Dir"="C:\\Program Files (x86)\\Electronic Arts\\The Sims 3\\")",
         sims},
        {"64-bit, no final backslash", "win64",
         R"([Software\\Wow6432Node\\Sims\\The Sims 3] 1
"Install Dir"="C:\\Program Files (x86)\\Electronic Arts\\The Sims 3")",
         sims},
        {"64-bit, only the plain key", "win64",
         R"([Software\\Sims\\The Sims 3] 1
"Install Dir"="D:\\Sims3")",
         "games/Sims3/"},
        {"64-bit, redirected value not a string", "win64",
         R"([Software\\Wow6432Node\\Sims\\The Sims 3] 1
"Install Dir"=dword:00000001
[Software\\Sims\\The Sims 3] 1
"Install Dir"="D:\\Sims3")",
         "games/Sims3/"},
        {"32-bit prefix has no redirected view", "win32",
         R"([Software\\Wow6432Node\\Sims\\The Sims 3] 1
"Install Dir"="C:\\Program Files (x86)\\Electronic Arts\\The Sims 3\\"
[Software\\Sims\\The Sims 3] 1
"Install Dir"="D:\\Sims3\\")",
         "games/Sims3/"},
        {"folder that does not exist", "win64",
         R"([Software\\Wow6432Node\\Sims\\The Sims 3] 1
"Install Dir"="C:\\Games\\The Sims 3")",
         nullptr},
        {"empty value", "win64",
         R"([Software\\Wow6432Node\\Sims\\The Sims 3] 1
"Install Dir"="")",
         nullptr},
        {"value not a string", "win64",
         R"([Software\\Wow6432Node\\Sims\\The Sims 3] 1
"Install Dir"=dword:00000001)",
         nullptr},
        {"missing value", "win64",
         R"([Software\\Wow6432Node\\Sims\\The Sims 3] 1
"Version"="1.67")",
         nullptr},
        {"game not registered", "win64", "", nullptr},
    };
    for (const InstallCase& c : cases) {
        FakeSystem system;
        system.MakeDir(QStringLiteral("pfx/drive_c/Program Files (x86)/Electronic Arts/The Sims 3"));
        system.MakeDir(QStringLiteral("games/Sims3"));
        system.Link(system.Path(QStringLiteral("games")), QStringLiteral("pfx/dosdevices/d:"));
        system.WriteFile(QStringLiteral("pfx/system.reg"),
                         QStringLiteral("WINE REGISTRY Version 2\n\n#arch=") + S(c.Arch) +
                             QStringLiteral("\n\n") + S(c.Keys) + u'\n');
        PlatformEnvironment env = system.Environment();
        env.WinePrefixVariable = system.Path(QStringLiteral("pfx"));
        const QString expected = c.Expected ? system.RealPath(S(c.Expected)) : QString();
        EXPECT_EQ(GameInstallFolder(env), expected) << c.Name;
    }
}

TEST(GameInstallFolder, IsEmptyWithoutAPrefix) {
    FakeSystem system;
    system.MakeDir(QStringLiteral("home/Documents"));
    EXPECT_EQ(GameInstallFolder(system.Environment()), QString());
}

struct DocumentsCase {
    const char* Name;
    std::vector<const char*> Folders;
    const char* UserName;
    const char* Expected;
};

TEST(GameDocumentsFolder, LooksInThePrefixThenInTheDocumentsFolder) {
    const std::vector<DocumentsCase> cases = {
        {"localized name in the prefix",
         {"home/.wine/drive_c/users/steamuser/Documents/Electronic Arts/Die Sims 3"},
         "alice",
         "home/.wine/drive_c/users/steamuser/Documents/Electronic Arts/Die Sims 3/"},
        {"English name first",
         {"home/.wine/drive_c/users/alice/Documents/Electronic Arts/Les Sims 3",
          "home/.wine/drive_c/users/alice/Documents/Electronic Arts/The Sims 3"},
         "alice",
         "home/.wine/drive_c/users/alice/Documents/Electronic Arts/The Sims 3/"},
        {"$USER before steamuser",
         {"home/.wine/drive_c/users/steamuser/Documents/Electronic Arts/The Sims 3",
          "home/.wine/drive_c/users/alice/Documents/Electronic Arts/The Sims 3"},
         "alice",
         "home/.wine/drive_c/users/alice/Documents/Electronic Arts/The Sims 3/"},
        {"steamuser before the others",
         {"home/.wine/drive_c/users/aaron/Documents/Electronic Arts/The Sims 3",
          "home/.wine/drive_c/users/steamuser/Documents/Electronic Arts/The Sims 3"},
         "alice",
         "home/.wine/drive_c/users/steamuser/Documents/Electronic Arts/The Sims 3/"},
        {"other users by name",
         {"home/.wine/drive_c/users/bob/Documents/Electronic Arts/The Sims 3",
          "home/.wine/drive_c/users/aaron/Documents/Electronic Arts/The Sims 3"},
         "alice",
         "home/.wine/drive_c/users/aaron/Documents/Electronic Arts/The Sims 3/"},
        {"Public left out",
         {"home/.wine/drive_c/users/Public/Documents/Electronic Arts/The Sims 3", "home/Documents"},
         "alice",
         "home/Documents/Electronic Arts/The Sims 3/"},
        {"My Documents of older prefixes",
         {"home/.wine/drive_c/users/alice/My Documents/Electronic Arts/The Sims 3"},
         "alice",
         "home/.wine/drive_c/users/alice/My Documents/Electronic Arts/The Sims 3/"},
        {"prefix before the documents folder",
         {"home/.wine/drive_c/users/alice/Documents/Electronic Arts/Los Sims 3",
          "home/Documents/Electronic Arts/The Sims 3"},
         "alice",
         "home/.wine/drive_c/users/alice/Documents/Electronic Arts/Los Sims 3/"},
        {"documents folder when the prefix has none",
         {"home/.wine/drive_c/users/alice/Documents", "home/Documents/Electronic Arts/The Sims 3"},
         "alice",
         "home/Documents/Electronic Arts/The Sims 3/"},
        {"names matched without regard to case",
         {"home/.wine/drive_c/users/alice/documents/electronic arts/the sims 3"},
         "alice",
         "home/.wine/drive_c/users/alice/documents/electronic arts/the sims 3/"},
        {"not made yet, in the prefix",
         {"home/.wine/drive_c/users/alice/Documents", "home/Documents"},
         "alice",
         "home/.wine/drive_c/users/alice/Documents/Electronic Arts/The Sims 3/"},
        {"not made yet, without a prefix",
         {"home/Documents"},
         "alice",
         "home/Documents/Electronic Arts/The Sims 3/"},
        {"no documents folder at all", {"home/.wine/drive_c/users/alice"}, "alice", nullptr},
        {"nothing at all", {}, "alice", nullptr},
    };
    for (const DocumentsCase& c : cases) {
        FakeSystem system;
        for (const char* folder : c.Folders)
            system.MakeDir(S(folder));
        const QString expected = c.Expected ? system.Path(S(c.Expected)) : QString();
        EXPECT_EQ(GameDocumentsFolder(system.Environment(S(c.UserName))), expected) << c.Name;
    }
}

TEST(GameDocumentsFolder, KnowsTheLocalizedNames) {
    for (const char* name : {"Die Sims 3", "Les Sims 3", "De Sims 3", "Los Sims 3", "Os Sims 3", "Sims 3"}) {
        FakeSystem system;
        const QString folder = QStringLiteral("home/Documents/Electronic Arts/") + S(name);
        system.MakeDir(folder);
        EXPECT_EQ(GameDocumentsFolder(system.Environment()), system.Path(folder) + u'/') << name;
    }
}

TEST(GameFolders, UseTheSystemEnvironment) {
    FakeSystem system;
    system.MakeDir(QStringLiteral("pfx/drive_c/Games/Sims"));
    system.MakeDir(QStringLiteral("pfx/drive_c/users/steamuser/Documents/Electronic Arts/The Sims 3"));
    system.WriteFile(QStringLiteral("pfx/system.reg"),
                     QStringLiteral("WINE REGISTRY Version 2\n\n#arch=win64\n\n"
                                    "[Software\\\\Wow6432Node\\\\Sims\\\\The Sims 3] 1\n"
                                    "\"Install Dir\"=\"C:\\\\Games\\\\Sims\"\n"));
    const QByteArray previous = qgetenv("WINEPREFIX");
    const bool wasSet = qEnvironmentVariableIsSet("WINEPREFIX");
    qputenv("WINEPREFIX", system.Path(QStringLiteral("pfx")).toUtf8());
    const QString prefix = GameWinePrefix();
    const QString install = GameInstallFolder();
    const QString documents = GameDocumentsFolder();
    if (wasSet)
        qputenv("WINEPREFIX", previous);
    else
        qunsetenv("WINEPREFIX");
    EXPECT_EQ(prefix, system.Path(QStringLiteral("pfx/")));
    EXPECT_EQ(install, system.RealPath(QStringLiteral("pfx/drive_c/Games/Sims/")));
    EXPECT_EQ(documents, system.Path(QStringLiteral(
                             "pfx/drive_c/users/steamuser/Documents/Electronic Arts/The Sims 3/")));
}

} // namespace
