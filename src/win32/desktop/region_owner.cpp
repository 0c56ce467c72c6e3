#include "win32/desktop/region_owner.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "win32/platform/rect_conversions.h"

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

HRGN RegionOwner::Held::release() {
    if (h_) --owner_->held_;
    return std::exchange(h_, nullptr);
}

RegionOwner::Held RegionOwner::adopt(HRGN h) {
    if (!h) return Held();
    ++held_;
    return Held(this, h);
}

RegionOwner::Held RegionOwner::rect(const RECT& r) { return adopt(CreateRectRgnIndirect(&r)); }

namespace {

// The system region of a few rectangles, straight from their data.
HRGN createFromRects(std::span<const Rect> rects) {
    RGNDATAHEADER header{};
    header.dwSize = sizeof header;
    header.iType = RDH_RECTANGLES;
    header.nCount = static_cast<DWORD>(rects.size());
    header.nRgnSize = static_cast<DWORD>(rects.size() * sizeof(RECT));
    header.rcBound = RECT{rects.front().left, rects.front().top, rects.front().right, rects.back().bottom};
    for (const Rect& r : rects) {
        header.rcBound.left = std::min(header.rcBound.left, LONG{r.left});
        header.rcBound.right = std::max(header.rcBound.right, LONG{r.right});
    }
    std::vector<RECT> data(rects.size() + (sizeof header + sizeof(RECT) - 1) / sizeof(RECT));
    std::memcpy(data.data(), &header, sizeof header);
    auto* out = reinterpret_cast<RECT*>(reinterpret_cast<BYTE*>(data.data()) + sizeof header);
    for (const Rect& r : rects) *out++ = toRECT(r);
    return ExtCreateRegion(nullptr, static_cast<DWORD>(sizeof header + header.nRgnSize),
                           reinterpret_cast<const RGNDATA*>(data.data()));
}

// ExtCreateRegion may join its rectangles in one at a time, each join going
// over all the rectangles so far (Wine does), so a large region is made from
// small pieces joined pairwise.
constexpr size_t kRectsPerPiece = 8;

}  // namespace

RegionOwner::Held RegionOwner::fromRects(std::span<const Rect> rects) {
    if (rects.size() <= kRectsPerPiece) return adopt(createFromRects(rects));
    const size_t half = rects.size() / 2;
    Held upper = fromRects(rects.first(half));
    Held lower = fromRects(rects.subspan(half));
    if (!upper || !lower || CombineRgn(upper.get(), upper.get(), lower.get(), RGN_OR) == ERROR) return Held();
    return upper;
}

RegionOwner::Held RegionOwner::fromRegion(const Region& region) {
    const auto& rects = region.rects();
    if (rects.size() <= 1) {
        const Rect r = rects.empty() ? Rect{} : rects.front();
        return rect(toRECT(r));
    }
    return fromRects(rects);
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
    for (DWORD i = 0; i < count; ++i) rects.push_back(toRect(in[i]));
    return Region::fromRects(rects);
}

}  // namespace vorlen::win
