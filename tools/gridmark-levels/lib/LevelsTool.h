// The gridmark-levels command line: check, build and stats over the puzzle sources.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace gridmark::levels {

// Runs one command (`args` without the program name). Returns the process exit code:
// 0 success, 1 a source problem (nothing written), 2 a usage or output error.
int RunLevelsTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace gridmark::levels
