// Drops every framework singleton at once, so each test starts as a fresh run would.
#pragma once

namespace org::velmora::framework {

// Forgets the plain services (the next Instance() makes them again) and the bootstrap's record
// of itself, as a new run in the same process would find them; the platform stays.
void ForgetFrameworkServices();

// ForgetFrameworkServices, and also the log's console hooks and entries and the platform
// services. Call between tests, never while a game is running.
void ResetFrameworkForTests();

}  // namespace org::velmora::framework
