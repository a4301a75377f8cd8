// Loads the input as a settings list, writes it back and loads that again.
#include "base/Exceptions.h"
#include "settings/SettingsList.h"

#include "FuzzFile.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString fileName = WriteFuzzFile(data, size, QStringLiteral("list.txt"));
    TSiCfgList list;
    list.LoadFromFile(fileName);
    for (int i = 0; i < list.EntryCount(); ++i)
        TSiCfgList::EntryLine(list.EntryName(i), list.EntryValue(i));
    try {
        list.SaveToFile(fileName);
    } catch (const Exception&) {
        return 0;
    }
    TSiCfgList again;
    again.LoadFromFile(fileName);
    if (again.EntryCount() != list.EntryCount())
        __builtin_trap();
    return 0;
}
