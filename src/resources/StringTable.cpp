#include "resources/StringTable.h"

#include "dbpf/FieldVisitor.h"

#include <cstring>

void TDBPF2STBL::Clear() {
    FItems.clear();
    FCount = 0;
    FFirstItem.clear();
    FIndexedItems = 0;
}

TDBPF2STBLItem& TDBPF2STBL::AddItem() {
    ++FCount;
    return FItems.emplace_back();
}

void TDBPF2STBL::Decode(TStream* stream) {
    Clear();
    if (!BeginDecode(stream))
        return;
    TStream& s = *stream;
    s.ReadBuffer(FHeader.data(), HeaderSize);
    qint32 count;
    std::memcpy(&count, FHeader.data() + 7, sizeof count);
    for (; count > 0; --count) {
        TDBPF2STBLItem& item = AddItem();
        TDBPF2STBLRecord record;
        s.ReadBuffer(&record, sizeof record);
        item.FKey = (quint64(record.KeyHi) << 32) | record.KeyLo;
        item.FText = ReadText16LE(s, record.Length);
    }
    // From the last item to the first, so that the first of equal keys stays.
    FFirstItem.reserve(qsizetype(FItems.size()));
    for (qsizetype i = qsizetype(FItems.size()) - 1; i >= 0; --i)
        FFirstItem.insert(FItems[size_t(i)].FKey, i);
    FIndexedItems = qsizetype(FItems.size());
}

QString TDBPF2STBL::Lookup(quint64 key) const {
    if (FIndexedItems == qsizetype(FItems.size())) {
        const auto first = FFirstItem.constFind(key);
        return first == FFirstItem.cend() ? QString() : FItems[size_t(*first)].FText;
    }
    for (const TDBPF2STBLItem& item : FItems) {
        if (item.FKey == key)
            return item.FText;
    }
    return {};
}

void TDBPF2STBL::VisitFields(TFieldVisitor& v) const {
    for (const TDBPF2STBLItem& item : FItems)
        v.Text(item.FKey, item.FText);
}
