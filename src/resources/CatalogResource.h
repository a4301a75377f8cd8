#pragma once

#include "dbpf/ItemDecoder.h"

// Base of the catalog resources: the header words and the common section they share.
class TDBPF2CRES : public TDBPF2ItemDecoder {
public:
    // Passes over a material list: an int32 count, then per entry a kind byte, 4 bytes
    // unless the kind is 1, a uint32 length L and L + 16 (long) or L + 4 bytes.
    void SkipMaterials(bool longEntries);
    // Reads the common section at the current position.
    void DecodeCommon();
    // The header words and the common section.
    void VisitFields(TFieldVisitor& visitor) const override;

    quint32 FVersion = 0;
    quint32 FTGIOffset = 0;
    quint32 FTGISize = 0;
    quint32 FCommonStart = 0;
    quint64 FNameKey = 0;
    quint64 FDescKey = 0;
    QString FName;
    QString FDescription;
    float FPrice = 0;
    quint32 FCommonValue1 = 0;
    quint32 FCommonValue2 = 0;
    quint8 FCommonByte = 0;
    quint64 FCommonKey = 0;
    quint32 FCommonValue3 = 0;
    quint32 FCommonValue4 = 0;
    bool FCommonFlag1 = false;
    bool FCommonFlag2 = false;
    quint32 FCommonValue5 = 0;
    bool FCommonFlag3 = false;
    bool FCommonFlag4 = false;
    quint32 FCommonValue6 = 0;

protected:
    // The start of Decode, then FVersion, FTGIOffset and FTGISize at positions 0, 4 and 8.
    // False when there is no stream.
    bool BeginCatalog(TStream* stream);
};
