#include "collection/CollectionSearchPage.h"

#include "base/Format.h"
#include "base/LinkArgument.h"
#include "collection/CollectionSearch.h"
#include "collection/CollectionThumbnails.h"
#include "report/GeneratedPage.h"
#include "report/PageText.h"
#include "report/Placeholders.h"
#include "report/ReportContext.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

constexpr int DefaultMostRows = 300;

QString Template(TReportContext& context, const QString& key) {
    return context.Template(key, KindCollectionSearch);
}

QString WhatItIs(TReportContext& context, const TFoundItem& item) {
    QString what = Template(context, QStringLiteral("What.") + item.Tag);
    if (what.isEmpty())
        return PageText(item.Tag);
    FillPlaceholder(what, TPlaceholder::KDetail, Format(QStringLiteral("0x%.2X"), {item.PartType}));
    return what;
}

QString FoundRows(TReportContext& context, const TCollectionSearchResult& result, qsizetype shown) {
    const QString rowTemplate = Template(context, QStringLiteral("Row.Template"));
    const QString picture = Template(context, QStringLiteral("Thumbnail.Template"));
    const QString noPicture = Template(context, QStringLiteral("NoThumbnail.Template"));
    TCollectionThumbnails thumbnails(context, result.Root);
    QString rows;
    for (qsizetype i = 0; i < shown; ++i) {
        const TFoundItem& item = result.Found[size_t(i)];
        const QString file = thumbnails.OfItem(item.Path, item.Key, item.Tag);
        QString thumbnail = file.isEmpty() ? noPicture : picture;
        FillPlaceholder(thumbnail, TPlaceholder::KThumbnail, PageLink(file));
        QString row = rowTemplate;
        TPlaceholderValues()
            .Set(TPlaceholder::KKind, PageText(item.Tag))
            .Set(TPlaceholder::KThumbnail, thumbnail)
            .Set(TPlaceholder::KName, PageText(item.Name.isEmpty() ? item.Key.TGIName() : item.Name))
            .Set(TPlaceholder::KWhat, WhatItIs(context, item))
            .Set(TPlaceholder::KLink, EncodeLinkArgument(QDir(result.Root).filePath(item.Path)))
            .Set(TPlaceholder::KPath, PageText(item.Path))
            .Fill(row);
        rows += row;
    }
    return rows;
}

QString FoundView(TReportContext& context, const QString& text, const TCollectionSearchResult& result) {
    const qsizetype count = qsizetype(result.Found.size());
    const qsizetype most = std::max(
        0, context.Settings.ReadInteger(KindCollectionSearch, QStringLiteral("MostRows"), DefaultMostRows));
    const qsizetype shown = std::min(count, most);
    QString more;
    if (count == 0) {
        more = Template(context, QStringLiteral("NothingFound.Template"));
    } else if (shown < count) {
        more = Template(context, QStringLiteral("More.Template"));
        FillPlaceholder(more, TPlaceholder::KMore,
                        context.Settings.Word(QStringLiteral("MoreFound"), {QString::number(count - shown)}));
    }
    QString view = Template(context, QStringLiteral("Template"));
    TPlaceholderValues()
        .Set(TPlaceholder::KText, PageText(text))
        .Set(TPlaceholder::KFolder, PagePath(result.Root))
        .Set(TPlaceholder::KCount, QString::number(count))
        .Set(TPlaceholder::KRows, FoundRows(context, result, shown))
        .Set(TPlaceholder::KMore, more)
        .Fill(view);
    return view;
}

} // namespace

void ViewAsCollectionSearch(TReportContext& context, QString& page, const QString& folder,
                            const QString& text, const TCollectionSearchResult& result) {
    context.State.CurrentKind = KindCollectionSearch;
    QString view;
    if (result.Root.isEmpty()) {
        view = Template(context, QStringLiteral("NoIndex.Template"));
        FillPlaceholder(view, TPlaceholder::KLink, EncodeLinkArgument(folder));
    } else {
        view = FoundView(context, text, result);
    }
    const QString shown = result.Root.isEmpty() ? folder : result.Root;
    FillGeneratedFrame(context, page, view, {KindCollectionSearch, KindCollectionSearch, text, shown});
}
