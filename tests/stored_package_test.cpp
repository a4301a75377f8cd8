// The rows of the index's packages read back: used only when they are what the index writes.
#include "collection/StoredPackage.h"

#include <QByteArray>

#include <gtest/gtest.h>

namespace {

QVariant Integer(qint64 value) {
    return QVariant(value);
}

QVariant Text(const char* text) {
    return QVariant(QString::fromUtf8(text));
}

TEST(StoredPackage, TakesOnlyPathsAListingGives) {
    const std::pair<const char*, bool> cases[] = {
        {"a.package", true},
        {"Packages/a b/c.package", true},
        {".hidden/.a.package", true},
        {"Packages/..a.package", true},
        {"Packages\\\\a.package", true},
        {"", false},
        {"/abs/a.package", false},
        {"../a.package", false},
        {"Packages/../../a.package", false},
        {"./a.package", false},
        {"Packages/./a.package", false},
        {"Packages//a.package", false},
        {"Packages/", false},
        {"..", false},
    };
    for (const auto& [path, listed] : cases)
        EXPECT_EQ(IsListedPath(QString::fromUtf8(path)), listed) << path;
}

TEST(StoredPackage, TakesARowOnlyWhenEveryFieldIsAsTheIndexWritesIt) {
    const std::array<QVariant, 6> good{Integer(7),
                                       Text("Packages/a.package"),
                                       Integer(1234),
                                       Integer(1700000000000),
                                       Text("0123456789ABCDEF"),
                                       Text("")};
    const std::optional<TStoredPackage> row = StoredPackage(good);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->Id, 7);
    EXPECT_EQ(row->Path, QStringLiteral("Packages/a.package"));
    EXPECT_EQ(row->Size, 1234);
    EXPECT_EQ(row->Modified, 1700000000000);
    EXPECT_EQ(row->Hash, QStringLiteral("0123456789ABCDEF"));
    EXPECT_TRUE(StoredPackage(
        {Integer(1), Text("b.package"), Integer(0), Integer(-5), Text(""), Text("EDBPF2HeaderError: x")}));

    struct Case {
        const char* Name;
        size_t Field;
        QVariant Value;
    };
    const Case cases[] = {
        {"id as text", 0, Text("7")},
        {"id null", 0, QVariant()},
        {"path outside", 1, Text("../victim/v.package")},
        {"path absolute", 1, Text("/tmp/v.package")},
        {"path as bytes", 1, QVariant(QByteArray("a.package"))},
        {"path null", 1, QVariant(QMetaType::fromType<QString>())},
        {"size negative", 2, Integer(-1)},
        {"size as text", 2, Text("big")},
        {"size as real", 2, QVariant(1.5)},
        {"time as text", 3, Text("now")},
        {"hash lower case", 4, Text("0123456789abcdef")},
        {"hash short", 4, Text("0123456789ABCDE")},
        {"hash long", 4, Text("0123456789ABCDEF0")},
        {"hash with a tab", 4, Text("0123456789ABCDE\t")},
        {"hash as integer", 4, Integer(12)},
        {"error as bytes", 5, QVariant(QByteArray(1, '\0'))},
        {"error null", 5, QVariant(QMetaType::fromType<QString>())},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        std::array<QVariant, 6> fields = good;
        fields[test.Field] = test.Value;
        EXPECT_FALSE(StoredPackage(fields));
    }
}

} // namespace
