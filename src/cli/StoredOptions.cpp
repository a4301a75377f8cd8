#include "cli/StoredOptions.h"

#include "base/Exceptions.h"
#include "settings/SettingsStore.h"
#include "settings/WorkFolder.h"

TOptions StoredOptions() {
    try {
        TSettingsStore store(WorkFolder() + QStringLiteral("data/config.ini"));
        TOptionsModel options(store);
        options.Load();
        return options.Values();
    } catch (const Exception&) {
        return {};
    }
}
