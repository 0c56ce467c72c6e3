#pragma once
#include <windows.h>

#include <cstddef>
#include <span>

#include "core/region.h"

namespace vorlen::win {

// Every GDI region the wipe makes lives here until it is deleted or handed
// to a region call on another thread (which deletes it unless the window
// takes it), so that how many regions the program holds can be counted (the
// system's own count is not available everywhere).
class RegionOwner {
public:
    // One region; deleted when it goes, unless it was given away.
    class Held {
    public:
        Held() = default;
        Held(Held&& o) noexcept;
        Held& operator=(Held&& o) noexcept;
        Held(const Held&) = delete;
        Held& operator=(const Held&) = delete;
        ~Held() { reset(); }

        HRGN get() const { return h_; }
        explicit operator bool() const { return h_ != nullptr; }
        // Gives the region away, to be deleted or given by its new owner.
        HRGN release();

    private:
        friend class RegionOwner;
        Held(RegionOwner* owner, HRGN h);
        void reset();
        RegionOwner* owner_ = nullptr;
        HRGN h_ = nullptr;
    };

    RegionOwner() = default;
    RegionOwner(const RegionOwner&) = delete;
    RegionOwner& operator=(const RegionOwner&) = delete;

    Held rect(const RECT& r);
    // The system region with the rectangles of r; an empty one for an empty r.
    Held fromRegion(const Region& r);
    // How many regions are alive now.
    size_t held() const { return held_; }

private:
    Held adopt(HRGN h);
    Held fromRects(std::span<const Rect> rects);
    size_t held_ = 0;
};

// The rectangles of a system region.
Region readRegion(HRGN h);

}  // namespace vorlen::win
