#pragma once

#include "resources/CatalogResource.h"

// The build catalog resources: walls and floors, terrain paints, railings, stairs,
// fireplaces and fences. Each is the catalog header and common section and a few fields.

class TDBPF2CWAL final : public TDBPF2CRES {
public:
    static constexpr quint32 ResourceType = 0x515CA4CD;
    static bool IsType(quint32 type) { return type == ResourceType; }

    explicit TDBPF2CWAL(TStream* stream = nullptr) { Decode(stream); }
    void Decode(TStream* stream) override;
    void VisitFields(TFieldVisitor& visitor) const override;

    quint32 FPatternType = 0;
    quint32 FSortFlags = 0;
    QString FPatternText;
    quint32 FTerrainType = 0;
    quint32 FSurfaceColour = 0;
};

class TDBPF2CRMT final : public TDBPF2CRES {
public:
    static constexpr quint32 ResourceType = 0xF1EDBD86;
    static bool IsType(quint32 type) { return type == ResourceType; }

    explicit TDBPF2CRMT(TStream* stream = nullptr) { Decode(stream); }
    void Decode(TStream* stream) override;
};

class TDBPF2CRAL final : public TDBPF2CRES {
public:
    static constexpr quint32 ResourceType = 0x04C58103;
    static bool IsType(quint32 type) { return type == ResourceType; }

    explicit TDBPF2CRAL(TStream* stream = nullptr) { Decode(stream); }
    void Decode(TStream* stream) override;
};

class TDBPF2CSTR final : public TDBPF2CRES {
public:
    static constexpr quint32 ResourceType = 0x049CA4CD;
    static bool IsType(quint32 type) { return type == ResourceType; }

    explicit TDBPF2CSTR(TStream* stream = nullptr) { Decode(stream); }
    void Decode(TStream* stream) override;
};

class TDBPF2CFIR final : public TDBPF2CRES {
public:
    static constexpr quint32 ResourceType = 0x04F3CC01;
    static bool IsType(quint32 type) { return type == ResourceType; }

    explicit TDBPF2CFIR(TStream* stream = nullptr) { Decode(stream); }
    void Decode(TStream* stream) override;
    void VisitFields(TFieldVisitor& visitor) const override;

    quint32 FFirePlaceType = 0;
};

class TDBPF2CFEN final : public TDBPF2CRES {
public:
    static constexpr quint32 ResourceType = 0x0418FE2A;
    static bool IsType(quint32 type) { return type == ResourceType; }

    explicit TDBPF2CFEN(TStream* stream = nullptr) { Decode(stream); }
    void Decode(TStream* stream) override;
    void VisitFields(TFieldVisitor& visitor) const override;

    bool FCanWalkOver = false;
};
