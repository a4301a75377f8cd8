#pragma once

#include "platform/FileManager.h"

#include <QString>

class QDBusConnection;
class TLocaleTexts;
class TOperationLog;

// The "select in the file manager" command on the selected path: the file manager on the bus
// shows the item selected, or else openFolder opens the folder that holds it. When neither
// goes, a command log says so. Nothing happens without a path or while Busy.
void SelectInFileManagerCommand(const QString& path, const QDBusConnection& bus,
                                const TOpenFolder& openFolder, const TLocaleTexts& locale,
                                TOperationLog& log);
