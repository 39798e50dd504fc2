/*
 * Decides whether this start goes on or ends after handing its folder to a running instance.
 * keepToOneInstance tries the guard first and contacts the other instance only when that fails;
 * both calls can report through the same trouble value, which sayTrouble puts into words.
 */
#include "app/singleInstance.h"

#include "app/errorLine.h"
#include "platform/instanceGuard.h"
#include "platform/texts.h"

#include <cstdio>
#include <string>

namespace {

const int answerWait = 5000;  // milliseconds

void sayTrouble(const platform::GuardTrouble& trouble)
{
    const char* what = trouble.kind == platform::GuardTrouble::noGuard      ? tr("single instance not available")
                       : trouble.kind == platform::GuardTrouble::noListener ? tr("later starts cannot reach this one")
                                                                            : nullptr;
    // For any other kind what is null and nothing is said, so the caller needs no test of its own.
    if (what)
        sayError(std::string(what) + ": " + trouble.where + ": " + trouble.reason);
}

}  // namespace

const char* const instanceName = "TQ7conf";

int keepToOneInstance(const std::string& folder)
{
    platform::GuardTrouble trouble;
    if (!platform::acquireInstanceGuard(instanceName, &trouble)) {
        switch (platform::handOverToRunningInstance(instanceName, folder, answerWait, &trouble)) {
        case platform::HandOver::taken:
            return 0;
        case platform::HandOver::becameFirst:
            // Leaves the switch and goes on like a start that got the guard at once.
            break;
        case platform::HandOver::refused:
            sayError(filled(tr("the running instance did not take the folder %s"), {folder}));
            return 1;
        case platform::HandOver::noAnswer: {
            // Whole seconds for the message, 5000 / 1000 = 5; the number also picks the singular
            // or plural text.
            const int seconds = answerWait / 1000;
            sayError(filled(trn("another instance holds the guard in %s but did not answer within %s second",
                           "another instance holds the guard in %s but did not answer within %s seconds", seconds),
                       {platform::instanceGuardPlace(), std::to_string(seconds)}));
            return 1;
        }
        }
    }
    // Trouble reported on the way is said but does not stop the start.
    sayTrouble(trouble);
    return -1;
}
