#include "report/CatalogSections.h"

#include "base/Format.h"
#include "dbpf/DBPF2Decoder.h"
#include "dbpf/EntryRelease.h"
#include "report/PackageSections.h"
#include "report/PageText.h"
#include "report/Placeholders.h"
#include "report/ReportContext.h"
#include "report/Thumbnails.h"
#include "resources/BuildCatalog.h"
#include "resources/DecoderTypes.h"
#include "resources/StringTableFinder.h"
#include "status/OperationLog.h"

namespace {

const QString OBJD = QStringLiteral("OBJD");

QString Hex8(quint32 value) {
    return Format(QStringLiteral("0x%.8X"), {value});
}

quint32 High(quint64 value) {
    return quint32(value >> 32);
}

quint32 Low(quint64 value) {
    return quint32(value);
}

bool IsObjectType(quint32 type) {
    return TDBPF2OBJD::IsType(type) || TDBPF2CFEN::IsType(type) || TDBPF2CFIR::IsType(type) ||
           TDBPF2CSTR::IsType(type) || TDBPF2CRAL::IsType(type);
}

bool IsPatternType(quint32 type) {
    return TDBPF2CWAL::IsType(type) || TDBPF2CRMT::IsType(type);
}

// The name the resource gives itself: an object's instance name, else the catalog name.
QString InternalName(const TDBPF2CRES& resource) {
    const auto* objd = dynamic_cast<const TDBPF2OBJD*>(&resource);
    return objd && !objd->FInstanceName.isEmpty() ? objd->FInstanceName : resource.FName;
}

// Decodes a catalog entry with the decoder of its type and starts its row from the
// type's template, with the name, description and price filled; "$R.InternalName" is the
// resource's own name when no string table names it, else empty.
TDBPF2CRES& DecodeCatalogRow(TReportContext& context, int index, QString& row) {
    const TDecoderType& type = *FindDecoderType(context.Package.Item(index).Type);
    auto& resource = static_cast<TDBPF2CRES&>(*context.Package.DecodeWith(index, type.Create()));
    row = context.Template(type.Tag + QStringLiteral(".Template"), QStringLiteral("Records"));
    const QString name = context.Strings.FindString(resource.FNameKey);
    TPlaceholderValues()
        .Set(TPlaceholder::RName, PageText(name))
        .Set(TPlaceholder::RInternalName, name.isEmpty() ? PageText(InternalName(resource)) : QString())
        .Set(TPlaceholder::RDescr, PageText(context.Strings.FindString(resource.FDescKey)))
        .Set(TPlaceholder::RPrice, Format(QStringLiteral("%.0f"), {double(resource.FPrice)}))
        .Fill(row);
    return resource;
}

TRowValues FillObjectDefinition(TReportContext& context, QString& row, const TDBPF2Item& item,
                                const TDBPF2OBJD& objd) {
    const std::array<quint32, 2> topics = PackTopicRatings(objd.FTopicRatings);
    TPlaceholderValues()
        .Set(TPlaceholder::RRoomFlags,
             Format(QStringLiteral("0x%.8X, 0x%.8X, 0x%.8X"),
                    {objd.FRoomFlags, High(objd.FRoomFlags2), Low(objd.FRoomFlags2)}))
        .Set(TPlaceholder::RCategoryFlags,
             Format(QStringLiteral("0x%.8X, 0x%.8X, 0x%.8X, 0x%.8X, 0x%.8X"),
                    {objd.FCategoryFlags, High(objd.FCategoryFlags2), Low(objd.FCategoryFlags2),
                     High(objd.FCategoryFlags3), Low(objd.FCategoryFlags3)}))
        .Set(TPlaceholder::RMoodlet, Format(QStringLiteral("%d, %d"), {objd.FMoodlet1, objd.FMoodlet2}))
        .Set(TPlaceholder::RBuildFlags, Hex8(objd.FBuildFlags))
        .Set(TPlaceholder::RVersion, Format(QStringLiteral("0x%.2X"), {objd.FVersion}))
        .Set(TPlaceholder::RTopicRating, Format(QStringLiteral("0x%.8X, 0x%.8X"), {topics[0], topics[1]}))
        .Fill(row);
    ReplaceIcon(context, row, item.InstanceHi, item.InstanceLo, OBJD, ImageBits::Object);
    return {objd.FRoomFlags, objd.FCategoryFlags, objd.FBuildFlags};
}

// The fields of an object row by the entry's type; returns its descriptor values.
TRowValues FillObjectRow(TReportContext& context, QString& row, const TDBPF2Item& item,
                         const TDBPF2CRES& resource) {
    if (const auto* objd = dynamic_cast<const TDBPF2OBJD*>(&resource))
        return FillObjectDefinition(context, row, item, *objd);
    quint32 value = 0;
    if (const auto* fence = dynamic_cast<const TDBPF2CFEN*>(&resource)) {
        value = fence->FCanWalkOver ? 1 : 0;
        FillPlaceholder(row, TPlaceholder::RCanWalkOver, QString::number(value));
    } else if (const auto* fireplace = dynamic_cast<const TDBPF2CFIR*>(&resource)) {
        value = fireplace->FFirePlaceType;
        FillPlaceholder(row, TPlaceholder::RFirePlaceType,
                        Format(QStringLiteral("%d"), {fireplace->FFirePlaceType}));
    }
    ReplaceIcon(context, row, item.InstanceHi, item.InstanceLo, OBJD, ImageBits::Object);
    return {value, 0, 0};
}

// The fields of a wall or terrain row; returns its descriptor values.
TRowValues FillPatternRow(TReportContext& context, QString& row, const TDBPF2Item& item,
                          const TDBPF2CRES& resource) {
    TRowValues values{};
    if (const auto* wall = dynamic_cast<const TDBPF2CWAL*>(&resource)) {
        TPlaceholderValues()
            .Set(TPlaceholder::RPatternType, Hex8(wall->FPatternType))
            .Set(TPlaceholder::RSortFlags, Hex8(wall->FSortFlags))
            .Set(TPlaceholder::RTerrainType, Hex8(wall->FTerrainType))
            .Set(TPlaceholder::RSurfaceColour, Hex8(wall->FSurfaceColour))
            .Fill(row);
        values = {wall->FPatternType, wall->FSortFlags, 0};
    }
    ReplaceIcon(context, row, item.InstanceHi, item.InstanceLo, OBJD, ImageBits::Object);
    return values;
}

// One row per catalog entry of the types, each filled by fill and counted in counter.
template <typename Test, typename Fill>
void ReportCatalogRows(TReportContext& context, QString& view, TPlaceholder placeholder, Test&& isType,
                       qint32& counter, Fill&& fill) {
    QString rows;
    ForEachEntry(context, isType, [&](const TDBPF2Item& item, int i) {
        const TEntryRelease release(context.Package, i);
        QString row;
        const TDBPF2CRES& resource = DecodeCatalogRow(context, i, row);
        const TRowValues values = fill(context, row, item, resource);
        AppendRecordRow(context, rows, row, i, values);
        ++counter;
    });
    FillPlaceholder(view, placeholder, rows);
}

} // namespace

std::array<quint32, 2> PackTopicRatings(const std::array<TTopicRating, 5>& ratings) {
    std::array<quint32, 2> packed{0, 0};
    for (size_t j = 0; j < ratings.size(); ++j) {
        packed[0] |= ratings[j].First << (6 * j);
        packed[1] |= ratings[j].Second << (6 * j);
    }
    return packed;
}

void ReportObjects(TReportContext& context, QString& view) {
    ReportCatalogRows(context, view, TPlaceholder::VObjDefs, IsObjectType, context.Log.ObjectsCount,
                      FillObjectRow);
}

void ReportPatterns(TReportContext& context, QString& view) {
    ReportCatalogRows(context, view, TPlaceholder::VPatterns, IsPatternType, context.Log.CoversCount,
                      FillPatternRow);
}
