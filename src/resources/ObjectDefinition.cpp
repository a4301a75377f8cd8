#include "resources/ObjectDefinition.h"

#include "dbpf/FieldVisitor.h"
#include "resources/DecodingErrors.h"

namespace {
const char* const Tag = "OBJD";
const char* const SkipPlace = "OBJD ver=17h..20h";
} // namespace

void TDBPF2OBJD::Decode(TStream* stream) {
    if (!BeginDecode(stream))
        return;
    TStream& s = *stream;
    FVersion = ReadGuardedVersion(s, Tag);
    GuardStep(
        rsReadElementFailed(),
        [&] {
            FTGIOffset = s.ReadU32();
            FTGISize = s.ReadU32();
        },
        "FTGIOffset и FTGISize", Tag);
    GuardStep(
        rsSkipMaterialsFailed(), [&] { SkipMaterials(false); }, Tag);
    if (FVersion >= 0x16)
        GuardStep(
            rsReadElementFailed(), [&] { FInstanceName = ReadString7BE(s); }, "FInstanceName",
            "OBJD ver>=16h");
    GuardStep(
        rsDecodeCommonFailed(), [&] { DecodeCommon(); }, Tag);
    GuardStep(
        rsReadElementFailed(),
        [&] {
            s.Skip(4);
            FObjectValue1 = s.ReadU32();
            if (FVersion >= 0x1A)
                FObjectValue2 = s.ReadU32();
            FObjectValue3 = s.ReadU32();
            FObjectValue4 = s.ReadU32();
            s.Skip(8);
            const quint8 count = s.ReadU8();
            s.Skip(24 * qint64(count));
            FObjectFlag = s.ReadBool();
            s.Skip(8);
            FRoomFlags = s.ReadU32();
            FCategoryFlags = s.ReadU32();
            FCategoryFlags2 = s.ReadU64();
        },
        "<flags1>", Tag);
    GuardStep(
        rsReadElementFailed(), [&] { FCategoryFlags3 = FVersion >= 0x1C ? s.ReadU64() : 0; }, "<flags2>",
        "OBJD ver>=1Ch");
    GuardStep(
        rsReadElementFailed(),
        [&] {
            FRoomFlags2 = s.ReadU64();
            FBuildFlags = s.ReadU32();
        },
        "<flags3>", Tag);
    GuardStep(
        rsReadElementFailed(),
        [&] {
            s.Skip(4);
            if (FVersion >= 0x17)
                s.Skip(12);
            if (FVersion >= 0x20)
                s.Skip(4);
            if (FVersion >= 0x18)
                s.Skip(qint64(s.ReadU32()) * 4);
            if (FVersion >= 0x19)
                s.Skip(4);
            if (FVersion >= 0x1B)
                s.Skip(4);
            if (FVersion >= 0x1D)
                s.Skip(4);
            if (FVersion >= 0x1E)
                s.Skip(4);
            if (FVersion >= 0x1F)
                s.Skip(16);
        },
        "skip", SkipPlace);
    GuardStep(
        rsReadElementFailed(),
        [&] {
            FSlotPlacementFlags = s.ReadU32();
            FSurfaceType = ReadString7BE(s);
            FSourceMaterial = ReadString7BE(s);
        },
        "FSlotPlacementFlags, FSurfaceType, FSourceMaterial", Tag);
    GuardStep(
        rsReadElementFailed(),
        [&] {
            FMoodlet1 = s.ReadI32();
            FMoodlet2 = s.ReadI32();
            s.ReadU32();
            for (TTopicRating& rating : FTopicRatings) {
                rating.First = s.ReadU32();
                rating.Second = s.ReadU32();
            }
        },
        "<Moodlets>", SkipPlace);
    s.Skip(4);
}

void TDBPF2OBJD::VisitFields(TFieldVisitor& v) const {
    TDBPF2CRES::VisitFields(v);
    v.Field(u"FInstanceName", FInstanceName);
    v.Field(u"FObjectValue1", FObjectValue1);
    v.Field(u"FObjectValue2", FObjectValue2);
    v.Field(u"FObjectValue3", FObjectValue3);
    v.Field(u"FObjectValue4", FObjectValue4);
    v.Field(u"FObjectFlag", FObjectFlag);
    v.Field(u"FRoomFlags", FRoomFlags);
    v.Field(u"FCategoryFlags", FCategoryFlags);
    v.Field(u"FCategoryFlags2", FCategoryFlags2);
    v.Field(u"FCategoryFlags3", FCategoryFlags3);
    v.Field(u"FRoomFlags2", FRoomFlags2);
    v.Field(u"FBuildFlags", FBuildFlags);
    v.Field(u"FSlotPlacementFlags", FSlotPlacementFlags);
    v.Field(u"FSurfaceType", FSurfaceType);
    v.Field(u"FSourceMaterial", FSourceMaterial);
    v.Field(u"FMoodlet1", FMoodlet1);
    v.Field(u"FMoodlet2", FMoodlet2);
    for (size_t i = 0; i < FTopicRatings.size(); ++i) {
        v.Field(QStringLiteral("FTopicRatings[%1].First").arg(i), FTopicRatings[i].First);
        v.Field(QStringLiteral("FTopicRatings[%1].Second").arg(i), FTopicRatings[i].Second);
    }
}
