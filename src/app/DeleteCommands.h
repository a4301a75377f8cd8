#pragma once

#include <QString>

class Shell;
class TContentTree;
class TLocaleTexts;
class TOperationLog;

// Deletes the item for good (a folder with everything in it; a link, never what it
// points to), through the undo journal of the working folder (ending in "/") when one is
// given. False when it is not removed.
bool DeletePermanently(const QString& path, const QString& workFolder = {});

// Moves the item to the trash, through the undo journal of the working folder (ending in
// "/") when one is given: it keeps the item (a folder with everything in it) so that Undo
// puts it back, and notes where it went in the trash, which Undo empties of it again. False
// when it is not moved.
bool MoveToTrash(const QString& path, const QString& workFolder = {});

// The question before the item is removed: for good, or to the trash.
QString DeleteQuestion(const TLocaleTexts& locale, const QString& path, bool permanently);

// The Del and Shift+Del commands: when the user confirms, removes the selected file or
// folder (through the undo journal of the working folder) as a command of the log, which says
// whether it went; then refreshes the tree whether it was removed or not (a folder removed,
// through the folder that held it). Nothing happens for the root or a volume, or while Busy.
void DeleteSelection(TContentTree& tree, Shell& shell, const TLocaleTexts& locale, TOperationLog& log,
                     bool permanently, const QString& workFolder);
