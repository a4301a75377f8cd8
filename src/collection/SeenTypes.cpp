#include "collection/SeenTypes.h"

#include "resources/BuildCatalog.h"
#include "resources/CasPart.h"
#include "resources/ObjectDefinition.h"

#include <algorithm>

namespace {

constexpr quint32 XmlTuningType = 0x0333406C;
constexpr quint32 ScriptType = 0x073FAA07;

constexpr quint32 SeenTypes[] = {
    TDBPF2CASP::ResourceType,
    TDBPF2OBJD::ResourceType,
    TDBPF2CWAL::ResourceType,
    TDBPF2CRMT::ResourceType,
    TDBPF2CRAL::ResourceType,
    TDBPF2CSTR::ResourceType,
    TDBPF2CFIR::ResourceType,
    TDBPF2CFEN::ResourceType,
    XmlTuningType,
    ScriptType,
};

} // namespace

bool IsSeenType(quint32 type) {
    return std::find(std::begin(SeenTypes), std::end(SeenTypes), type) != std::end(SeenTypes);
}
