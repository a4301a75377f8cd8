// Unpacks the input as RefPack data: once as the whole stored size, once with the stored
// size cut short and once with it longer than the input, the output size always the one the
// header names. The result must be the
// byte-by-byte reference decoder's.
#include "base/Exceptions.h"
#include "dbpf/RefPack.h"

#include "RefPackReference.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// The output size in the header, or none when the input is too short to hold one.
bool HeaderSize(const uint8_t* data, size_t size, quint32& dataSize) {
    const size_t sizeAt = size >= 1 && data[0] == 0x80 ? 3 : 2;
    if (size < sizeAt + 3)
        return false;
    dataSize = sizeAt == 3 ? quint32(data[2]) << 24 : 0;
    dataSize |= quint32(data[sizeAt]) << 16 | quint32(data[sizeAt + 1]) << 8 | data[sizeAt + 2];
    return true;
}

void Unpack(const uint8_t* data, size_t size, quint32 storedSize, quint32 dataSize) {
    if (quint64(dataSize) > RefPackMaxOutput(storedSize))
        return;
    std::vector<quint8> output(size_t(dataSize) + size_t(RefPackOutputSlack));
    std::vector<quint8> reference(output.size());
    qint64 produced = 0;
    qint64 used = -1;
    try {
        used = RefPackUnpack(data, qint64(size), storedSize, output.data(), dataSize, produced);
        if (used < 0 || used > qint64(size))
            __builtin_trap();
    } catch (const Exception&) {
        if (produced < 0 || produced > qint64(dataSize))
            __builtin_trap();
    }
    qint64 referenceProduced = 0;
    qint64 referenceUsed = 0;
    const bool referenceDone =
        RefPackReferenceUnpack(data, qint64(size), storedSize, reference.data(), dataSize, referenceProduced,
                               referenceUsed) == ERefPackReferenceResult::Done;
    // Done by both with the same bytes, or failed by both with a prefix of the reference's.
    if (referenceDone != (used >= 0) || produced > referenceProduced ||
        std::memcmp(output.data(), reference.data(), size_t(produced)) != 0 ||
        (referenceDone && (used != referenceUsed || produced != referenceProduced)))
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    quint32 dataSize = 0;
    if (!HeaderSize(data, size, dataSize)) {
        Unpack(data, size, quint32(size), 0);
        return 0;
    }
    Unpack(data, size, quint32(size), dataSize);
    Unpack(data, size, quint32(size / 2), dataSize);
    Unpack(data, size, quint32(size + 16), dataSize);
    return 0;
}
