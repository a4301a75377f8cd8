#pragma once

#include <QString>

#include <set>
#include <utility>

class TChangePlan;
class TS3PackItem;
struct TInstallContext;

// The packaged files of a bundle one operation has taken, by where their data lies: a
// bundle may list one stored file many times, and it is written once.
class TPackedCopies {
public:
    // True, with a skip in the plan and a skipped copy counted, when a packaged file with
    // the same data was taken before; otherwise notes this one.
    bool SkipRepeated(TInstallContext& context, TChangePlan& plan, const TS3PackItem& item,
                      const QString& source);

private:
    std::set<std::pair<qint64, qint64>> FTaken;
};
