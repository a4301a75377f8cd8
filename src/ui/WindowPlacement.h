#pragma once

class QMainWindow;
class QSplitter;
class TSettingsStore;

// The window's size, place and maximised state, and the tree's width, kept in section
// "Window" of the settings store between runs.
// Restores the normal geometry and the tree's width, and returns whether the window was
// maximised: the state does not outlive a new native window, which the first page of a web
// view makes on some platforms, so the caller maximises the window after that.
bool RestoreWindowPlacement(QMainWindow& window, QSplitter& split, const TSettingsStore& store);
void SaveWindowPlacement(const QMainWindow& window, const QSplitter& split, TSettingsStore& store);
