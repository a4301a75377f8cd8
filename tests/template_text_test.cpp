#include "base/Exceptions.h"
#include "report/TemplateText.h"
#include "settings/SettingsStore.h"
#include "settings/WorkFolder.h"

#include "QtPrinters.h"
#include "TempWorkFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(ExpandTemplate, TurnsTheShortFormsIntoLineBreaksAndBlanks) {
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("A|@1B|@4C"), QStringLiteral("A\r\n    B\r\n          C")},
        {QStringLiteral("@2x@3"), QStringLiteral("    x      ")},
        {QStringLiteral("@4"), QStringLiteral("        ")},
        {QStringLiteral("@5 @ |"), QStringLiteral("@5 @ \r\n  ")},
        {QString(), QString()},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(ExpandTemplate(value), expected) << value.toStdString();
}

class Templates : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Work.Write(QStringLiteral("data/config.ini"), "[Package]\r\n"
                                                                  "Template=<p>|@1$F.Name</p>\r\n"
                                                                  "Loaded=$LOAD rows/casp\r\n"
                                                                  "Short=$load\r\n"
                                                                  "Odd=$loadXrows/casp\r\n"
                                                                  "Missing=$load nowhere\r\n"
                                                                  "Quoted=\"@2x\"\r\n"
                                                                  "[Records]\r\n"
                                                                  "CASP.Template=<tr>$R.TGI</tr>\r\n"));
        ASSERT_TRUE(Work.Write(QStringLiteral("data/rows/casp.txt"), "<tr>|@1\n  $R.Name\r\n</tr>"));
    }

    QString Get(const QString& key, const QString& section = {}) const {
        return GetTemplate(Store, WorkFolder(), QStringLiteral("Package"), key, section);
    }

    TempWorkFolder Work;
    TSettingsStore Store{WorkPath(QStringLiteral("data/config.ini"))};
};

TEST_F(Templates, ExpandsInlineValuesOfTheGivenSectionOrOfTheCurrentKind) {
    EXPECT_EQ(Get(QStringLiteral("template")), QStringLiteral("<p>\r\n    $F.Name</p>"));
    EXPECT_EQ(Get(QStringLiteral("CASP.Template"), QStringLiteral("records")),
              QStringLiteral("<tr>$R.TGI</tr>"));
    EXPECT_EQ(Get(QStringLiteral("Quoted")), QStringLiteral("    x"));
    EXPECT_EQ(Get(QStringLiteral("Absent")), QString());
    EXPECT_EQ(Get(QStringLiteral("Template"), QStringLiteral("NoSuchSection")), QString());
}

TEST_F(Templates, LoadsTemplateFilesUnexpandedWithEveryLineEndingInCRLF) {
    const QString loaded = QStringLiteral("<tr>|@1\r\n  $R.Name\r\n</tr>\r\n");
    EXPECT_EQ(Get(QStringLiteral("Loaded")), loaded);
    // The character after "$load" is skipped whatever it is.
    EXPECT_EQ(Get(QStringLiteral("Odd")), loaded);
    EXPECT_THROW(Get(QStringLiteral("Missing")), EFOpenError);
    EXPECT_THROW(Get(QStringLiteral("Short")), EFOpenError);
}

TEST_F(Templates, HonoursTheByteOrderMarkOfATemplateFile) {
    const QString text = QStringLiteral("<p>Größe ₤</p>\n");
    QByteArray bytes("\xFF\xFE", 2);
    bytes += QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    ASSERT_TRUE(Work.Write(QStringLiteral("data/rows/casp.txt"), bytes));
    EXPECT_EQ(Get(QStringLiteral("Loaded")), QStringLiteral("<p>Größe ₤</p>\r\n"));
}

} // namespace
