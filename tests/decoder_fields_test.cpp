// The field lists the decoders give to a visitor.
#include "dbpf/FieldVisitor.h"
#include "resources/BuildCatalog.h"
#include "resources/DecoderTypes.h"
#include "resources/StringTable.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <set>

namespace {

// Records what a decoder reports instead of its values: the Field overloads keep just the name,
// while Text keeps key and text together. Both lists append in call order and drop nothing, so
// repeats and ordering stay visible to the tests.
class TNameList final : public TFieldVisitor {
public:
    void Field(QStringView name, quint8) override { Add(name); }
    void Field(QStringView name, quint16) override { Add(name); }
    void Field(QStringView name, quint32) override { Add(name); }
    void Field(QStringView name, qint32) override { Add(name); }
    void Field(QStringView name, quint64) override { Add(name); }
    void Field(QStringView name, bool) override { Add(name); }
    void Field(QStringView name, float) override { Add(name); }
    void Field(QStringView name, const QString&) override { Add(name); }
    void Text(quint64 key, const QString& text) override { Texts.emplace_back(key, text); }

    QStringList Names;
    std::vector<std::pair<quint64, QString>> Texts;

private:
    // A QStringView owns no characters, so the name is copied. The list therefore outlives the
    // decoder that supplied it, even a temporary one.
    void Add(QStringView name) { Names << name.toString(); }
};

QStringList NamesOf(const TDBPF2ItemDecoder& decoder) {
    TNameList list;
    decoder.VisitFields(list);
    return list.Names;
}

TEST(DecoderFields, EveryDecoderNamesEachFieldOnce) {
    const QStringList common = NamesOf(TDBPF2CRMT());
    // With an empty baseline the prefix check below would compare two empty lists and pass for
    // whatever a decoder reports.
    ASSERT_FALSE(common.isEmpty());
    for (const TDecoderType& type : DecoderTypes()) {
        SCOPED_TRACE(type.Tag.toStdString());
        const std::unique_ptr<TDBPF2ItemDecoder> decoder = type.Create();
        const QStringList names = NamesOf(*decoder);
        // The set merges equal names, so a repeat makes it smaller than the list: A, B, A gives 2
        // against 3.
        EXPECT_EQ(std::set<QString>(names.begin(), names.end()).size(), size_t(names.size()))
            << names.join(u' ').toStdString();
        for (const QString& name : names)
            EXPECT_TRUE(name.startsWith(u'F')) << name.toStdString();
        // A catalog resource lists the common section first, then its own fields.
        if (dynamic_cast<const TDBPF2CRES*>(decoder.get())) {
            // If a decoder reports fewer names than the common section, mid returns a shorter list
            // and the comparison fails without reading past the end.
            EXPECT_EQ(names.mid(0, common.size()), common);
        }
    }
}

TEST(DecoderFields, AStringTableGivesItsTextsInOrderAndNoFields) {
    TDBPF2STBL table;
    table.AddItem() = {0xAA, QStringLiteral("Chair")};
    table.AddItem() = {0x1, QStringLiteral("Стул")};
    // Repeats the first key with a null text, and 0xAA comes before 0x1, so merging by key,
    // sorting or skipping empty texts would each break the expected list.
    table.AddItem() = {0xAA, QString()};
    TNameList list;
    table.VisitFields(list);
    EXPECT_TRUE(list.Names.isEmpty());
    const std::vector<std::pair<quint64, QString>> expected = {
        {0xAA, QStringLiteral("Chair")}, {0x1, QStringLiteral("Стул")}, {0xAA, QString()}};
    EXPECT_EQ(list.Texts, expected);
}

} // namespace
