#pragma once

#include <QString>

class TApplication;
class TContentTree;

// "LastPath" of section "Common": the path the active tab showed when the program closed.
QString StoredLastPath(const TApplication& app);

// The first view once the window shows: the start path (a file or folder the program was
// asked to open) when it exists, else the stored last path when it still exists, else the
// tree's root; then the bookmarks and the counters.
void StartFirstView(TApplication& app, TContentTree& tree, const QString& startPath = {});

// Closing: empties the working "temp" folder, stores the active tab's path and saves the
// bookmarks. Raises when the path or the bookmarks cannot be stored; the rest is done first.
void CloseSession(TApplication& app, int activeTab);
