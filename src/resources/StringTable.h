#pragma once

#include "dbpf/ItemDecoder.h"

#include <QHash>

#include <array>
#include <vector>

// The fixed head of a string table entry; its text follows.
struct TDBPF2STBLRecord {
    quint32 KeyLo;
    quint32 KeyHi;
    qint32 Length;
};
static_assert(sizeof(TDBPF2STBLRecord) == 12);

struct TDBPF2STBLItem {
    quint64 FKey = 0;
    QString FText;
};

// String table: texts by 64-bit key, for the language in the top byte of its instance.
class TDBPF2STBL final : public TDBPF2ItemDecoder {
public:
    static constexpr quint32 ResourceType = 0x220557DA;
    static constexpr int HeaderSize = 17;
    static bool IsType(quint32 type) { return type == ResourceType; }

    explicit TDBPF2STBL(TStream* stream = nullptr) { Decode(stream); }
    void Decode(TStream* stream) override;
    void VisitFields(TFieldVisitor& visitor) const override;
    void Clear();
    // The new item is valid until the next AddItem or Clear.
    TDBPF2STBLItem& AddItem();
    // The text of the first item with that key; empty when there is none. A decoded
    // table answers from its index; items added afterwards are searched one by one.
    QString Lookup(quint64 key) const;

    std::array<quint8, HeaderSize> FHeader{};
    std::vector<TDBPF2STBLItem> FItems;
    int FCount = 0;

private:
    // The position of the first item of each key, for the first FIndexedItems items.
    QHash<quint64, qsizetype> FFirstItem;
    qsizetype FIndexedItems = 0;
};
