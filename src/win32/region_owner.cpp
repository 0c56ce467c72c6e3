#include "region_owner.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace vorlen::win {

RegionOwner::Held::Held(RegionOwner* owner, HRGN h) : owner_(owner), h_(h) {}

RegionOwner::Held::Held(Held&& o) noexcept
    : owner_(std::exchange(o.owner_, nullptr)), h_(std::exchange(o.h_, nullptr)) {}

RegionOwner::Held& RegionOwner::Held::operator=(Held&& o) noexcept {
    if (this != &o) {
        reset();
        owner_ = std::exchange(o.owner_, nullptr);
        h_ = std::exchange(o.h_, nullptr);
    }
    return *this;
}

void RegionOwner::Held::reset() {
    if (!h_) return;
    DeleteObject(h_);
    h_ = nullptr;
    --owner_->held_;
}

bool RegionOwner::Held::giveTo(HWND w) {
    if (!h_ || !SetWindowRgn(w, h_, TRUE)) return false;
    h_ = nullptr;
    --owner_->held_;
    return true;
}

RegionOwner::Held RegionOwner::adopt(HRGN h) {
    if (!h) return Held();
    ++held_;
    return Held(this, h);
}

RegionOwner::Held RegionOwner::rect(const RECT& r) { return adopt(CreateRectRgnIndirect(&r)); }

RegionOwner::Held RegionOwner::fromRegion(const Region& region) {
    const auto& rects = region.rects();
    if (rects.size() <= 1) {
        const Rect r = rects.empty() ? Rect{} : rects.front();
        return rect(RECT{r.left, r.top, r.right, r.bottom});
    }
    const Rect b = region.bounds();
    RGNDATAHEADER header{};
    header.dwSize = sizeof header;
    header.iType = RDH_RECTANGLES;
    header.nCount = static_cast<DWORD>(rects.size());
    header.nRgnSize = static_cast<DWORD>(rects.size() * sizeof(RECT));
    header.rcBound = RECT{b.left, b.top, b.right, b.bottom};
    std::vector<RECT> data(rects.size() + (sizeof header + sizeof(RECT) - 1) / sizeof(RECT));
    std::memcpy(data.data(), &header, sizeof header);
    auto* out = reinterpret_cast<RECT*>(reinterpret_cast<BYTE*>(data.data()) + sizeof header);
    for (const Rect& r : rects) *out++ = RECT{r.left, r.top, r.right, r.bottom};
    const DWORD size = static_cast<DWORD>(sizeof header + header.nRgnSize);
    return adopt(ExtCreateRegion(nullptr, size, reinterpret_cast<const RGNDATA*>(data.data())));
}

Region readRegion(HRGN h) {
    const DWORD size = GetRegionData(h, 0, nullptr);
    if (size < sizeof(RGNDATAHEADER)) return Region();
    std::vector<RECT> data((size + sizeof(RECT) - 1) / sizeof(RECT));
    auto* rd = reinterpret_cast<RGNDATA*>(data.data());
    if (GetRegionData(h, size, rd) == 0) return Region();
    if (rd->rdh.dwSize > size) return Region();
    const auto* in = reinterpret_cast<const RECT*>(reinterpret_cast<const BYTE*>(rd) + rd->rdh.dwSize);
    const DWORD count = std::min<DWORD>(rd->rdh.nCount, (size - rd->rdh.dwSize) / sizeof(RECT));
    std::vector<Rect> rects;
    rects.reserve(count);
    for (DWORD i = 0; i < count; ++i) rects.push_back(Rect{in[i].left, in[i].top, in[i].right, in[i].bottom});
    return Region::fromRects(rects);
}

}  // namespace vorlen::win
