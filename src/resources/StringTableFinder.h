#pragma once

#include "resources/StringTable.h"

#include <memory>
#include <vector>

class TDBPF2Decoder;

// Finds the text of a key in the string tables of the package open in a reader: first in
// the tables of the locale, then in those of locale 0. The table of the last successful
// lookup of each pass is remembered and consulted first. Until the next Reset, every
// table searched is known by the keys it answers, so that it is never decoded again for
// a key it lacks.
class TDBPF2STBLFinder {
public:
    TDBPF2STBLFinder(int locale, TDBPF2Decoder* package);
    TDBPF2STBLFinder(const TDBPF2STBLFinder&) = delete;
    TDBPF2STBLFinder& operator=(const TDBPF2STBLFinder&) = delete;

    // Forgets the remembered tables and what the searches learnt; the package in the
    // reader may have changed.
    void Reset();
    void SetLocale(int locale);
    // The text for key, or an empty string. A table that cannot be decoded raises the
    // stream's error.
    QString FindString(quint64 key);

    std::unique_ptr<TDBPF2STBL> FTable;
    std::unique_ptr<TDBPF2STBL> FFallbackTable;
    quint64 FTableInstance = 0;
    quint64 FFallbackInstance = 0;
    int FLocale = 0;
    TDBPF2Decoder* FPackage;

private:
    // A string table entry of the package, by its position, and once it has been
    // searched, the keys it answers (sorted) as of the instance it had then.
    struct TTableKeys {
        int Index = 0;
        bool Searched = false;
        quint64 Instance = 0;
        std::vector<quint64> Keys;
    };

    // Searches the usable tables of that language other than the remembered one; a table
    // holding the key replaces table and instance.
    QString SearchPackage(quint64 key, int language, std::unique_ptr<TDBPF2STBL>& table, quint64& instance);
    // The string table entries of the package, listed again when its entry count changed.
    std::vector<TTableKeys>& Tables();
    static std::unique_ptr<TDBPF2STBL> DecodeTable(TDBPF2Decoder& package, int index);

    std::vector<TTableKeys> FTables;
    int FListedCount = -1;
};
