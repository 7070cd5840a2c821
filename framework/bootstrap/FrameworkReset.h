// Drops every framework singleton at once, so each test starts as a fresh run would.
#pragma once

namespace org::velmora::framework {

// Forgets the plain services (the next Instance() makes them again) and the bootstrap's
// record of itself. Call between tests, never while a game is running.
void ResetFrameworkForTests();

}  // namespace org::velmora::framework
