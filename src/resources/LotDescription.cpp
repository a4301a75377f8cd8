#include "resources/LotDescription.h"

#include "dbpf/FieldVisitor.h"

void TDBPF2LDES::Decode(TStream* stream) {
    if (!BeginDecode(stream))
        return;
    TStream& s = *stream;
    FVersion = s.ReadU16();
    s.Skip(24);
    FFirstText = ReadString32LE(s);
    if (FVersion >= 0x20)
        s.Skip(8);
    s.Skip(16);
    FWidth = s.ReadU32();
    FHeight = s.ReadU32();
    s.Skip(24);
    FName = ReadString32LE(s);
    FDescription = ReadString32LE(s);
    FAddress = ReadString32LE(s);
    FLotType = s.ReadU32();
    FExtraValue = FVersion >= 0x2B ? s.ReadU32() : 0;
}

void TDBPF2LDES::VisitFields(TFieldVisitor& v) const {
    v.Field(u"FVersion", FVersion);
    v.Field(u"FFirstText", FFirstText);
    v.Field(u"FWidth", FWidth);
    v.Field(u"FHeight", FHeight);
    v.Field(u"FAddress", FAddress);
    v.Field(u"FDescription", FDescription);
    v.Field(u"FName", FName);
    v.Field(u"FLotType", FLotType);
    v.Field(u"FExtraValue", FExtraValue);
}
