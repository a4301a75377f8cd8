#include "base/ThreadStarts.h"

#include <atomic>
#include <system_error>

namespace {

class TSystemThreadStarts : public TThreadStarts {
public:
    std::thread Start(std::function<void()> work) override {
        try {
            return std::thread(std::move(work));
        } catch (const std::system_error& error) {
            throw EThreadStartError(QString::fromStdString(error.code().message()));
        }
    }
};

std::atomic<TThreadStarts*> Current{nullptr};

} // namespace

TThreadStarts& ThreadStarts() {
    static TSystemThreadStarts system;
    TThreadStarts* const current = Current.load();
    return current != nullptr ? *current : system;
}

TThreadStartsScope::TThreadStartsScope(TThreadStarts& starts) : FPrevious(Current.exchange(&starts)) {}

TThreadStartsScope::~TThreadStartsScope() {
    Current.store(FPrevious);
}
