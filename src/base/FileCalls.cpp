#include "base/FileCalls.h"

namespace {
TFileCalls* Current = nullptr;
} // namespace

TFileCalls& FileCalls() {
    return Current != nullptr ? *Current : SystemFileCalls();
}

TFileCallsScope::TFileCallsScope(TFileCalls& calls) : FPrevious(Current) {
    Current = &calls;
}

TFileCallsScope::~TFileCallsScope() {
    Current = FPrevious;
}
