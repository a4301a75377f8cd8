#include "app/TabSlots.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

struct CloseCase {
    const char* Name;
    int Active;
    int Count;
    int NewActive;
    // The places of the first tabs afterwards, as letters; "" when the close is refused.
    const char* After;
};

const CloseCase CloseCases[] = {
    {"the only tab stays", 0, 1, -1, "a"}, {"first of three", 0, 3, 0, "bc"},
    {"middle of three", 1, 3, 0, "ac"},    {"last of three", 2, 3, 1, "ab"},
    {"no active tab", -1, 3, -1, "abc"},   {"last of sixteen", 15, 16, 14, "abcdefghijklmno"},
};

TEST(TabSlotsTest, ClosingATabMovesThePlacesAfterItDown) {
    for (const CloseCase& c : CloseCases) {
        SCOPED_TRACE(c.Name);
        TPageParams slots;
        for (int i = 0; i < c.Count; ++i)
            slots[size_t(i)] = QString(QChar(u'a' + i));
        EXPECT_EQ(CloseTabSlot(slots, c.Active, c.Count), c.NewActive);
        const QString after = QString::fromLatin1(c.After);
        for (int i = 0; i < after.size(); ++i)
            EXPECT_EQ(slots[size_t(i)], QString(after[i])) << i;
        for (size_t i = size_t(after.size()); i < slots.size(); ++i)
            EXPECT_TRUE(slots[i].isEmpty() || c.NewActive < 0) << i;
    }
}

TEST(TabSlotsTest, AnInsertedTabIsKnownByItsCaption) {
    EXPECT_EQ(InsertedTabCaption(3), QStringLiteral("AdvOfficeTabSet3"));
    EXPECT_TRUE(IsInsertedTab(InsertedTabCaption(16)));
    EXPECT_FALSE(IsInsertedTab(QStringLiteral("Mods")));
    EXPECT_FALSE(IsInsertedTab(QStringLiteral("advofficetabset2")));
}

} // namespace
