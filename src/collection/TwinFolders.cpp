#include "collection/TwinFolders.h"

#include <QDir>
#include <QHash>
#include <QMap>
#include <QSet>

#include <algorithm>

namespace {

// The names that differ only in case, each group sorted, in the order of their first names.
std::vector<QStringList> CaseGroups(const QSet<QString>& names) {
    QMap<QString, QStringList> byFolded;
    for (const QString& name : names)
        byFolded[name.toCaseFolded()] << name;
    std::vector<QStringList> groups;
    for (QStringList& group : byFolded) {
        if (group.size() < 2)
            continue;
        group.sort();
        groups.push_back(group);
    }
    std::sort(groups.begin(), groups.end(),
              [](const QStringList& a, const QStringList& b) { return a.first() < b.first(); });
    return groups;
}

} // namespace

std::vector<TTwinFolders> FindTwinFolders(const QString& root, const std::vector<TCollectionFile>& files) {
    std::vector<TTwinFolders> twins;
    QDir above(root);
    const QString own = above.dirName();
    if (above.cdUp()) {
        QSet<QString> siblings;
        for (const QString& name : above.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden))
            if (name.compare(own, Qt::CaseInsensitive) == 0)
                siblings.insert(name);
        for (const QStringList& group : CaseGroups(siblings))
            twins.push_back({QStringLiteral(".."), group});
    }
    // Every folder that holds a listed file, with the folders above it.
    QMap<QString, QSet<QString>> children;
    for (const TCollectionFile& file : files) {
        QStringList parts = file.Path.split(u'/');
        parts.removeLast();
        QString parent = QStringLiteral(".");
        for (const QString& part : parts) {
            children[parent].insert(part);
            parent = parent == u'.' ? part : parent + u'/' + part;
        }
    }
    for (auto it = children.cbegin(); it != children.cend(); ++it)
        for (const QStringList& group : CaseGroups(it.value()))
            twins.push_back({it.key(), group});
    return twins;
}
