// Loads the input as install rules and chooses a folder with them for a few packages: a
// CAS part, an object, a wall pattern and a package of another type.
#include "base/Exceptions.h"
#include "base/MemoryStream.h"
#include "dbpf/DBPF2Decoder.h"
#include "resources/BuildCatalog.h"
#include "resources/CasPart.h"
#include "resources/ObjectDefinition.h"
#include "settings/InstallRules.h"

#include "CatalogBuilders.h"
#include "FuzzFile.h"
#include "PackageBuilder.h"
#include "ResourceBuilders.h"

#include <cstdint>
#include <vector>

namespace {

QByteArray CasPartPackage() {
    CaspFixture casp;
    casp.PartName = QStringLiteral("part");
    casp.PartType = 2;
    casp.AgeGenderFlags = 0x1008;
    casp.CategoryFlags = 4;
    return BuildPackage({{TDBPF2CASP::ResourceType, 0, 1, BuildCasPart(casp)}});
}

QByteArray ObjectPackage() {
    ObjdFixture objd;
    objd.CategoryFlags = 0x10;
    objd.BuildFlags = 2;
    objd.RoomFlags = 8;
    return BuildPackage({{TDBPF2OBJD::ResourceType, 0, 2, BuildObjectDefinition(objd)}});
}

QByteArray PatternPackage() {
    ByteWriter w;
    w.U32(2).U32(0).U32(0);
    WriteMaterials(w, {}, true);
    WriteCommon(w, CommonFixture());
    w.U32(1).U32(0).U32(4).String7BE(QString()).U32(0).U32(0);
    return BuildPackage({{TDBPF2CWAL::ResourceType, 0, 3, w.Data()}});
}

const std::vector<QByteArray>& Packages() {
    static const std::vector<QByteArray> packages = {CasPartPackage(), ObjectPackage(), PatternPackage(),
                                                     BuildPackage({{0x220557DA, 0, 4, QByteArray("data")}})};
    return packages;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TInstallRules rules;
    rules.LoadInstallRules(WriteFuzzFile(data, size, QStringLiteral("instrules.txt")));
    for (const QByteArray& bytes : Packages()) {
        TDBPF2Decoder package;
        try {
            package.OpenPackage(std::make_unique<TMemoryStream>(bytes));
            rules.FindRuleFolder(package);
        } catch (const Exception&) {
        }
    }
    return 0;
}
