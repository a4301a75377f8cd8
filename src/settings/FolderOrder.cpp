#include "settings/FolderOrder.h"

#include "settings/SettingsStore.h"

namespace {

const QString OrderByTypes = QStringLiteral("A......BCEEEF.D");
const QString FoldersFirst = QStringLiteral("A......BBBBBB.B");
constexpr int SortOrderLength = 15;

QString Extension(const QString& fileName) {
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : fileName.mid(dot);
}

} // namespace

QString FolderSortOrder(const TSettingsStore& settings) {
    const QString common = QStringLiteral("Common");
    const QString order = settings.ReadBool(common, QStringLiteral("SortByTypes"), true)
                              ? settings.ReadString(common, QStringLiteral("SortOrder"), QString())
                              : FoldersFirst;
    return order.size() < SortOrderLength ? OrderByTypes : order;
}

int FileImage(const QString& fileName, const QString& kind) {
    const QString extension = Extension(fileName);
    const auto is = [](const QString& text, const char* value) {
        return text.compare(QLatin1String(value), Qt::CaseInsensitive) == 0;
    };
    int image = TreeImageFile;
    if (is(kind, "Sims3Pack"))
        image = TreeImageSims3Pack;
    if (is(kind, "Package"))
        image = TreeImagePackage;
    if (is(kind, "Archive"))
        image = TreeImageArchive;
    if (is(extension, ".jpg") || is(extension, ".jpeg"))
        image = TreeImageJpeg;
    if (is(extension, ".png"))
        image = TreeImagePng;
    if (is(extension, ".bmp"))
        image = TreeImageBmp;
    return image;
}

TFolderOrder::TFolderOrder(const TSettingsStore& settings) : FLetters(FolderSortOrder(settings)) {
    FCollator.setCaseSensitivity(Qt::CaseInsensitive);
}

QString TFolderOrder::Key(int image, const QString& name) const {
    return FLetters.at(image) + name;
}

bool TFolderOrder::operator()(const QString& a, const QString& b) const {
    const int byLocale = FCollator.compare(a, b);
    return byLocale != 0 ? byLocale < 0 : a < b;
}
