#pragma once

#include <QString>

struct TCollectionSearchResult;
struct TReportContext;

// The kind of a search's page, and the section of its templates.
inline const QString KindCollectionSearch = QStringLiteral("CollectionSearch");

// Fills the page's file placeholders and its view with what a search for the text found:
// one "Row.Template" per item, at most "MostRows" of them and "More.Template" for the rest
// ("NothingFound.Template" when there is none). Each row names the item, what it is (the
// "What.TAG" template), its picture and its package, with a link that selects the package
// in the tree. Without an index ("NoIndex.Template") the page offers to check the folder.
void ViewAsCollectionSearch(TReportContext& context, QString& page, const QString& folder,
                            const QString& text, const TCollectionSearchResult& result);
