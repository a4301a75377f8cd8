#pragma once

#include "resources/CatalogResource.h"

#include <array>

struct TTopicRating {
    quint32 First = 0;
    quint32 Second = 0;
};

// Object definition: the catalog record of an object, read through every version step
// from 0x15 to 0x20 (later versions read like 0x20).
class TDBPF2OBJD final : public TDBPF2CRES {
public:
    static constexpr quint32 ResourceType = 0x319E4F1D;
    static bool IsType(quint32 type) { return type == ResourceType; }

    explicit TDBPF2OBJD(TStream* stream = nullptr) { Decode(stream); }
    void Decode(TStream* stream) override;
    void VisitFields(TFieldVisitor& visitor) const override;

    QString FInstanceName;
    quint32 FObjectValue1 = 0;
    quint32 FObjectValue2 = 0;
    quint32 FObjectValue3 = 0;
    quint32 FObjectValue4 = 0;
    bool FObjectFlag = false;
    quint32 FRoomFlags = 0;
    quint32 FCategoryFlags = 0;
    quint64 FCategoryFlags2 = 0;
    quint64 FCategoryFlags3 = 0;
    quint64 FRoomFlags2 = 0;
    quint32 FBuildFlags = 0;
    quint32 FSlotPlacementFlags = 0;
    QString FSurfaceType;
    QString FSourceMaterial;
    qint32 FMoodlet1 = 0;
    qint32 FMoodlet2 = 0;
    std::array<TTopicRating, 5> FTopicRatings{};
};
