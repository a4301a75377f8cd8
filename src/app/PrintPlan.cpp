#include "app/PrintPlan.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

QString PictureFolder(const QFileInfo& shown, const TPrintOptions& options) {
    if (!options.PrintToCurrentDir && !options.PrintTo.isEmpty() && QFileInfo(options.PrintTo).isDir())
        return options.PrintTo;
    return shown.isDir() ? shown.absoluteFilePath() : shown.absolutePath();
}

QString PictureName(const QFileInfo& shown) {
    const QString name = shown.fileName().isEmpty() ? QString() : shown.completeBaseName();
    return name.isEmpty() ? QStringLiteral("report") : name;
}

} // namespace

TPrintPlan PlanPrint(const QString& shownPath, const TPrintOptions& options) {
    const QFileInfo shown(QDir::cleanPath(shownPath));
    const int left = std::max(0, options.MarginL);
    const int right = std::max(0, options.MarginR);
    const int top = std::max(0, options.MarginT);
    const int bottom = std::max(0, options.MarginB);
    TPrintPlan plan;
    plan.FileName = QDir(PictureFolder(shown, options)).filePath(PictureName(shown) + QStringLiteral(".jpg"));
    plan.PageSize = QSize(options.Width + left + right, options.Height + top + bottom);
    plan.Picture = QRect(left, top, options.Width, options.Height);
    return plan;
}

bool IsPrintableSize(const TPrintPlan& plan) {
    const auto fits = [](int side) { return side >= 1 && side <= LargestPrintSide; };
    return fits(plan.Picture.width()) && fits(plan.Picture.height()) && fits(plan.PageSize.width()) &&
           fits(plan.PageSize.height());
}
