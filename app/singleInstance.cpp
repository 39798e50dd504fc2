#include "app/singleInstance.h"

#include "app/globalLook.h"
#include "app/translation.h"
#include "platform/instanceGuard.h"

#include <cstdio>
#include <string>

namespace {

const int answerWait = 5000;  // milliseconds

void say(const std::string& line) { std::fprintf(stderr, "tq7conf: %s\n", line.c_str()); }

void sayTrouble(const platform::GuardTrouble& trouble)
{
    const char* what = trouble.kind == platform::GuardTrouble::noGuard      ? tr("single instance not available")
                       : trouble.kind == platform::GuardTrouble::noListener ? tr("later starts cannot reach this one")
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
            say(filled(tr("the running instance did not take the folder %s"), {folder}));
            return 1;
        case platform::HandOver::noAnswer: {
            const int seconds = answerWait / 1000;
            say(filled(trn("another instance holds the guard in %s but did not answer within %s second",
                           "another instance holds the guard in %s but did not answer within %s seconds", seconds),
                       {platform::instanceGuardPlace(), std::to_string(seconds)}));
            return 1;
        }
        }
    }
    sayTrouble(trouble);
    return -1;
}
