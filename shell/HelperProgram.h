// The small programs korvex starts, found from korvex's own file: installed,
// in the helpers' folder; built, beside it. Never through the PATH, which
// need not lead back to this korvex.
#pragma once

#include <string>
#include <string_view>

// Where the helper of that name lies for the korvex at that path; empty
// when it is in neither place.
std::string HelperProgram(const std::string& korvex, std::string_view name);

// This program's own file, wherever it was started from and by what name;
// empty when it cannot be told.
std::string OwnFile();
