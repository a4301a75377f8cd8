// Reads the input, as UTF-8, as a command link and as the part of one after the scheme,
// and checks the arguments of each link it gives.
#include "base/Exceptions.h"
#include "install/CommandLink.h"

#include <cstdint>

namespace {

void Read(const QString& address) {
    const std::optional<TCommandLink> link = ParseCommandLink(address);
    if (!link)
        return;
    try {
        CheckLinkArguments(*link);
    } catch (const Exception&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    Read(text);
    Read(CommandScheme + text);
    return 0;
}
