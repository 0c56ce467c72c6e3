#pragma once
#include <string>
#include <vector>

#include "core/program_names.h"
#include "core/window_system.h"

namespace vorlen {

// A program that has a window open now, with the title of its topmost one.
struct OpenProgram {
    std::u16string name;
    std::u16string title;
    friend bool operator==(const OpenProgram&, const OpenProgram&) = default;
};

// The programs whose windows a cut would reach now (eligible, the blade
// aside), each once, in the order of their topmost windows; those whose
// names cannot be read are left out.
std::vector<OpenProgram> openPrograms(WindowSystem& desktop, WindowId blade, SameProgramName same);

}  // namespace vorlen
