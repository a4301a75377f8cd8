#pragma once

#include <QString>

struct TInstallPlace;
struct TReportContext;

// The notice a check of one of the game's Mods folders shows over its findings when the
// folders the place installs to lie deeper than its Resource.cfg loads packages, with the
// link that adds the lines it lacks and checks the folder again
// ("lumo://Mods/Deep/MODS::FOLDER"); empty for any other folder.
QString ReachNotice(TReportContext& context, const QString& folder, const TInstallPlace& place);
