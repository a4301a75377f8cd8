#include "resources/StringTableFinder.h"

#include "base/MemoryStream.h"
#include "dbpf/DBPF2Decoder.h"
#include "dbpf/EntryRelease.h"

#include <algorithm>

namespace {

// The keys for which the table gives a text, sorted.
std::vector<quint64> KeysWithText(const TDBPF2STBL& table) {
    std::vector<quint64> keys;
    for (const TDBPF2STBLItem& item : table.FItems) {
        if (!table.Lookup(item.FKey).isEmpty())
            keys.push_back(item.FKey);
    }
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys;
}

} // namespace

TDBPF2STBLFinder::TDBPF2STBLFinder(int locale, TDBPF2Decoder* package)
    : FTable(std::make_unique<TDBPF2STBL>()), FFallbackTable(std::make_unique<TDBPF2STBL>()), FLocale(locale),
      FPackage(package) {}

void TDBPF2STBLFinder::Reset() {
    FTableInstance = 0;
    FFallbackInstance = 0;
    FTables.clear();
    FListedCount = -1;
}

void TDBPF2STBLFinder::SetLocale(int locale) {
    FLocale = locale;
    Reset();
}

QString TDBPF2STBLFinder::FindString(quint64 key) {
    if (FTableInstance != 0) {
        QString text = FTable->Lookup(key);
        if (!text.isEmpty())
            return text;
    }
    QString text = SearchPackage(key, FLocale, FTable, FTableInstance);
    if (!text.isEmpty() || FLocale == 0)
        return text;
    if (FFallbackInstance != 0) {
        text = FFallbackTable->Lookup(key);
        if (!text.isEmpty())
            return text;
    }
    return SearchPackage(key, 0, FFallbackTable, FFallbackInstance);
}

QString TDBPF2STBLFinder::SearchPackage(quint64 key, int language, std::unique_ptr<TDBPF2STBL>& table,
                                        quint64& instance) {
    if (!FPackage)
        return {};
    for (TTableKeys& known : Tables()) {
        const TDBPF2Item& entry = FPackage->Item(known.Index);
        if (!entry.IsUsable() || !TDBPF2STBL::IsType(entry.Type))
            continue;
        if (entry.Instance() == instance || int(entry.InstanceHi >> 24) != language)
            continue;
        if (known.Searched && known.Instance == entry.Instance() &&
            !std::binary_search(known.Keys.begin(), known.Keys.end(), key))
            continue;
        std::unique_ptr<TDBPF2STBL> candidate = DecodeTable(*FPackage, known.Index);
        if (!known.Searched || known.Instance != entry.Instance()) {
            known.Keys = KeysWithText(*candidate);
            known.Instance = entry.Instance();
            known.Searched = true;
        }
        QString text = candidate->Lookup(key);
        if (!text.isEmpty()) {
            table = std::move(candidate);
            instance = entry.Instance();
            return text;
        }
    }
    return {};
}

std::vector<TDBPF2STBLFinder::TTableKeys>& TDBPF2STBLFinder::Tables() {
    if (FListedCount != FPackage->Count()) {
        FTables.clear();
        for (int i = 0; i < FPackage->Count(); ++i) {
            if (TDBPF2STBL::IsType(FPackage->Item(i).Type))
                FTables.push_back({i, false, 0, {}});
        }
        FListedCount = FPackage->Count();
    }
    return FTables;
}

std::unique_ptr<TDBPF2STBL> TDBPF2STBLFinder::DecodeTable(TDBPF2Decoder& package, int index) {
    const TEntryRelease release(package, index);
    package.LoadData(index, std::make_unique<TMemoryStream>());
    auto table = std::make_unique<TDBPF2STBL>(package.Data(index));
    // The decoded table holds its own texts; the raw data is not kept.
    table->DetachStream();
    return table;
}
