#include "resources/BuildCatalog.h"

#include "dbpf/FieldVisitor.h"

void TDBPF2CWAL::Decode(TStream* stream) {
    if (!BeginCatalog(stream))
        return;
    SkipMaterials(true);
    DecodeCommon();
    FPatternType = stream->ReadU32();
    stream->Skip(4);
    FSortFlags = stream->ReadU32();
    FPatternText = ReadString7BE(*stream);
    FTerrainType = stream->ReadU32();
    FSurfaceColour = stream->ReadU32();
}

void TDBPF2CRMT::Decode(TStream* stream) {
    if (!BeginCatalog(stream))
        return;
    DecodeCommon();
}

void TDBPF2CRAL::Decode(TStream* stream) {
    if (!BeginCatalog(stream))
        return;
    if (FVersion >= 3)
        SkipMaterials(false);
    DecodeCommon();
}

void TDBPF2CSTR::Decode(TStream* stream) {
    if (!BeginCatalog(stream))
        return;
    if (FVersion >= 3)
        SkipMaterials(false);
    DecodeCommon();
}

void TDBPF2CFIR::Decode(TStream* stream) {
    if (!BeginCatalog(stream))
        return;
    DecodeCommon();
    FFirePlaceType = stream->ReadU32();
}

void TDBPF2CFEN::Decode(TStream* stream) {
    if (!BeginCatalog(stream))
        return;
    if (FVersion >= 7)
        SkipMaterials(false);
    DecodeCommon();
    stream->Skip(16);
    FCanWalkOver = stream->ReadBool();
}

void TDBPF2CWAL::VisitFields(TFieldVisitor& v) const {
    TDBPF2CRES::VisitFields(v);
    v.Field(u"FPatternType", FPatternType);
    v.Field(u"FSortFlags", FSortFlags);
    v.Field(u"FPatternText", FPatternText);
    v.Field(u"FTerrainType", FTerrainType);
    v.Field(u"FSurfaceColour", FSurfaceColour);
}

void TDBPF2CFIR::VisitFields(TFieldVisitor& v) const {
    TDBPF2CRES::VisitFields(v);
    v.Field(u"FFirePlaceType", FFirePlaceType);
}

void TDBPF2CFEN::VisitFields(TFieldVisitor& v) const {
    TDBPF2CRES::VisitFields(v);
    v.Field(u"FCanWalkOver", FCanWalkOver);
}
