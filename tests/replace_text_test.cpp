#include "report/ReplaceText.h"
#include "report/ReportErrors.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

struct ReplaceCase {
    const char16_t* Text;
    const char16_t* Placeholder;
    const char16_t* Value;
    const char16_t* Expected;
};

TEST(ReplaceText, ReplacesEveryOccurrenceIgnoringCaseWithoutRescanning) {
    const ReplaceCase cases[] = {
        {u"<b>$F.Name</b>", u"$F.Name", u"x.package", u"<b>x.package</b>"},
        {u"$f.name and $F.NAME and $F.Name", u"$F.Name", u"N", u"N and N and N"},
        {u"no placeholder here", u"$F.Name", u"N", u"no placeholder here"},
        {u"$F.Name", u"$F.Name", u"", u""},
        // The inserted value is not scanned again.
        {u"[$X]", u"$X", u"$X$X", u"[$X$X]"},
        {u"$X$X", u"$X", u"a$X", u"a$Xa$X"},
        // Occurrences do not overlap; the scan goes left to right.
        {u"aaaa", u"aa", u"b", u"bb"},
        {u"aaa", u"aa", u"b", u"ba"},
        // A placeholder that begins another one takes part of it.
        {u"$R.TGIName", u"$R.TGI", u"0x1", u"0x1Name"},
        {u"$R.TGIName $R.TGI", u"$R.TGIName", u"K", u"K $R.TGI"},
        // Letters beyond ASCII fold too; a placeholder may start with a letter.
        {u"Ärger ärger ÄRGER", u"ärger", u"x", u"x x x"},
        {u"Σίσυφος", u"ΣΊΣΥΦΟΣ", u"ok", u"ok"},
        {u"tail $V", u"$V.Debug", u"x", u"tail $V"},
        {u"", u"$F.Name", u"x", u""},
    };
    for (const ReplaceCase& c : cases) {
        QString text = QString::fromUtf16(c.Text);
        ReplaceText(text, QStringView(c.Placeholder), QStringView(c.Value));
        EXPECT_EQ(text, QString::fromUtf16(c.Expected)) << QString::fromUtf16(c.Text).toStdString();
    }
}

TEST(ReplaceText, AnEmptyPlaceholderIsRefusedInANonEmptyTextOnly) {
    QString empty;
    ReplaceText(empty, u"", u"x");
    EXPECT_TRUE(empty.isEmpty());
    QString text = QStringLiteral("abc");
    EXPECT_THROW(ReplaceText(text, u"", u"x"), EReportError);
    EXPECT_EQ(text, QStringLiteral("abc"));
}

TEST(ReplaceText, HandlesManyOccurrencesInALargePage) {
    const QString row = QStringLiteral("<td>$R.Name</td><td>$r.price</td>\r\n");
    QString page;
    for (int i = 0; i < 20000; ++i)
        page += row;
    ReplaceText(page, u"$R.Name", u"Chair");
    ReplaceText(page, u"$R.Price", u"150");
    EXPECT_EQ(page.count(QStringLiteral("<td>Chair</td><td>150</td>")), 20000);
    EXPECT_FALSE(page.contains(u'$'));
}

struct SpliceCase {
    const char16_t* Text;
    std::vector<std::tuple<qsizetype, qsizetype, const char16_t*>> Splices;
    const char16_t* Expected;
};

TEST(SpliceText, GivesTheSameResultInPlaceAsInANewBuffer) {
    const SpliceCase cases[] = {
        // Growing, shrinking, both at once, unchanged in length.
        {u"a$Xb$Yc", {{1, 2, u"LONG"}, {4, 2, u"L"}}, u"aLONGbLc"},
        {u"a$Xb$Yc", {{1, 2, u""}, {4, 2, u"Q"}}, u"abQc"},
        {u"a$Xb$Yc", {{1, 2, u"X"}, {4, 2, u"LONGER"}}, u"aXbLONGERc"},
        {u"a$Xb$Yc", {{1, 2, u"LONGER"}, {4, 2, u""}}, u"aLONGERbc"},
        {u"a$Xb$Yc", {{1, 2, u"YY"}, {4, 2, u"ZZ"}}, u"aYYbZZc"},
        // Ranges at both ends and next to each other.
        {u"$X$Y", {{0, 2, u"first "}, {2, 2, u"second"}}, u"first second"},
        {u"$X$Y", {{0, 2, u""}, {2, 2, u""}}, u""},
        {u"$X", {{0, 2, u"whole"}}, u"whole"},
    };
    for (const SpliceCase& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.Text).toStdString());
        std::vector<TTextSplice> splices;
        for (const auto& [at, size, value] : c.Splices)
            splices.push_back({at, size, QStringView(value)});
        QString own = QString::fromUtf16(c.Text);
        SpliceText(own, splices);
        EXPECT_EQ(own, QString::fromUtf16(c.Expected));
        const QString kept = QString::fromUtf16(c.Text);
        QString shared = kept;
        SpliceText(shared, splices);
        EXPECT_EQ(shared, QString::fromUtf16(c.Expected));
        EXPECT_EQ(kept, QString::fromUtf16(c.Text));
    }
}

TEST(SpliceText, AValueTakenFromTheTextItselfIsReadBeforeTheTextChanges) {
    QString text = QStringLiteral("$X-tail");
    SpliceText(text, {{0, 2, QStringView(text).mid(2)}});
    EXPECT_EQ(text, QStringLiteral("-tail-tail"));
    text = QStringLiteral("head-$X");
    SpliceText(text, {{5, 2, QStringView(text).left(1)}});
    EXPECT_EQ(text, QStringLiteral("head-h"));
}

} // namespace
