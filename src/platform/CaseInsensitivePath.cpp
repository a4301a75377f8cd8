#include "platform/CaseInsensitivePath.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The entries of dir named name, compared without regard to case, sorted.
QStringList MatchingEntries(const QDir& dir, const QString& name) {
    QStringList entries =
        dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    entries.removeIf([&name](const QString& entry) { return entry.compare(name, Qt::CaseInsensitive) != 0; });
    return entries;
}

// The entry of dir named name, compared without regard to case; name itself when the
// exact name exists or nothing matches.
QString MatchEntry(const QDir& dir, const QString& name) {
    if (dir.exists(name))
        return name;
    const QStringList entries = MatchingEntries(dir, name);
    return entries.isEmpty() ? name : entries.first();
}

} // namespace

QString JoinCaseInsensitive(const QString& base, const QStringList& components) {
    QString path = QDir::cleanPath(base);
    bool exists = QFileInfo(path).isDir();
    for (const QString& component : components) {
        const QString name = exists ? MatchEntry(QDir(path), component) : component;
        path = QDir::cleanPath(path + u'/' + name);
        exists = exists && QFileInfo(path).isDir();
    }
    return path;
}

std::vector<TCaseTwins> CaseTwinsAlong(const QString& base, const QStringList& components) {
    std::vector<TCaseTwins> twins;
    QString path = QDir::cleanPath(base);
    for (const QString& component : components) {
        if (!QFileInfo(path).isDir())
            break;
        const QDir dir(path);
        const QStringList names = MatchingEntries(dir, component);
        const QString used = MatchEntry(dir, component);
        if (names.size() > 1)
            twins.push_back({path, names, used, names.contains(component)});
        path = QDir::cleanPath(path + u'/' + used);
    }
    return twins;
}
