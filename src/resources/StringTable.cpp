#include "resources/StringTable.h"

#include "dbpf/FieldVisitor.h"

#include <cstring>

void TDBPF2STBL::Clear() {
    FItems.clear();
    FCount = 0;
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
}

QString TDBPF2STBL::Lookup(quint64 key) const {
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
