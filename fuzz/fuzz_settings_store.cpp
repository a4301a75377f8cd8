// Reads settings from the input as an INI file, stores one, and checks that it reads back
// and that the settings around it did not change.
#include "base/Exceptions.h"
#include "settings/SettingsStore.h"

#include "FuzzFile.h"

#include <array>
#include <cstdint>
#include <utility>

namespace {

const std::array<std::pair<QString, QString>, 4> Settings = {{
    {QStringLiteral("Common"), QStringLiteral("HomePage")},
    {QStringLiteral("Common"), QStringLiteral("SortOrder")},
    {QStringLiteral("Templates"), QStringLiteral("package")},
    {QStringLiteral("Fuzz"), QStringLiteral("Width")},
}};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TSettingsStore store(WriteFuzzFile(data, size, QStringLiteral("config.ini")));
    std::array<QString, Settings.size()> before;
    for (size_t i = 0; i < Settings.size(); ++i) {
        const auto& [section, key] = Settings[i];
        before[i] = store.ReadString(section, key, QStringLiteral("-"));
        store.ReadInteger(section, key, -1);
        store.ReadBool(section, key, false);
    }
    try {
        store.WriteInteger(QStringLiteral("Common"), QStringLiteral("Width"), 640);
    } catch (const Exception&) {
        return 0;
    }
    if (store.ReadInteger(QStringLiteral("Common"), QStringLiteral("Width"), -1) != 640)
        __builtin_trap();
    for (size_t i = 0; i < Settings.size(); ++i)
        if (store.ReadString(Settings[i].first, Settings[i].second, QStringLiteral("-")) != before[i])
            __builtin_trap();
    return 0;
}
