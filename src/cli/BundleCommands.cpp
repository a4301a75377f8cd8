#include "base/FileStream.h"
#include "base/Format.h"
#include "cli/CliCommand.h"
#include "sims3pack/S3PackDecoder.h"

namespace {

int RunBundle(const QCommandLineParser& commandLine) {
    TS3PackDecoder bundle;
    bundle.Open(std::make_unique<TFileStream>(commandLine.positionalArguments()[0], TFileStream::OpenRead));
    PrintOut(bundle.FDisplayName);
    PrintOut(bundle.FDescription);
    for (const auto& item : bundle.FItems)
        PrintOut(Format(QStringLiteral("%s\t%d\t%d\t%s"),
                        {item->FName, item->FLength, item->FOffset, item->FContentType}));
    return 0;
}

} // namespace

std::vector<CliCommand> BundleCommands() {
    return {
        {QStringLiteral("bundle"),
         QStringLiteral("Prints a Sims3Pack bundle's names and one line per packaged file."),
         {{QStringLiteral("FILE"), QStringLiteral("the bundle")}},
         {},
         RunBundle},
    };
}
