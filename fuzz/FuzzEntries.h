#pragma once

#include "base/Exceptions.h"
#include "base/MemoryStream.h"
#include "dbpf/DBPF2Decoder.h"
#include "dbpf/EntryRelease.h"

#include <QByteArray>

#include <memory>

// The input opened as a package, or nullptr when it is none; so that the replay of real
// packages and samples reaches the decoders too.
inline std::unique_ptr<TDBPF2Decoder> OpenAsPackage(const QByteArray& bytes) {
    auto package = std::make_unique<TDBPF2Decoder>();
    try {
        package->OpenPackage(std::make_unique<TMemoryStream>(bytes));
    } catch (const Exception&) {
        return nullptr;
    }
    return package;
}

// Runs action(package, index) on each usable entry of the input when it is a package; a
// failure ends that entry only.
template <typename Action>
void ForEachPackageEntry(const QByteArray& bytes, Action&& action) {
    const std::unique_ptr<TDBPF2Decoder> package = OpenAsPackage(bytes);
    for (int i = 0; package && i < package->Count(); ++i) {
        if (!package->Item(i).IsUsable())
            continue;
        try {
            const TEntryRelease release(*package, i);
            action(*package, i);
        } catch (const Exception&) {
        }
    }
}
