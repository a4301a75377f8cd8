#pragma once

class TApplication;

// Reverses the count newest operations of the undo journal as a command of the log, which
// names what was undone, says there is nothing to undo, or names the file that stops it; the
// tree lists the folders of the files again. When files changed since an operation stop it,
// the player is asked whether to undo the others and keep these; yes undoes the rest as one
// new operation and names each file kept. The caller shows the view that follows.
void UndoAsCommand(TApplication& app, int count);

// The window's Undo: reverses the last operation of the undo journal as a command of the
// log, then shows the selection again. Nothing happens while Busy.
void UndoLastOperation(TApplication& app);
