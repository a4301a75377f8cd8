#pragma once

class QMainWindow;
class QSplitter;
class TSettingsStore;

// The window's size, place and maximised state, and the tree's width, kept in section
// "Window" of the settings store between runs.
void RestoreWindowPlacement(QMainWindow& window, QSplitter& split, const TSettingsStore& store);
void SaveWindowPlacement(const QMainWindow& window, const QSplitter& split, TSettingsStore& store);
