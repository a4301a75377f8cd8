#pragma once

#include <QString>

struct TReportContext;

// The report of the tree's root: the game's folders this computer has (the Wine prefix, the
// install and user folders, the Mods folder and whether the game loads from it, the install
// rules' folders its Resource.cfg does not reach, how many packages it holds), or, when the game was not
// found, where Tarnwick looked and what the player can do, with links to the options, the Mods folder and the
// help, and one that adds the lines Resource.cfg lacks ("lumo://Mods/Deep/MODS").
void ViewAsComputer(TReportContext& context, QString& view);
