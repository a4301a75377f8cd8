#pragma once

#include "dbpf/ItemDecoder.h"

// Lot description: a lot's name, description, address, type and size.
class TDBPF2LDES final : public TDBPF2ItemDecoder {
public:
    static constexpr quint32 ResourceType = 0xD063545B;
    static bool IsType(quint32 type) { return type == ResourceType; }

    explicit TDBPF2LDES(TStream* stream = nullptr) { Decode(stream); }
    void Decode(TStream* stream) override;
    void VisitFields(TFieldVisitor& visitor) const override;

    quint16 FVersion = 0;
    QString FFirstText;
    quint32 FWidth = 0;
    quint32 FHeight = 0;
    QString FAddress;
    QString FDescription;
    QString FName;
    quint32 FLotType = 0;
    quint32 FExtraValue = 0;
};
