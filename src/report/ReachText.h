#pragma once

#include "install/ModsReach.h"

#include <QString>

#include <vector>

class TReportSettings;

// What a page says of the folders installs go to that lie deeper than Resource.cfg loads
// packages: how deep it loads them and which folders these are, as page text.
QString ReachText(const TReportSettings& words, const std::vector<TFolderBeyondReach>& beyond);
