#include "report/PackageSections.h"

#include "base/Format.h"
#include "base/MemoryStream.h"
#include "base/TextFile.h"
#include "dbpf/DBPF2Decoder.h"
#include "dbpf/EntryRelease.h"
#include "report/PageText.h"
#include "report/PatternReferences.h"
#include "report/Placeholders.h"
#include "report/RecordRow.h"
#include "report/ReportContext.h"
#include "report/ReportImage.h"
#include "report/Thumbnails.h"
#include "resources/CasPart.h"
#include "resources/LotDescription.h"
#include "status/OperationLog.h"

namespace {

const QString Records = QStringLiteral("Records");
const QString OBJD = QStringLiteral("OBJD");
const QString CASP = QStringLiteral("CASP");

bool IsPatternCategory(quint32 type) {
    return type == 0xD4D9FBE5;
}

bool IsOutfit(quint32 type) {
    return type == 0x025ED6F4;
}

QString Decimal(quint32 value) {
    return QString::number(value);
}

QString EntryText(TDBPF2Decoder& package, int index) {
    package.LoadData(index, std::make_unique<TMemoryStream>());
    const QByteArray bytes = static_cast<TMemoryStream*>(package.Data(index))->ToByteArray();
    return SplitLines(DecodeText(bytes)).join(QStringLiteral("\r\n"));
}

} // namespace

void AppendRecordRow(TReportContext& context, QString& rows, const QString& row, int index,
                     const TRowValues& values) {
    context.State.AddDescriptor(3, context.Package.Item(index).Type, values[0], values[1], values[2]);
    rows += FillRecordRow(context, row, index);
    ++context.State.RowCounter;
}

void ReportEntryList(TReportContext& context, QString& view) {
    const QString rowTemplate = context.Template(QStringLiteral("DEBG.Template"));
    if (!context.Settings.ReadBool(context.State.CurrentKind, QStringLiteral("DEBG.Show"), false))
        return;
    QString rows;
    for (int i = 0; i < context.Package.Count() && !StopRequested(context); ++i) {
        rows += FillRecordRow(context, rowTemplate, i);
        ++context.State.RowCounter;
    }
    FillPlaceholder(view, TPlaceholder::VDebug, rows);
}

void ReportThumbnailGrid(TReportContext& context, QString& view) {
    const QString rowTemplate = context.Template(QStringLiteral("THUM.Template"));
    TReportState& state = context.State;
    const qint32 perLine =
        context.Settings.ReadInteger(state.CurrentKind, QStringLiteral("THUM.PerLine"), 10);
    const QString separator = context.Template(QStringLiteral("THUM.LineSeparator"));
    state.ColumnCounter = 0;
    QString rows;
    TDBPF2Decoder& package = context.Package;
    for (int i = 0; i < package.Count() && !StopRequested(context); ++i) {
        if (!IsImageType(package.Item(i).Type, ImageBits::Grid) || !package.IsPreferredImage(i))
            continue;
        WriteReportImage(package, i, context.ReportFolder);
        rows += FillRecordRow(context, rowTemplate, i);
        if (++state.ColumnCounter >= perLine) {
            state.ColumnCounter = 0;
            ++state.RowCounter;
            rows += separator;
        }
    }
    FillPlaceholder(view, TPlaceholder::VIcons, rows);
    if (state.ColumnCounter != 0)
        ++state.RowCounter;
}

void ReportLots(TReportContext& context, QString& view) {
    const QString rowTemplate = context.Template(QStringLiteral("LDES.Template"), Records);
    QString rows;
    ForEachEntry(context, TDBPF2LDES::IsType, [&](const TDBPF2Item& item, int i) {
        const TEntryRelease release(context.Package, i);
        QString row = rowTemplate;
        const auto* lot = context.Package.DecodeAs<TDBPF2LDES>(i);
        TPlaceholderValues()
            .Set(TPlaceholder::RName, PageText(lot->FName))
            .Set(TPlaceholder::RAddr, PageText(lot->FAddress))
            .Set(TPlaceholder::RDescr, PageText(lot->FDescription))
            .Set(TPlaceholder::RType, Decimal(lot->FLotType))
            .Set(TPlaceholder::RWidth, Decimal(lot->FWidth))
            .Set(TPlaceholder::RHeight, Decimal(lot->FHeight))
            .Set(TPlaceholder::RVersion, Format(QStringLiteral("0x%.2X"), {lot->FVersion}))
            .Fill(row);
        ReplaceIcon(context, row, item.InstanceHi, item.InstanceLo, OBJD, ImageBits::Lot);
        AppendRecordRow(context, rows, row, i, {lot->FLotType, lot->FWidth, lot->FHeight});
    });
    FillPlaceholder(view, TPlaceholder::VLDES, rows);
}

void ReportPatternCategories(TReportContext& context, QString& view) {
    const QString rowTemplate = context.Template(QStringLiteral("PTRN.Template"), Records);
    QString rows;
    ForEachEntry(context, IsPatternCategory, [&](const TDBPF2Item&, int i) {
        const TEntryRelease release(context.Package, i);
        ReadPatternReferences(EntryText(context.Package, i), [&](const TPatternReference& reference) {
            QString row = rowTemplate;
            FillPlaceholder(row, TPlaceholder::RCategory, PageText(reference.Category));
            ReplaceIcon(context, row, reference.InstanceHi, reference.InstanceLo, OBJD,
                        ImageBits::PatternCategory);
            AppendRecordRow(context, rows, row, i);
        });
    });
    FillPlaceholder(view, TPlaceholder::VPTRN, rows);
}

void ReportOutfits(TReportContext& context, QString& view) {
    const QString rowTemplate = context.Template(QStringLiteral("SIMO.Template"), Records);
    QString rows;
    ForEachEntry(context, IsOutfit, [&](const TDBPF2Item& item, int i) {
        QString row = rowTemplate;
        if (ReplaceIcon(context, row, item.InstanceHi, item.InstanceLo, CASP, ImageBits::Outfit) > 0)
            AppendRecordRow(context, rows, row, i);
    });
    FillPlaceholder(view, TPlaceholder::VSims, rows);
}

void ReportCasParts(TReportContext& context, QString& view) {
    const QString rowTemplate = context.Template(QStringLiteral("CASP.Template"), Records);
    QString rows;
    ForEachEntry(context, TDBPF2CASP::IsType, [&](const TDBPF2Item& item, int i) {
        const TEntryRelease release(context.Package, i);
        const auto* part = context.Package.DecodeAs<TDBPF2CASP>(i);
        QString row = rowTemplate;
        TPlaceholderValues()
            .Set(TPlaceholder::RPartType, Format(QStringLiteral("0x%.2X"), {part->FPartType}))
            .Set(TPlaceholder::RTypeFlags, Format(QStringLiteral("0x%.8X"), {part->FTypeFlags}))
            .Set(TPlaceholder::RAgeGenderFlags, Format(QStringLiteral("0x%.8X"), {part->FAgeGenderFlags}))
            .Set(TPlaceholder::RCategoryFlags, Format(QStringLiteral("0x%.8X"), {part->FCategoryFlags}))
            .Fill(row);
        ReplaceIcon(context, row, item.InstanceHi, item.InstanceLo, CASP, ImageBits::CasPart);
        AppendRecordRow(context, rows, row, i,
                        {part->FPartType, part->FAgeGenderFlags, part->FCategoryFlags});
        ++context.Log.CASCount;
    });
    FillPlaceholder(view, TPlaceholder::VCASParts, rows);
}
