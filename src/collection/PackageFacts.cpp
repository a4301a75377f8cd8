#include "collection/PackageFacts.h"

#include "base/Exceptions.h"
#include "base/Format.h"
#include "base/MemoryStream.h"
#include "dbpf/ContentHash.h"
#include "dbpf/DBPF2Decoder.h"
#include "dbpf/DBPF2Errors.h"
#include "dbpf/EntryRelease.h"
#include "dbpf/OtherGames.h"
#include "dbpf/PackageFile.h"
#include "resources/CasPart.h"
#include "resources/CatalogResource.h"
#include "resources/DecoderTypes.h"
#include "resources/LotDescription.h"
#include "resources/ObjectDefinition.h"
#include "resources/StringTableFinder.h"

#include <algorithm>

namespace {

QString ErrorText(const Exception& error) {
    return error.ClassName() + QStringLiteral(": ") + error.Message();
}

// The catalog facts of a decoded resource; false for a type the catalog does not show.
bool CatalogFacts(const TDBPF2ItemDecoder& decoder, TDBPF2STBLFinder& strings, TCatalogFacts& facts) {
    if (const auto* casp = dynamic_cast<const TDBPF2CASP*>(&decoder)) {
        facts.Name = casp->FPartName;
        facts.PartType = casp->FPartType;
        facts.Flags = Format(QStringLiteral("%.8X %.8X %.8X"),
                             {casp->FTypeFlags, casp->FAgeGenderFlags, casp->FCategoryFlags});
        return true;
    }
    if (const auto* resource = dynamic_cast<const TDBPF2CRES*>(&decoder)) {
        facts.Name = strings.FindString(resource->FNameKey);
        facts.Description = strings.FindString(resource->FDescKey);
        if (facts.Name.isEmpty()) {
            const auto* objd = dynamic_cast<const TDBPF2OBJD*>(resource);
            facts.Name = objd && !objd->FInstanceName.isEmpty() ? objd->FInstanceName : resource->FName;
        }
        facts.Price = double(resource->FPrice);
        return true;
    }
    if (const auto* lot = dynamic_cast<const TDBPF2LDES*>(&decoder)) {
        facts.Name = lot->FName;
        facts.Description = lot->FDescription;
        facts.LotType = lot->FLotType;
        return true;
    }
    return false;
}

// The data of the uncompressed entry, read from the package without loading it.
TResourceData StoredData(TStream& package, const TDBPF2Item& item) {
    if (qint64(item.Offset) + item.StoredSize > package.Size())
        throw EReadError(ReadErrorMessage());
    if (item.StoredSize == 0)
        return {0, FNVOffsetBasis};
    return {item.StoredSize, HashStream(package, item.Offset, qint64(item.Offset) + item.StoredSize - 1)};
}

// Finds the resource's data: decompresses the entry when it is compressed and decodes it
// when its type has a decoder; an uncompressed entry of another type is only hashed where
// it lies in the file. The data is known even when the decoder fails.
void CheckEntry(TDBPF2Decoder& package, int index, TDBPF2STBLFinder& strings, TResourceFacts& resource,
                TPackageFacts& facts) {
    const TDBPF2Item& item = package.Item(index);
    const TDecoderType* type = FindDecoderType(item.Type);
    if (!type && item.Compressed == 0) {
        resource.Data = StoredData(*package.Stream, item);
        return;
    }
    const TEntryRelease release(package, index);
    package.LoadData(index, std::make_unique<TMemoryStream>());
    const auto& loaded = static_cast<const TMemoryStream&>(*package.Data(index));
    resource.Data = TResourceData{loaded.Size(), HashBytes(loaded.Memory(), loaded.Size())};
    if (!type)
        return;
    TCatalogFacts catalog;
    catalog.Key = {item.Type, item.Group, item.Instance()};
    catalog.Tag = type->Tag;
    if (CatalogFacts(*package.DecodeWith(index, type->Create()), strings, catalog))
        facts.Items.push_back(std::move(catalog));
}

// Sorts the resources by key and keeps each key once, with its data when every entry of
// the key has the same.
void MergeKeys(std::vector<TResourceFacts>& resources) {
    std::sort(resources.begin(), resources.end(),
              [](const TResourceFacts& a, const TResourceFacts& b) { return a.Key < b.Key; });
    std::vector<TResourceFacts> merged;
    merged.reserve(resources.size());
    for (TResourceFacts& resource : resources) {
        if (merged.empty() || merged.back().Key != resource.Key)
            merged.push_back(std::move(resource));
        else if (merged.back().Data != resource.Data)
            merged.back().Data.reset();
    }
    resources = std::move(merged);
}

void ReadEntries(TDBPF2Decoder& package, int locale, TPackageFacts& facts) {
    TDBPF2STBLFinder strings(locale, &package);
    for (int i = 0; i < package.Count(); ++i) {
        const TDBPF2Item& item = package.Item(i);
        if (item.IsDeleted())
            continue;
        TResourceFacts& resource = facts.Resources.emplace_back();
        resource.Key = {item.Type, item.Group, item.Instance()};
        try {
            CheckEntry(package, i, strings, resource, facts);
        } catch (const std::exception&) {
            HandleCurrentException([&](const Exception& error) {
                if (facts.Error.isEmpty())
                    facts.Error = ErrorText(error) + QStringLiteral(" (") + item.TGIName() + u')';
            });
        }
    }
    MergeKeys(facts.Resources);
}

} // namespace

QString TResourceKey::TGIName() const {
    return Format(QStringLiteral("%.8X-%.8X-%.8X%.8X"),
                  {Type, Group, quint32(Instance >> 32), quint32(Instance)});
}

TPackageFacts ReadPackageFacts(const QString& fileName, int locale) {
    TPackageFacts facts;
    TDBPF2Decoder package;
    try {
        package.OpenPackage(OpenPackageFile(fileName, true));
        if (IsOtherGamePackage(package))
            throw EDBPF2HeaderError(QStringLiteral("a package of another game (version %1.%2)")
                                        .arg(package.PackageHeader[TDBPF2Header::MajorVersion])
                                        .arg(package.PackageHeader[TDBPF2Header::MinorVersion]));
        facts.Hash = Format(QStringLiteral("%.16x"), {HashStream(*package.Stream, TDBPF2Header::Size, 0)});
        facts.Opened = true;
        ReadEntries(package, locale, facts);
    } catch (const std::exception&) {
        HandleCurrentException([&](const Exception& error) { facts.Error = ErrorText(error); });
        facts.Opened = false;
        facts.Hash.clear();
        facts.Resources.clear();
        facts.Items.clear();
    }
    return facts;
}
