#include "resources/CatalogResource.h"

#include "dbpf/FieldVisitor.h"

bool TDBPF2CRES::BeginCatalog(TStream* stream) {
    if (!BeginDecode(stream))
        return false;
    FVersion = FStream->ReadU32();
    FTGIOffset = FStream->ReadU32();
    FTGISize = FStream->ReadU32();
    return true;
}

void TDBPF2CRES::SkipMaterials(bool longEntries) {
    TStream& s = *FStream;
    for (qint32 count = s.ReadI32(); count > 0; --count) {
        if (s.ReadU8() != 1)
            s.Skip(4);
        const quint32 length = s.ReadU32();
        s.Skip(qint64(length) + (longEntries ? 16 : 4));
    }
}

void TDBPF2CRES::DecodeCommon() {
    TStream& s = *FStream;
    FCommonStart = quint32(s.Position());
    const quint32 version = s.ReadU32();
    FNameKey = s.ReadU64();
    FDescKey = s.ReadU64();
    FName = ReadString7BE(s);
    FDescription = ReadString7BE(s);
    FPrice = s.ReadF32();
    FCommonValue1 = s.ReadU32();
    FCommonValue2 = s.ReadU32();
    FCommonByte = s.ReadU8();
    FCommonKey = s.ReadU64();
    s.ReadU8();
    FCommonValue3 = s.ReadU32();
    FCommonValue4 = s.ReadU32();
    FCommonFlag1 = s.ReadBool();
    FCommonFlag2 = s.ReadBool();
    FCommonValue5 = s.ReadU32();
    if (version >= 13)
        FCommonFlag3 = s.ReadBool();
    if (version >= 14)
        FCommonFlag4 = s.ReadBool();
    if (version >= 15)
        FCommonValue6 = s.ReadU32();
}

void TDBPF2CRES::VisitFields(TFieldVisitor& v) const {
    v.Field(u"FVersion", FVersion);
    v.Field(u"FTGIOffset", FTGIOffset);
    v.Field(u"FTGISize", FTGISize);
    v.Field(u"FCommonStart", FCommonStart);
    v.Field(u"FNameKey", FNameKey);
    v.Field(u"FDescKey", FDescKey);
    v.Field(u"FName", FName);
    v.Field(u"FDescription", FDescription);
    v.Field(u"FPrice", FPrice);
    v.Field(u"FCommonValue1", FCommonValue1);
    v.Field(u"FCommonValue2", FCommonValue2);
    v.Field(u"FCommonByte", FCommonByte);
    v.Field(u"FCommonKey", FCommonKey);
    v.Field(u"FCommonValue3", FCommonValue3);
    v.Field(u"FCommonValue4", FCommonValue4);
    v.Field(u"FCommonFlag1", FCommonFlag1);
    v.Field(u"FCommonFlag2", FCommonFlag2);
    v.Field(u"FCommonValue5", FCommonValue5);
    v.Field(u"FCommonFlag3", FCommonFlag3);
    v.Field(u"FCommonFlag4", FCommonFlag4);
    v.Field(u"FCommonValue6", FCommonValue6);
}
