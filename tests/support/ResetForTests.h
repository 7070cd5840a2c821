// The one reset between tests: every singleton and global of the game back to its start state.
#pragma once

namespace gmtest {

// Forgets the framework's services and bootstrap, the platform services, the log's console
// hooks and entries, the clue-colour source, the listeners of the catalogue's storage problems,
// the data and content folders, the audio backend, the canvas screen size, the text measurer
// and any injected write fault (time belongs to each world and goes with it). Call with no
// world alive (components would still hold what is being reset), never while a game runs.
void ResetForTests();

}  // namespace gmtest
