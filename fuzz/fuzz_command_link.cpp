// Reads the input, as UTF-8, as a command link and as the part of one after the scheme,
// and checks the arguments of each link it gives. Arguments that read are encoded again:
// the link written from them must read as the same arguments.
#include "base/Exceptions.h"
#include "base/LinkArgument.h"
#include "install/CommandLink.h"

#include <cstdint>
#include <cstdlib>

namespace {

void Read(const QString& address) {
    const std::optional<TCommandLink> link = ParseCommandLink(address);
    if (!link)
        return;
    try {
        CheckLinkArguments(*link, link->ArgumentCount);
    } catch (const Exception&) {
    }
    if (!link->Fault.isEmpty() || link->ArgumentCount != 2)
        return;
    const std::optional<TCommandLink> again =
        ParseCommandLink(QStringLiteral("lumo://Kind/Verb/") + EncodeLinkArgument(link->Argument) +
                         LinkArgumentSeparator + EncodeLinkArgument(link->SecondArgument));
    if (!again || again->ArgumentCount != 2 || again->Argument != link->Argument ||
        again->SecondArgument != link->SecondArgument)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    Read(text);
    Read(CommandScheme + text);
    return 0;
}
