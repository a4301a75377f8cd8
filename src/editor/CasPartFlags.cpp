#include "editor/CasPartFlags.h"

namespace {
bool IsBit(int bit) {
    return bit >= 0 && bit < TCasPartFlags::BitCount;
}
} // namespace

quint32& TCasPartFlags::Word(TCasPartWord word) {
    switch (word) {
    case TCasPartWord::Type:
        return TypeFlags;
    case TCasPartWord::AgeGender:
        return AgeGenderFlags;
    case TCasPartWord::Category:
        break;
    }
    return CategoryFlags;
}

quint32 TCasPartFlags::Word(TCasPartWord word) const {
    return const_cast<TCasPartFlags*>(this)->Word(word);
}

bool TCasPartFlags::Bit(TCasPartWord word, int bit) const {
    return IsBit(bit) && (Word(word) >> bit) & 1u;
}

void TCasPartFlags::SetBit(TCasPartWord word, int bit, bool on) {
    if (!IsBit(bit))
        return;
    const quint32 mask = 1u << bit;
    quint32& value = Word(word);
    value = on ? value | mask : value & ~mask;
}
