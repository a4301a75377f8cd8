#include "resources/CasPart.h"

#include "dbpf/DBPF2Decoder.h"
#include "dbpf/FieldVisitor.h"
#include "resources/DecodingErrors.h"

namespace {
const char* const Tag = "CASP";
}

void TDBPF2CASP::Decode(TStream* stream) {
    if (!BeginDecode(stream))
        return;
    TStream& s = *stream;
    FVersion = ReadGuardedVersion(s, Tag);
    GuardStep(
        rsReadElementFailed(), [&] { FResOffset = s.ReadU32(); }, "FResOffset", Tag);
    GuardStep(rsSkipCaspManifestFailed(), [&] {
        for (quint32 entries = s.ReadU32(); entries > 0; --entries)
            s.Skip(qint64(s.ReadU32()) * 2 + 4);
    });
    GuardStep(
        rsReadElementFailed(),
        [&] {
            FPartName = ReadString7BE(s);
            FPartNameEnd = quint32(s.Position());
        },
        "FPartName", Tag);
    GuardStep(
        rsReadElementFailed(),
        [&] {
            FPartValue = s.ReadU32();
            s.Skip(1);
            FPartType = s.ReadU32();
            FTypeFlags = s.ReadU32();
            FAgeGenderFlags = s.ReadU32();
            FCategoryFlags = s.ReadU32();
        },
        "<flags>", Tag);
}

void TDBPF2CASP::WriteFlags() {
    if (!FStream)
        return;
    TStream& s = *FStream;
    // The words are overwritten where they were read; the resource never grows.
    const qint64 position = qint64(FPartNameEnd) + 5;
    if (position + 16 > s.Size())
        throw EWriteError(WriteErrorMessage());
    s.SetPosition(position);
    s.WriteU32(FPartType);
    s.WriteU32(FTypeFlags);
    s.WriteU32(FAgeGenderFlags);
    s.WriteU32(FCategoryFlags);
    if (FItem)
        FItem->Modified = true;
}

void TDBPF2CASP::VisitFields(TFieldVisitor& v) const {
    v.Field(u"FVersion", FVersion);
    v.Field(u"FResOffset", FResOffset);
    v.Field(u"FPartName", FPartName);
    v.Field(u"FPartValue", FPartValue);
    v.Field(u"FPartType", FPartType);
    v.Field(u"FTypeFlags", FTypeFlags);
    v.Field(u"FAgeGenderFlags", FAgeGenderFlags);
    v.Field(u"FCategoryFlags", FCategoryFlags);
    v.Field(u"FPartNameEnd", FPartNameEnd);
}
