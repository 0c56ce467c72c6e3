#include "core/text_fit.h"

#include <algorithm>
#include <numeric>

namespace vorlen {

namespace {

bool sameRow(const Rect& a, const Rect& b) { return a.top < b.bottom && b.top < a.bottom; }

bool holds(const Rect& group, const Rect& r) {
    return r.left >= group.left && r.right <= group.right && r.top >= group.top && r.bottom <= group.bottom;
}

int32_t growthOf(const FitControl& c) {
    return c.kind == FitKind::Text || c.kind == FitKind::Group
               ? std::max<int32_t>(0, c.needed - static_cast<int32_t>(c.rect.width()))
               : 0;
}

}  // namespace

FittedLayout fitTexts(const std::vector<FitControl>& controls, int32_t clientWidth) {
    const size_t n = controls.size();
    std::vector<int32_t> shift(n, 0), grow(n, 0);
    for (size_t i = 0; i < n; ++i) grow[i] = growthOf(controls[i]);

    // Left to right: a control moves by the most that anything starting left
    // of it in its row moved and grew (a label may reach under the field after
    // it). A group box is not to the left of what it holds: they move together.
    std::vector<size_t> order(n);
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return controls[a].rect.left < controls[b].rect.left; });
    for (size_t j : order) {
        const FitControl& c = controls[j];
        if (c.kind == FitKind::Stretch) continue;
        for (size_t i : order) {
            const FitControl& left = controls[i];
            if (i == j || left.kind == FitKind::Stretch) continue;
            if (left.kind == FitKind::Group && holds(left.rect, c.rect))
                shift[j] = std::max(shift[j], shift[i]);  // what it holds moves with it
            else if (left.rect.left < c.rect.left && sameRow(left.rect, c.rect))
                shift[j] = std::max(shift[j], shift[i] + grow[i]);
        }
    }

    FittedLayout out;
    out.rects.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        Rect r = controls[i].rect;
        r.left += shift[i];
        r.right += shift[i] + grow[i];
        out.rects.push_back(r);
    }
    // A group box keeps the room it had right of what it holds.
    for (size_t g = 0; g < n; ++g) {
        if (controls[g].kind != FitKind::Group) continue;
        for (size_t i = 0; i < n; ++i)
            if (i != g && controls[i].kind != FitKind::Stretch && holds(controls[g].rect, controls[i].rect))
                out.rects[g].right = std::max(out.rects[g].right,
                                              out.rects[i].right + (controls[g].rect.right - controls[i].rect.right));
    }

    // The dialog keeps its narrowest right margin.
    int32_t margin = clientWidth, widest = 0;
    for (size_t i = 0; i < n; ++i) {
        if (controls[i].kind == FitKind::Stretch) continue;
        margin = std::min(margin, clientWidth - controls[i].rect.right);
        widest = std::max(widest, out.rects[i].right);
    }
    margin = std::max(margin, 0);
    out.clientWidth = std::max(clientWidth, widest + margin);
    for (size_t i = 0; i < n; ++i)
        if (controls[i].kind == FitKind::Stretch) out.rects[i].right += out.clientWidth - clientWidth;
    return out;
}

}  // namespace vorlen
