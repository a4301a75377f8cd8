#pragma once

#include "base/Exceptions.h"
#include "base/MemoryStream.h"
#include "dbpf/EntryRelease.h"
#include "sims3pack/S3PackDecoder.h"

#include <QByteArray>

#include <memory>

// Opens the bytes as a Sims3Pack bundle and copies out every packaged file, as far as each
// can be read.
inline void OpenBundleAndCopyItems(TS3PackDecoder& bundle, const QByteArray& bytes) {
    try {
        bundle.Open(std::make_unique<TMemoryStream>(bytes));
    } catch (const Exception&) {
    }
    for (const auto& item : bundle.FItems) {
        try {
            const TEntryRelease release(*item);
            item->LoadData(std::make_unique<TMemoryStream>());
        } catch (const Exception&) {
        }
    }
}
