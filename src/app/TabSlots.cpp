#include "app/TabSlots.h"

namespace {

const QString InsertedPrefix = QStringLiteral("AdvOfficeTabSet");

} // namespace

QString InsertedTabCaption(int tabCount) {
    return InsertedPrefix + QString::number(tabCount);
}

bool IsInsertedTab(const QString& caption) {
    return caption.startsWith(InsertedPrefix);
}

QString PlaceOfTab(const TPageParams& slots, int tab) {
    return tab >= 0 && tab < TabSlotCount ? slots[size_t(tab)] : QString();
}

int CloseTabSlot(TPageParams& slots, int active, int tabCount) {
    const int count = std::min(tabCount, int(slots.size()));
    if (count < 2 || active < 0 || active >= count)
        return -1;
    for (int i = active; i <= count - 2; ++i)
        slots[size_t(i)] = slots[size_t(i) + 1];
    slots[size_t(count) - 1].clear();
    return active >= 1 ? active - 1 : 0;
}
