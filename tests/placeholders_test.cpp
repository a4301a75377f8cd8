#include "report/Placeholders.h"

#include "QtPrinters.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using enum TPlaceholder;

QString Filled(const QString& text, const std::vector<std::pair<TPlaceholder, QString>>& values) {
    TPlaceholderValues fill;
    for (const auto& [placeholder, value] : values)
        fill.Set(placeholder, value);
    QString result = text;
    fill.Fill(result);
    return result;
}

TEST(Placeholders, ANameThatBeginsAnotherIsNeverTakenInsideItWhateverTheOrder) {
    const QString page = QStringLiteral("<a>$R.TGIName</a><b>$R.TGI</b><c>$V.InstPrefix</c>"
                                        "<d>$V.Inst</d><e>$v.instNAME</e><f>$R.tgi</f>");
    const QString expected = QStringLiteral("<a>0001-0002</a><b>0x1, 0x2</b><c>Sims</c>"
                                            "<d>1</d><e>/mods/x.package</e><f>0x1, 0x2</f>");
    std::vector<std::pair<TPlaceholder, QString>> values = {
        {RTGI, QStringLiteral("0x1, 0x2")},      {VInst, QStringLiteral("1")},
        {RTGIName, QStringLiteral("0001-0002")}, {VInstName, QStringLiteral("/mods/x.package")},
        {VInstPrefix, QStringLiteral("Sims")},
    };
    // Every order the values can be set in gives the same page.
    std::sort(values.begin(), values.end());
    do {
        EXPECT_EQ(Filled(page, values), expected);
    } while (std::next_permutation(values.begin(), values.end()));
}

TEST(Placeholders, FillsInOnePassAndLeavesWhatItHasNoValueFor) {
    struct Case {
        const char16_t* Text;
        std::vector<std::pair<TPlaceholder, QString>> Values;
        const char16_t* Expected;
    };
    const Case cases[] = {
        // A longer placeholder without a value stays whole.
        {u"$R.TypeFlags $R.Type $R.CategoryFlags $R.Category $R.TGIName",
         {{RType, QStringLiteral("5")}, {RCategory, QStringLiteral("Wood")}, {RTGI, QStringLiteral("T")}},
         u"$R.TypeFlags 5 $R.CategoryFlags Wood $R.TGIName"},
        // Inserted values are not scanned again, whatever comes after them.
        {u"$R.TGIName|$R.TGI|$C.Id",
         {{RTGIName, QStringLiteral("$R.TGI")},
          {RTGI, QStringLiteral("$C.Id")},
          {CId, QStringLiteral("0001")}},
         u"$R.TGI|$C.Id|0001"},
        // Letter case is ignored; "$" text that names nothing known stays.
        {u"$f.NAME $X.Name $ $F. $F.Nam $$F.Name",
         {{FName, QStringLiteral("a.package")}},
         u"a.package $X.Name $ $F. $F.Nam $a.package"},
        // A known name followed by more letters is still that name, as templates have it.
        {u"$V.Versions", {{VVersion, QStringLiteral("2.0")}}, u"2.0s"},
        // Setting a value again replaces it; an empty value removes the placeholder.
        {u"[$S.Blank][$F.View]",
         {{SBlank, QStringLiteral("x")}, {SBlank, QStringLiteral("y")}, {FView, {}}},
         u"[y][]"},
        {u"", {{FName, QStringLiteral("x")}}, u""},
        {u"$F.Name", {}, u"$F.Name"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Filled(QString::fromUtf16(c.Text), c.Values), QString::fromUtf16(c.Expected))
            << QString::fromUtf16(c.Text).toStdString();
    }
}

TEST(Placeholders, FillsManyRowsOfALargePage) {
    const QString row = QStringLiteral("<td>$R.Name</td><td>$r.price</td><td>$R.TGI $R.TGIName</td>\r\n");
    QString page;
    for (int i = 0; i < 20000; ++i)
        page += row;
    TPlaceholderValues()
        .Set(RTGI, QStringLiteral("t"))
        .Set(RName, QStringLiteral("Chair"))
        .Set(RPrice, QStringLiteral("150"))
        .Set(RTGIName, QStringLiteral("n"))
        .Fill(page);
    EXPECT_EQ(page.count(QStringLiteral("<td>Chair</td><td>150</td><td>t n</td>")), 20000);
    EXPECT_FALSE(page.contains(u'$'));
}

// Every placeholder the shipped settings and templates write is one the table knows.
// "$T." names a report word, filled in before the placeholders.
TEST(Placeholders, TheShippedTemplatesUseOnlyKnownPlaceholders) {
    QStringList known;
    for (int i = 0; i <= int(VEdit); ++i)
        known += PlaceholderName(TPlaceholder(i)).toString().toLower();
    static const QRegularExpression placeholder(QStringLiteral("\\$[A-SU-Za-su-z]\\.[A-Za-z0-9]+"));
    QDirIterator files(QStringLiteral(TARNWICK_SOURCE_DIR "/data"),
                       {QStringLiteral("*.ini"), QStringLiteral("*.txt"), QStringLiteral("*.htm")},
                       QDir::Files, QDirIterator::Subdirectories);
    int seen = 0;
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        const QString text = QString::fromUtf8(file.readAll());
        for (const QRegularExpressionMatch& match : placeholder.globalMatch(text)) {
            ++seen;
            EXPECT_TRUE(known.contains(match.captured().toLower()))
                << match.captured().toStdString() << " in " << file.fileName().toStdString();
        }
    }
    EXPECT_GT(seen, 100);
}

} // namespace
