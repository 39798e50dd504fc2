#include "app/singleInstance.h"

#include "app/globalLook.h"
#include "platform/instanceGuard.h"

#include <cstdio>

namespace {

const int answerWait = 5000;  // milliseconds, as the message below has it

void sayTrouble(const platform::GuardTrouble& trouble)
{
    const char* what = trouble.kind == platform::GuardTrouble::noGuard      ? "single instance not available"
                       : trouble.kind == platform::GuardTrouble::noListener ? "later starts cannot reach this one"
                                                                            : nullptr;
    if (what)
        std::fprintf(stderr, "tq7conf: %s: %s: %s\n", what, trouble.where.c_str(), trouble.reason.c_str());
}

}  // namespace

int keepToOneInstance(const std::string& folder)
{
    platform::GuardTrouble trouble;
    if (!platform::acquireInstanceGuard(instanceName, &trouble)) {
        switch (platform::handOverToRunningInstance(instanceName, folder, answerWait, &trouble)) {
        case platform::HandOver::taken:
            return 0;
        case platform::HandOver::becameFirst:
            break;
        case platform::HandOver::refused:
            std::fprintf(stderr, "tq7conf: the running instance did not take the folder %s\n", folder.c_str());
            return 1;
        case platform::HandOver::noAnswer:
            std::fprintf(stderr, "tq7conf: another instance holds the guard in %s but did not answer within 5 seconds\n",
                         platform::instanceGuardPlace().c_str());
            return 1;
        }
    }
    sayTrouble(trouble);
    return -1;
}
