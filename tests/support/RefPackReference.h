#pragma once

#include <QtGlobal>

// RefPack decoded the plain way, one byte at a time with every byte checked: the reference
// that tests and benchmarks hold RefPackUnpack against. Same arguments and the same checks in
// the same order (a command's parameters and literals must all be there before any is used;
// output past dataSize is a size fault), but failures come back as a result.
enum class ERefPackReferenceResult { Done, BadHeader, BadSize, ReadFailed };

ERefPackReferenceResult RefPackReferenceUnpack(const quint8* input, qint64 available, quint32 storedSize,
                                               quint8* output, quint32 dataSize, qint64& produced,
                                               qint64& used);
