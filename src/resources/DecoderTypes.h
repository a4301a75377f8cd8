#pragma once

#include "dbpf/ItemDecoder.h"

#include <QString>

#include <memory>
#include <span>

// A resource type that has a decoder.
struct TDecoderType {
    QString Tag;
    quint32 Type;
    bool (*IsType)(quint32 type);
    // An empty decoder of the type, to be decoded later.
    std::unique_ptr<TDBPF2ItemDecoder> (*Create)();
};

std::span<const TDecoderType> DecoderTypes();
// The entry for that resource type, or nullptr.
const TDecoderType* FindDecoderType(quint32 type);
