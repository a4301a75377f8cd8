#pragma once

#include "app/ContentTree.h"
#include "install/InstallTarget.h"

#include <vector>

class TLocaleTexts;

// The game's user and install folders as places of the content tree, each that is there
// under its locale caption ("treeFiles.UserFolder", "treeFiles.InstallFolder") with the
// folder's own name in it.
std::vector<TTreePlace> GameTreePlaces(const TGameFolders& game, const TLocaleTexts& locale);
