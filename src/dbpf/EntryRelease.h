#pragma once

#include "base/Exceptions.h"

// Releases an entry's loaded data (and a package entry's decoder) when the scope ends,
// however it ends. Entry is a package entry (TDBPF2Item) or a file packed in a bundle
// (TS3PackItem). Meant for entries that are only read: releasing a modified package
// entry writes it back, and a failure of that write is dropped here, so code that
// modifies an entry calls ReleaseData itself.
template <typename Entry>
class TEntryRelease {
public:
    explicit TEntryRelease(Entry& entry) : FEntry(entry) {}
    TEntryRelease(const TEntryRelease&) = delete;
    TEntryRelease& operator=(const TEntryRelease&) = delete;
    ~TEntryRelease() {
        try {
            FEntry.ReleaseData();
        } catch (const Exception&) {
            // Only a write-back can fail, and entries read here are never modified.
        }
    }

private:
    Entry& FEntry;
};
