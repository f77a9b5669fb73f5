#include <kest/Utility.h>

#include "SandboxState.h"

namespace kest {

void Utility::refreshStatus()
{
    // No tools exist in the sandbox: the pass is only counted.
    ++sandbox::detail::state().calls.refreshStatus;
}

} // namespace kest
