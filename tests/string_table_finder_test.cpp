#include "base/Exceptions.h"
#include "base/MemoryStream.h"
#include "dbpf/DBPF2Decoder.h"
#include "resources/StringTableFinder.h"

#include "PackageBuilder.h"
#include "QtPrinters.h"
#include "ResourceBuilders.h"

#include <gtest/gtest.h>

namespace {

constexpr quint32 STBL = TDBPF2STBL::ResourceType;

quint64 Instance(quint8 language, quint64 low) {
    return (quint64(language) << 56) | low;
}

class StringTableFinderTest : public testing::Test {
protected:
    // Index order: English A, Russian (language 5), English B, a corrupt table of
    // language 9, an English table that is deleted, and an object entry.
    void SetUp() override {
        QByteArray corrupt = BuildStringTable({{1, QStringLiteral("never")}});
        corrupt.chop(3);
        std::vector<FixtureEntry> entries = {
            {STBL, 0, Instance(0, 0xA),
             BuildStringTable({{1, QStringLiteral("Chair")}, {2, QStringLiteral("Seat")}, {4, QString()}}),
             true},
            {STBL, 0, Instance(5, 0xA), BuildStringTable({{1, QStringLiteral("Стул")}}), true},
            {STBL, 0, Instance(0, 0xB), BuildStringTable({{3, QStringLiteral("Table")}, {4, QString()}}),
             false},
            {STBL, 0, Instance(9, 0xC), corrupt, false},
            {STBL, 0, Instance(0, 0xD), BuildStringTable({{5, QStringLiteral("gone")}}), false, true},
            {0x319E4F1D, 0, Instance(0, 0xE), BuildStringTable({{6, QStringLiteral("not a table")}}), false},
        };
        FPackage.OpenPackage(std::make_unique<TMemoryStream>(BuildPackage(entries)));
    }

    int IndexOf(quint64 instance) {
        for (int i = 0; i < FPackage.Count(); ++i) {
            if (FPackage.Item(i).Instance() == instance)
                return i;
        }
        throw std::logic_error("no such entry");
    }

    TDBPF2Item& Entry(quint64 instance) { return FPackage.Item(IndexOf(instance)); }

    // Marks the entry deleted (a DataSize of 0xFFFFFFFF); returns the size it had.
    quint32 Delete(quint64 instance) {
        return std::exchange(Entry(instance).DataSize, TDBPF2Item::DeletedDataSize);
    }

    TDBPF2Decoder FPackage;
};

TEST_F(StringTableFinderTest, PrefersTheLocaleAndFallsBackToLocaleZero) {
    struct Case {
        int Locale;
        quint64 Key;
        const char* Expected;
    };
    const std::vector<Case> cases = {
        {0, 1, "Chair"}, {5, 1, "Стул"}, {5, 2, "Seat"}, {5, 3, "Table"}, {0, 3, "Table"}, {0, 4, ""},
        {5, 4, ""},      {0, 99, ""},    {0, 5, ""},     {0, 6, ""},      {7, 1, "Chair"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "locale " << c.Locale << " key " << c.Key);
        TDBPF2STBLFinder finder(c.Locale, &FPackage);
        EXPECT_EQ(finder.FindString(c.Key), QString::fromUtf8(c.Expected));
    }
}

TEST_F(StringTableFinderTest, RemembersTheTableOfTheLastSuccess) {
    TDBPF2STBLFinder finder(0, &FPackage);
    EXPECT_EQ(finder.FindString(1), QStringLiteral("Chair"));
    EXPECT_EQ(finder.FTableInstance, Instance(0, 0xA));
    // Consulted first: the package's copy is out of reach now, the remembered one is not.
    Delete(Instance(0, 0xA));
    EXPECT_EQ(finder.FindString(2), QStringLiteral("Seat"));
    EXPECT_EQ(finder.FindString(3), QStringLiteral("Table"));
    EXPECT_EQ(finder.FTableInstance, Instance(0, 0xB));
    EXPECT_EQ(finder.FindString(2), QString());
    EXPECT_EQ(finder.FFallbackInstance, 0u);
    for (int i = 0; i < FPackage.Count(); ++i)
        EXPECT_EQ(FPackage.Loaded(i), nullptr);
}

TEST_F(StringTableFinderTest, RemembersTheFallbackTableSeparately) {
    TDBPF2STBLFinder finder(5, &FPackage);
    EXPECT_EQ(finder.FindString(2), QStringLiteral("Seat"));
    EXPECT_EQ(finder.FTableInstance, 0u);
    EXPECT_EQ(finder.FFallbackInstance, Instance(0, 0xA));
    EXPECT_EQ(finder.FindString(1), QStringLiteral("Стул"));
    EXPECT_EQ(finder.FTableInstance, Instance(5, 0xA));
    EXPECT_EQ(finder.FFallbackInstance, Instance(0, 0xA));
}

TEST_F(StringTableFinderTest, ResetAndSetLocaleSearchThePackageAgain) {
    TDBPF2STBLFinder finder(0, &FPackage);
    EXPECT_EQ(finder.FindString(1), QStringLiteral("Chair"));
    finder.Reset();
    EXPECT_EQ(finder.FTableInstance, 0u);
    const quint32 size = Delete(Instance(0, 0xA));
    EXPECT_EQ(finder.FindString(2), QString());

    Entry(Instance(0, 0xA)).DataSize = size;
    EXPECT_EQ(finder.FindString(2), QStringLiteral("Seat"));
    finder.SetLocale(5);
    EXPECT_EQ(finder.FLocale, 5);
    EXPECT_EQ(finder.FTableInstance, 0u);
    EXPECT_EQ(finder.FindString(1), QStringLiteral("Стул"));
}

TEST_F(StringTableFinderTest, ATableThatCannotBeDecodedEndsTheLookup) {
    TDBPF2STBLFinder finder(9, &FPackage);
    EXPECT_THROW(finder.FindString(1), EReadError);
    EXPECT_EQ(FPackage.Loaded(IndexOf(Instance(9, 0xC))), nullptr);

    TDBPF2STBLFinder english(0, &FPackage);
    EXPECT_EQ(english.FindString(1), QStringLiteral("Chair"));
    Delete(Instance(0, 0xB));
    Entry(Instance(9, 0xC)).InstanceHi = 0x00000000;
    EXPECT_THROW(english.FindString(3), EReadError);
    EXPECT_EQ(english.FTableInstance, Instance(0, 0xA));
    EXPECT_EQ(english.FindString(2), QStringLiteral("Seat"));
}

TEST_F(StringTableFinderTest, DecodesATableOnlyForKeysItHoldsUntilReset) {
    TDBPF2STBLFinder finder(5, &FPackage);
    EXPECT_EQ(finder.FindString(2), QStringLiteral("Seat"));
    EXPECT_EQ(finder.FTableInstance, 0u);
    // The Russian table, searched in vain above, can no longer be read.
    TDBPF2Item& russian = Entry(Instance(5, 0xA));
    const quint32 offset = russian.Offset;
    russian.Offset = quint32(FPackage.Stream->Size());
    EXPECT_EQ(finder.FindString(2), QStringLiteral("Seat"));
    EXPECT_EQ(finder.FindString(3), QStringLiteral("Table"));
    EXPECT_EQ(finder.FindString(99), QString());
    EXPECT_EQ(finder.FindString(4), QString());
    // A key it holds is looked up in it again.
    EXPECT_THROW(finder.FindString(1), EReadError);
    russian.Offset = offset;
    EXPECT_EQ(finder.FindString(1), QStringLiteral("Стул"));

    finder.Reset();
    russian.Offset = quint32(FPackage.Stream->Size());
    EXPECT_THROW(finder.FindString(2), EReadError);
    for (int i = 0; i < FPackage.Count(); ++i)
        EXPECT_EQ(FPackage.Loaded(i), nullptr);
}

TEST_F(StringTableFinderTest, AnswersDoNotDependOnTheLookupsBefore) {
    const std::vector<quint64> keys = {1, 2, 3, 4, 5, 6, 99, 2, 1, 3, 3, 4, 2, 99, 1};
    for (int locale : {0, 5, 7}) {
        TDBPF2STBLFinder finder(locale, &FPackage);
        for (quint64 key : keys) {
            SCOPED_TRACE(testing::Message() << "locale " << locale << " key " << key);
            TDBPF2STBLFinder fresh(locale, &FPackage);
            EXPECT_EQ(finder.FindString(key), fresh.FindString(key));
        }
    }
}

TEST(StringTableFinder, WithoutAPackageFindsNothing) {
    TDBPF2STBLFinder finder(0, nullptr);
    EXPECT_EQ(finder.FindString(1), QString());
    TDBPF2Decoder closed;
    TDBPF2STBLFinder onClosed(3, &closed);
    EXPECT_EQ(onClosed.FindString(1), QString());
}

} // namespace
