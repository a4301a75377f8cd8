#include "app/FileManagerCommand.h"

#include "settings/LocaleTexts.h"
#include "status/OperationLog.h"

void SelectInFileManagerCommand(const QString& path, const QDBusConnection& bus,
                                const TOpenFolder& openFolder, const TLocaleTexts& locale,
                                TOperationLog& log) {
    if (path.isEmpty() || log.Busy)
        return;
    if (SelectInFileManager(path, bus, openFolder) != TShownIn::Nothing)
        return;
    log.StartCommand();
    log.LogStart(locale.LocaleText(QStringLiteral("rsShowOp")), path, LogImageCommand);
    log.LogWarning(path, locale.LocaleText(QStringLiteral("rsNotShown")).toHtmlEscaped(), LogImageFailed);
    log.LogFinish();
    log.KeepCommandLog();
    log.Busy = false;
}
