// The table of keys that are never conflicts, as the program holds it and as README shows it.
#include "base/Format.h"
#include "base/TextFile.h"
#include "collection/RepeatingKeys.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

QString Code(const QString& text) {
    return u'`' + text + u'`';
}

QString Row(const TRepeatingKey& key) {
    const QString any = QStringLiteral("any");
    const QStringList cells = {
        Code(Format(QStringLiteral("0x%.8X"), {key.Type})),
        key.Group ? Code(Format(QStringLiteral("0x%.8X"), {*key.Group})) : any,
        key.Instance ? Code(Format(QStringLiteral("0x%.8X%.8X"),
                                   {quint32(*key.Instance >> 32), quint32(*key.Instance)}))
                     : any,
        Code(QString::fromLatin1(key.Tag)),
        QString::fromUtf8(key.Why),
    };
    return QStringLiteral("| ") + cells.join(QStringLiteral(" | ")) + QStringLiteral(" |");
}

TEST(RepeatingKeys, ReadmeListsEveryRowWithItsWhy) {
    const QStringList readme = ReadTextFile(QStringLiteral(TARNWICK_SOURCE_DIR "/README.md")).split(u'\n');
    const qsizetype header =
        readme.indexOf(QStringLiteral("| Type | Group | Instance | Tag | Why it repeats |"));
    ASSERT_GE(header, 0);
    QStringList rows;
    for (qsizetype i = header + 2; i < readme.size() && readme[i].startsWith(u'|'); ++i)
        rows << readme[i];
    QStringList expected;
    for (const TRepeatingKey& key : RepeatingKeys())
        expected << Row(key);
    EXPECT_EQ(rows, expected);
}

} // namespace
