#pragma once

#include <QStringList>

struct TGameModsFolder;
struct TInstallContext;

// Adds to the Resource.cfg of the game's Mods folder the lines that make it load packages as
// deep as the folders the context's place installs to (MissingLines): the player's own
// lines stay as they are, the new ones follow them, and the file is replaced whole through
// the undo journal, as an operation of its own ("extend Resource.cfg"). Says in the log
// what was added, or that nothing was missing. Raises EInstallError when Resource.cfg is
// missing, is a link, or would still not load those folders with the lines (a Select
// block left open at its end). Returns the lines added.
QStringList AddReachLines(TInstallContext& context, const TGameModsFolder& mods);
