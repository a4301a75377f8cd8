#include "base/Exceptions.h"
#include "dbpf/DBPF2Errors.h"
#include "resources/DecodingErrors.h"
#include "sims3pack/S3PackErrors.h"
#include "status/ErrorCause.h"
#include "status/ReaderMessages.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

TLogTexts Worded() {
    TLogTexts texts;
    texts.rsEStreamRead = QStringLiteral("the data ends too early");
    texts.rsEBadHeader = QStringLiteral("bad header");
    texts.rsEBadHeaderVersion = QStringLiteral("bad header version");
    texts.rsEBadCompressedSize = QStringLiteral("bad block size");
    texts.rsEReadElement = QStringLiteral("element %s of %s unread: %s");
    texts.rsEDecodeCommon = QStringLiteral("common part of %s undecoded: %s");
    texts.rsEReadVersion = QStringLiteral("version of %s unread");
    texts.rsEEntryTooLarge = QStringLiteral("%s: %s bytes, more than %s");
    return texts;
}

TEST(ReaderMessage, WordsTheReadersMessagesAndTheMessagesTheyCaught) {
    const TLogTexts texts = Worded();
    const QString readElement = Format(rsReadElementFailed(), {"FPrice", "OBJD", ReadErrorMessage()});
    const struct {
        const char* Name;
        QString Message;
        QString Worded;
    } cases[] = {
        {"stream read", ReadErrorMessage(), QStringLiteral("the data ends too early")},
        {"package header", rsBadHeader(), QStringLiteral("bad header")},
        {"bundle header", rsS3PackBadHeader(), QStringLiteral("bad header")},
        {"header version", rsBadHeaderVersion(), QStringLiteral("bad header version")},
        {"compressed size", rsBadCompressedSize(), QStringLiteral("bad block size")},
        {"entry too large", Format(rsEntryTooLarge(), {"034AEECB-00000000-0000000000000001", "9", "8"}),
         QStringLiteral("034AEECB-00000000-0000000000000001: 9 bytes, more than 8")},
        {"guarded step", readElement,
         QStringLiteral("element FPrice of OBJD unread: the data ends too early")},
        {"step in a step", Format(rsDecodeCommonFailed(), {"OBJD", readElement}),
         QStringLiteral(
             "common part of OBJD undecoded: element FPrice of OBJD unread: the data ends too early")},
        {"caught message of its own", Format(rsReadElementFailed(), {"FName", "CASP", "zlib: bad data"}),
         QStringLiteral("element FName of CASP unread: zlib: bad data")},
        {"a value with the separator", Format(rsReadElementFailed(), {"A, ошибка: B", "CASP", rsBadHeader()}),
         QStringLiteral("element A, ошибка: B of CASP unread: bad header")},
        // The locale lacks the key: its text is the key's name.
        {"missing key", WriteErrorMessage(), WriteErrorMessage()},
        {"missing key of a step", Format(rsSkipMaterialsFailed(), {"CASP", rsBadHeader()}),
         Format(rsSkipMaterialsFailed(), {"CASP", rsBadHeader()})},
        // The locale's text takes fewer values than the message has.
        {"text without its values", Format(rsReadVersionFailed(), {"CASP", ReadErrorMessage()}),
         Format(rsReadVersionFailed(), {"CASP", ReadErrorMessage()})},
        {"other message", QStringLiteral("The manifest nests elements deeper than 32 levels"),
         QStringLiteral("The manifest nests elements deeper than 32 levels")},
        {"known message inside another", QStringLiteral("x ") + rsBadHeader(),
         QStringLiteral("x ") + rsBadHeader()},
        {"empty", QString(), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(ReaderMessage(texts, c.Message), c.Worded);
    }
}

TEST(ReaderMessage, TheLogWordsAReadersErrorAndKeepsItsClass) {
    const TLogTexts texts = Worded();
    EXPECT_EQ(ErrorCause(texts, EDBPF2HeaderError(rsBadHeaderVersion())),
              QStringLiteral(": bad header version"));
    EXPECT_EQ(ErrorCause(texts, EReadError(ReadErrorMessage())), QStringLiteral(": the data ends too early"));
    // Unloaded texts leave every message as the reader wrote it.
    EXPECT_EQ(ErrorCause(TLogTexts(), EDBPF2HeaderError(rsBadHeader())),
              QStringLiteral(": ") + rsBadHeader());
}

} // namespace
