#pragma once

#include <QString>

#include <array>

// The tabs' places: the path last shown in each of the 16 tab positions.
using TPageParams = std::array<QString, 16>;
constexpr int TabSlotCount = int(std::tuple_size_v<TPageParams>);

// The place of the tab; empty for a tab out of range.
QString PlaceOfTab(const TPageParams& slots, int tab);

// The caption of a tab just inserted, until its first view names it.
QString InsertedTabCaption(int tabCount);
bool IsInsertedTab(const QString& caption);

// Closing the active tab: the places after it move down one. Returns the tab that becomes
// active, or -1 when the close is refused (fewer than two tabs).
int CloseTabSlot(TPageParams& slots, int active, int tabCount);
