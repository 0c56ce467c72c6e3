#pragma once

namespace vorlen::win {

// Handles every pending message of the thread's queue, then returns. A quit
// request is left for the main loop.
void processPendingMessages();

}  // namespace vorlen::win
