#include "core/open_programs.h"

#include <algorithm>

#include "core/eligibility.h"

namespace vorlen {

std::vector<OpenProgram> openPrograms(WindowSystem& desktop, WindowId blade, SameProgramName same) {
    std::vector<OpenProgram> programs;
    for (WindowId w = desktop.topWindow(); w != 0; w = desktop.nextWindow(w)) {
        if (!isEligibleWindow(desktop, w, blade, ExcludedPrograms{})) continue;
        std::u16string name = desktop.programName(w);
        if (name.empty() ||
            std::any_of(programs.begin(), programs.end(), [&](const OpenProgram& p) { return same(p.name, name); }))
            continue;
        programs.push_back(OpenProgram{std::move(name), desktop.title(w)});
    }
    return programs;
}

}  // namespace vorlen
