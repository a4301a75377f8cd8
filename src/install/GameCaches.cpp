#include "install/GameCaches.h"

#include "install/ChangePlan.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QStringList TopCaches = {
    QStringLiteral("CASPartCache.package"), QStringLiteral("compositorCache.package"),
    QStringLiteral("scriptCache.package"), QStringLiteral("simCompositorCache.package"),
    QStringLiteral("socialCache.package")};

// The sub-folder of the folder whose name matches without regard to case.
QString SubFolder(const QDir& folder, const QString& name) {
    for (const QFileInfo& entry :
         folder.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
        if (entry.fileName().compare(name, Qt::CaseInsensitive) == 0)
            return entry.filePath();
    }
    return {};
}

// The plain files of the folder that the test picks.
template <typename Pick>
void AddFiles(std::vector<TCacheFile>& caches, const QString& folder, Pick pick) {
    if (folder.isEmpty())
        return;
    for (const QFileInfo& entry : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks,
                                                             QDir::Name | QDir::IgnoreCase)) {
        if (pick(entry.fileName()))
            caches.push_back({entry.filePath(), entry.size()});
    }
}

} // namespace

std::vector<TCacheFile> GameCaches(const QString& documentsFolder) {
    std::vector<TCacheFile> caches;
    if (documentsFolder.isEmpty() || !QFileInfo(documentsFolder).isDir())
        return caches;
    const QDir user(documentsFolder);
    AddFiles(caches, user.path(),
             [](const QString& name) { return TopCaches.contains(name, Qt::CaseInsensitive); });
    AddFiles(caches, SubFolder(user, QStringLiteral("WorldCaches")), [](const QString&) { return true; });
    AddFiles(caches, SubFolder(user, QStringLiteral("Thumbnails")), [](const QString& name) {
        return name.endsWith(QStringLiteral("Thumbnails.package"), Qt::CaseInsensitive);
    });
    return caches;
}

void CleanGameCaches(TChangePlan& plan, const std::vector<TCacheFile>& caches) {
    plan.SetKind(QStringLiteral("clean caches"));
    for (const TCacheFile& cache : caches)
        plan.AddRoot(cache.Path);
    for (const TCacheFile& cache : caches)
        plan.Remove(cache.Path);
}
