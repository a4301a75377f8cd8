#pragma once

class TApplication;

// Reverses the count newest operations of the undo journal as a command of the log, which
// names what was undone, says there is nothing to undo, or names the file that stops it; the
// tree lists the folders of the files again. The caller shows the view that follows.
void UndoAsCommand(TApplication& app, int count);

// The window's Undo: reverses the last operation of the undo journal as a command of the
// log, then shows the selection again. Nothing happens while Busy.
void UndoLastOperation(TApplication& app);
