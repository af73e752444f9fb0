/*
 * Answers a close request through host checks in a fixed order: a scan refuses, a running search
 * is cancelled and waited for, then the save question may still refuse.
 */
#include "shell/app/CloseQuery.h"

#include "base/ScopedFlag.h"

namespace kv {

bool CloseQuery::CanClose(CloseQueryHost& host) {
    if (inProgress_)
        return false;
    ScopedFlag busy(inProgress_);
    return run(host);
}

bool CloseQuery::run(CloseQueryHost& host) {
    if (host.scanRunning())
        return false;
    if (host.searchWorkerRunning()) {
        host.cancelSearch();
        // At most 200 waits of 10 ms, about two seconds, before the search counts as stuck.
        for (int i = 0; i < kSearchStopWaits && host.searchWorkerRunning(); ++i)
            host.waitBriefly(kSearchStopWaitMs);
        if (host.searchWorkerRunning()) {
            host.resetStatus();
            host.warnSearchStuck();
            return false;
        }
    }
    if (host.saveQuestionCancelled()) {
        host.afterCancelledQuestion();
        return false;
    }
    return true;
}

}  // namespace kv
