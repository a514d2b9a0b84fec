/*
 * Sets SIGXFSZ to SIG_IGN through sigaction, with an empty signal mask.
 */
#include "startsignals.h"

#include <csignal>

namespace StartSignals {

void ignoreFileSizeLimit()
{
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, nullptr);
}

} // namespace StartSignals
