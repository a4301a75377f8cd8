#pragma once

#include "collection/PackageFacts.h"

#include <optional>
#include <span>

// A key that many packages hold without overriding each other: every key of the type, or
// only those of the group and the instance given.
struct TRepeatingKey {
    quint32 Type;
    std::optional<quint32> Group;
    std::optional<quint64> Instance;
    const char* Tag;
    // Why a shared key of this row is no conflict.
    const char* Why;
};

std::span<const TRepeatingKey> RepeatingKeys();
bool IsRepeatingKey(const TResourceKey& key);
