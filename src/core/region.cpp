#include "core/region.h"

#include <algorithm>
#include <cstddef>

namespace vorlen {

namespace {

struct Span {
    int32_t left;
    int32_t right;
};

// Appends bands from top to bottom and keeps the banded form unique: a band
// that touches the one before it and has the same spans extends that band.
class BandWriter {
public:
    explicit BandWriter(std::vector<Rect>& out) : out_(out) {}

    void add(int32_t top, int32_t bottom, std::span<const Span> spans) {
        if (top >= bottom || spans.empty()) return;
        if (hasBand_ && out_[lastBand_].bottom == top && sameSpansAsLast(spans)) {
            for (size_t i = lastBand_; i < out_.size(); ++i) out_[i].bottom = bottom;
            return;
        }
        hasBand_ = true;
        lastBand_ = out_.size();
        for (const Span& s : spans) out_.push_back(Rect{s.left, top, s.right, bottom});
    }

private:
    bool sameSpansAsLast(std::span<const Span> spans) const {
        if (out_.size() - lastBand_ != spans.size()) return false;
        for (size_t i = 0; i < spans.size(); ++i) {
            const Rect& r = out_[lastBand_ + i];
            if (r.left != spans[i].left || r.right != spans[i].right) return false;
        }
        return true;
    }

    std::vector<Rect>& out_;
    size_t lastBand_ = 0;
    bool hasBand_ = false;
};

// End of the band that starts at index first.
size_t bandEnd(std::span<const Rect> rects, size_t first) {
    size_t last = first + 1;
    while (last < rects.size() && rects[last].top == rects[first].top) ++last;
    return last;
}

bool sameSpans(std::span<const Rect> a, std::span<const Rect> b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const Rect& x, const Rect& y) { return x.left == y.left && x.right == y.right; });
}

// Whether rects already stand in the unique banded form.
bool isBanded(std::span<const Rect> rects) {
    size_t prevFirst = 0, prevEnd = 0;
    for (size_t first = 0; first < rects.size();) {
        const size_t end = bandEnd(rects, first);
        for (size_t i = first; i < end; ++i) {
            const Rect& r = rects[i];
            if (r.empty() || r.bottom != rects[first].bottom) return false;
            if (i > first && r.left <= rects[i - 1].right) return false;
        }
        if (prevEnd > 0) {
            const Rect& above = rects[prevFirst];
            if (rects[first].top < above.bottom) return false;
            if (rects[first].top == above.bottom &&
                sameSpans(rects.subspan(prevFirst, prevEnd - prevFirst), rects.subspan(first, end - first)))
                return false;
        }
        prevFirst = first;
        prevEnd = end;
        first = end;
    }
    return true;
}

// Sorts spans by their left side and joins those that overlap or touch.
void mergeSpans(std::vector<Span>& spans) {
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.left < b.left; });
    size_t n = 0;
    for (const Span& s : spans) {
        if (n > 0 && s.left <= spans[n - 1].right)
            spans[n - 1].right = std::max(spans[n - 1].right, s.right);
        else
            spans[n++] = s;
    }
    spans.resize(n);
}

}  // namespace

Region::Region(const Rect& r) {
    if (!r.empty()) rects_.push_back(r);
}

Region Region::fromRects(std::span<const Rect> rects) {
    Region result;
    if (isBanded(rects)) {
        result.rects_.assign(rects.begin(), rects.end());
        return result;
    }
    std::vector<Rect> byTop;
    std::vector<int32_t> ys;
    for (const Rect& r : rects) {
        if (r.empty()) continue;
        byTop.push_back(r);
        ys.push_back(r.top);
        ys.push_back(r.bottom);
    }
    std::sort(byTop.begin(), byTop.end(), [](const Rect& a, const Rect& b) { return a.top < b.top; });
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());

    // Sweep down the distinct tops and bottoms; between two of them the set of
    // rectangles crossing the line does not change.
    BandWriter out(result.rects_);
    std::vector<Rect> active;
    std::vector<Span> spans;
    size_t next = 0;
    for (size_t k = 0; k + 1 < ys.size(); ++k) {
        const int32_t top = ys[k], bottom = ys[k + 1];
        std::erase_if(active, [top](const Rect& r) { return r.bottom <= top; });
        while (next < byTop.size() && byTop[next].top <= top) active.push_back(byTop[next++]);
        spans.clear();
        for (const Rect& r : active) spans.push_back(Span{r.left, r.right});
        mergeSpans(spans);
        out.add(top, bottom, spans);
    }
    return result;
}

std::optional<Region> Region::fromBanded(std::span<const Rect> rects) {
    if (!isBanded(rects)) return std::nullopt;
    Region result;
    result.rects_.assign(rects.begin(), rects.end());
    return result;
}

Rect Region::bounds() const {
    if (rects_.empty()) return Rect{};
    Rect b{rects_.front().left, rects_.front().top, rects_.front().right, rects_.back().bottom};
    for (const Rect& r : rects_) {
        b.left = std::min(b.left, r.left);
        b.right = std::max(b.right, r.right);
    }
    return b;
}

Region Region::subtract(const Rect& cut) const {
    if (cut.empty()) return *this;
    Region result;
    result.rects_.reserve(rects_.size() + 2);
    BandWriter out(result.rects_);
    std::vector<Span> kept, trimmed;
    const std::span<const Rect> all(rects_);
    for (size_t first = 0; first < all.size();) {
        const size_t end = bandEnd(all, first);
        const int32_t top = all[first].top, bottom = all[first].bottom;
        kept.clear();
        trimmed.clear();
        for (size_t i = first; i < end; ++i) {
            const Span s{all[i].left, all[i].right};
            kept.push_back(s);
            if (s.right <= cut.left || s.left >= cut.right) {
                trimmed.push_back(s);
                continue;
            }
            if (s.left < cut.left) trimmed.push_back(Span{s.left, cut.left});
            if (s.right > cut.right) trimmed.push_back(Span{cut.right, s.right});
        }
        // The part of the band above the cut, the part beside it, the part below.
        const int32_t midTop = std::clamp(cut.top, top, bottom), midBottom = std::clamp(cut.bottom, top, bottom);
        out.add(top, midTop, kept);
        out.add(midTop, midBottom, trimmed);
        out.add(midBottom, bottom, kept);
        first = end;
    }
    return result;
}

}  // namespace vorlen
