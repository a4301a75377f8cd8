#include "collection/FindingErrorText.h"
#include "dbpf/DBPF2Errors.h"
#include "resources/DecodingErrors.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

TEST(FindingErrorText, WordsTheReadersMessageBetweenTheClassAndTheEntrysKey) {
    TLogTexts texts;
    texts.rsEBadHeaderVersion = QStringLiteral("bad header version");
    texts.rsEStreamRead = QStringLiteral("the data ends too early");
    texts.rsEReadElement = QStringLiteral("element %s of %s unread: %s");
    const QString key = QStringLiteral(" (0333406C-00000000-0000000000000001)");
    const QString step = Format(rsReadElementFailed(), {"FPrice", "OBJD", ReadErrorMessage()});
    const struct {
        const char* Name;
        QString Stored;
        QString Shown;
    } cases[] = {
        {"file", QStringLiteral("EDBPF2HeaderError: ") + rsBadHeaderVersion(),
         QStringLiteral("EDBPF2HeaderError: bad header version")},
        {"entry", QStringLiteral("EReadError: ") + ReadErrorMessage() + key,
         QStringLiteral("EReadError: the data ends too early") + key},
        {"guarded step of an entry", QStringLiteral("EDBPF2ItemDecodingError: ") + step + key,
         QStringLiteral("EDBPF2ItemDecodingError: element FPrice of OBJD unread: the data ends too early") +
             key},
        {"message of its own", QStringLiteral("EDBPF2HeaderError: a package of another game (version 2.1)"),
         QStringLiteral("EDBPF2HeaderError: a package of another game (version 2.1)")},
        {"key in small letters is no key",
         QStringLiteral("EReadError: ") + ReadErrorMessage() + key.toLower(),
         QStringLiteral("EReadError: ") + ReadErrorMessage() + key.toLower()},
        {"no class", ReadErrorMessage(), ReadErrorMessage()},
        {"empty", QString(), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(FindingErrorText(texts, c.Stored), c.Shown);
    }
}

} // namespace
