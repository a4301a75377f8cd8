#pragma once

#include "dbpf/ItemDecoder.h"

// CAS part: the head of the resource, up to its four classification words, which can be
// written back in place.
class TDBPF2CASP final : public TDBPF2ItemDecoder {
public:
    static constexpr quint32 ResourceType = 0x034AEECB;
    static bool IsType(quint32 type) { return type == ResourceType; }

    explicit TDBPF2CASP(TStream* stream = nullptr) { Decode(stream); }
    void Decode(TStream* stream) override;
    void VisitFields(TFieldVisitor& visitor) const override;
    // Writes FPartType, FTypeFlags, FAgeGenderFlags and FCategoryFlags over the 16 bytes
    // they were read from and marks the attached entry modified.
    void WriteFlags();

    quint32 FVersion = 0;
    quint32 FResOffset = 0;
    QString FPartName;
    quint32 FPartValue = 0;
    quint32 FPartType = 0;
    quint32 FTypeFlags = 0;
    quint32 FAgeGenderFlags = 0;
    quint32 FCategoryFlags = 0;
    quint32 FPartNameEnd = 0;
};
