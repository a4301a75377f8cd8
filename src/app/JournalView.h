#pragma once

class TApplication;

// The undo journal as the report page (ViewAsJournal), until the selection changes. Does
// nothing while an operation or a view is under way.
void ShowJournal(TApplication& app);

// The page's undo link: reverses the count newest operations as the window's Undo does, then
// shows the page again.
void UndoFromJournal(TApplication& app, int count);

// The page's clear link: after the player confirms, drops every operation and the files it
// keeps aside, then shows the page again.
void ClearJournal(TApplication& app);
