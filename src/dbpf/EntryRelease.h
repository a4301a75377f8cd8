#pragma once

#include "base/Exceptions.h"

#include <tuple>

// Releases an entry's loaded data (and a package entry's decoder) when the scope ends,
// however it ends: a file packed in a bundle (TS3PackItem) given alone, or a package
// entry given as its reader (TDBPF2Decoder) and index. Meant for entries that are only
// read: releasing a modified package entry writes it back, and a failure of that write is
// dropped here, so code that modifies an entry calls ReleaseData itself.
template <typename Owner, typename... Key>
class TEntryRelease {
public:
    explicit TEntryRelease(Owner& owner, Key... key) : FOwner(owner), FKey(key...) {}
    TEntryRelease(const TEntryRelease&) = delete;
    TEntryRelease& operator=(const TEntryRelease&) = delete;
    ~TEntryRelease() {
        try {
            std::apply([this](Key... key) { FOwner.ReleaseData(key...); }, FKey);
        } catch (const Exception&) {
            // Only a write-back can fail, and entries read here are never modified.
        }
    }

private:
    Owner& FOwner;
    std::tuple<Key...> FKey;
};
