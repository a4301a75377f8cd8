#include "InstallFixtures.h"

#include "CatalogBuilders.h"
#include "PackageBuilder.h"
#include "ReportFixtures.h"
#include "ResourceBuilders.h"

#include "base/MemoryStream.h"
#include "dbpf/DBPF2Decoder.h"
#include "resources/CasPart.h"

#include <memory>

using namespace ResourceType;

QByteArray ChairPackage(quint32 seed) {
    ObjdFixture chair;
    chair.CategoryFlags = 0x800;
    return BuildPackage({{OBJD, 0, seed, BuildObjectDefinition(chair)}});
}

QByteArray CasPartPackage(quint32 partType, quint32 seed) {
    CaspFixture casp;
    casp.PartName = QStringLiteral("part %1").arg(seed);
    casp.PartType = partType;
    return BuildPackage({{TDBPF2CASP::ResourceType, 0, seed, BuildCasPart(casp)}});
}

QByteArray LotPackage() {
    return BuildPackage({{LDES, 0, 7, BuildLotDescription({})}, {OBJD, 0, 8, BuildObjectDefinition({})}});
}

QByteArray WorldPackage() {
    return BuildPackage({
        {0x0A1B2C3D, 0, 1, QByteArray(300, 't'), true},
        {STBL, 0, 0x0011223344556677ull, BuildStringTable({{1, QStringLiteral("Riverview")}})},
        {OBJD, 0, 2, BuildObjectDefinition({})},
        {STBL, 0, 0x1711223344556677ull, BuildStringTable({{1, QStringLiteral("Rivière")}}), true},
        {LDES, 0, 3, BuildLotDescription({})},
    });
}

std::vector<quint32> EntryTypes(const QByteArray& package) {
    TDBPF2Decoder reader;
    reader.OpenPackage(std::make_unique<TMemoryStream>(package));
    std::vector<quint32> types;
    for (int i = 0; i < reader.Count(); ++i)
        types.push_back(reader.Item(i).Type);
    return types;
}

QByteArray EntryData(const QByteArray& package, int index) {
    TDBPF2Decoder reader;
    reader.OpenPackage(std::make_unique<TMemoryStream>(package));
    reader.LoadData(index, std::make_unique<TMemoryStream>());
    return static_cast<TMemoryStream&>(*reader.Data(index)).ToByteArray();
}
