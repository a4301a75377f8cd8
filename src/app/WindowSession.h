#pragma once

#include <QString>

class TApplication;
class TContentTree;

// "LastPath" of section "Common": the path the active tab showed when the program closed.
QString StoredLastPath(const TApplication& app);

// The first view once the window shows: the stored last path when it still exists, the
// tree's root otherwise; then the bookmarks and the counters.
void StartFirstView(TApplication& app, TContentTree& tree);

// Closing: empties the working "temp" folder, stores the active tab's path and saves the
// bookmarks. Raises when the path or the bookmarks cannot be stored; the rest is done first.
void CloseSession(TApplication& app, int activeTab);
