#include "report/ReachText.h"

#include "report/ReportSettings.h"

#include <algorithm>

QString ReachText(const TReportSettings& words, const std::vector<TFolderBeyondReach>& beyond) {
    QStringList folders;
    int reach = 0;
    for (const TFolderBeyondReach& folder : beyond) {
        folders << folder.Folder;
        reach = std::max(reach, folder.Why.Values.value(1).toInt());
    }
    return words.Word(QStringLiteral("ReachShort"),
                      {QString::number(reach), folders.join(QStringLiteral(", "))});
}
