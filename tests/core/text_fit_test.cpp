#include "core/text_fit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorlen {
namespace {

using K = FitKind;

struct FitCase {
    std::string name;
    std::vector<FitControl> controls;
    int32_t clientWidth;
    std::vector<Rect> rects;
    int32_t fittedWidth;
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class TextFit : public testing::TestWithParam<FitCase> {};

TEST_P(TextFit, WidensWhatIsCutAndMovesItsRow) {
    const FitCase& c = GetParam();
    const FittedLayout fitted = fitTexts(c.controls, c.clientWidth);
    EXPECT_EQ(fitted.clientWidth, c.fittedWidth);
    ASSERT_EQ(fitted.rects.size(), c.rects.size());
    for (size_t i = 0; i < c.rects.size(); ++i) {
        const Rect& r = fitted.rects[i];
        EXPECT_EQ(r, c.rects[i]) << "control " << i << " is " << r.left << "," << r.top << "," << r.right << ","
                                 << r.bottom;
    }
}

// A row of the dialog: a check box, a spin edit's edit and arrows, a label
// after them; below it a long label, which leaves the narrowest right margin
// (10); a separator across the dialog of 200.
const std::vector<FitControl> kRow = {
    {K::Text, {10, 10, 60, 22}, 50},  {K::Plain, {64, 8, 80, 24}, 0},   {K::Plain, {80, 8, 90, 24}, 0},
    {K::Text, {94, 10, 150, 22}, 40}, {K::Text, {10, 30, 190, 42}, 60}, {K::Stretch, {0, 50, 198, 52}, 0},
};

INSTANTIATE_TEST_SUITE_P(
    Table, TextFit,
    testing::Values(
        FitCase{"every text fits: nothing moves",
                kRow,
                200,
                {{10, 10, 60, 22},
                 {64, 8, 80, 24},
                 {80, 8, 90, 24},
                 {94, 10, 150, 22},
                 {10, 30, 190, 42},
                 {0, 50, 198, 52}},
                200},
        FitCase{"the check box widens and its row follows, gaps kept",
                {{K::Text, {10, 10, 60, 22}, 70}, kRow[1], kRow[2], kRow[3], kRow[4], kRow[5]},
                200,
                {{10, 10, 80, 22},
                 {84, 8, 100, 24},
                 {100, 8, 110, 24},
                 {114, 10, 170, 22},
                 {10, 30, 190, 42},
                 {0, 50, 198, 52}},
                200},
        FitCase{"the row runs into the margin: the dialog and its separator widen",
                {{K::Text, {10, 10, 60, 22}, 100}, kRow[1], kRow[2], kRow[3], kRow[4], kRow[5]},
                200,
                {{10, 10, 110, 22},
                 {114, 8, 130, 24},
                 {130, 8, 140, 24},
                 {144, 10, 200, 22},
                 {10, 30, 190, 42},
                 {0, 50, 208, 52}},
                210},
        FitCase{"the last label widens; the row below stays",
                {kRow[0], kRow[1], kRow[2], {K::Text, {94, 10, 150, 22}, 100}, kRow[4], kRow[5]},
                200,
                {{10, 10, 60, 22},
                 {64, 8, 80, 24},
                 {80, 8, 90, 24},
                 {94, 10, 194, 22},
                 {10, 30, 190, 42},
                 {0, 50, 202, 52}},
                204},
        FitCase{"a label alone in its row widens and moves nothing",
                {kRow[0], kRow[1], kRow[2], kRow[3], {K::Text, {10, 30, 190, 42}, 200}, kRow[5]},
                200,
                {{10, 10, 60, 22},
                 {64, 8, 80, 24},
                 {80, 8, 90, 24},
                 {94, 10, 150, 22},
                 {10, 30, 210, 42},
                 {0, 50, 218, 52}},
                220},
        FitCase{"a group box grows with the boxes it holds and keeps its room right of them",
                {{K::Group, {5, 5, 150, 40}, 60}, {K::Text, {15, 20, 60, 32}, 45}, {K::Text, {70, 20, 130, 32}, 80}},
                160,
                {{5, 5, 170, 40}, {15, 20, 60, 32}, {70, 20, 150, 32}},
                180},
        FitCase{"a group box too narrow for its own text widens",
                {{K::Group, {5, 5, 50, 40}, 70}, {K::Text, {15, 20, 40, 32}, 20}},
                100,
                {{5, 5, 75, 40}, {15, 20, 40, 32}},
                125},
        FitCase{"a control that only touches another's row is not in it",
                {{K::Text, {10, 10, 60, 20}, 80}, {K::Text, {70, 20, 90, 30}, 10}},
                100,
                {{10, 10, 90, 20}, {70, 20, 90, 30}},
                100}));

}  // namespace
}  // namespace vorlen
