#include "tapedial/band_layout.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace tapedial {
namespace {

// Labels print 90 twips (6 pixels) per character.
int FixedWidth(const std::string& text) {
    return 90 * static_cast<int>(text.size());
}

constexpr int kWidth = 3013;  // the picture of the main window's band
constexpr int kHeight = 493;

BandLayout Layout(int heading) {
    return LayoutBand(static_cast<std::int16_t>(heading), kWidth, kHeight, FixedWidth);
}

struct Label {
    int position;
    std::string text;
    double x;
    friend bool operator==(const Label&, const Label&) = default;
};
void PrintTo(const Label& l, std::ostream* os) {
    *os << "{" << l.position << ", \"" << l.text << "\", " << l.x << "}";
}

std::vector<Label> LabelsOf(const BandLayout& layout) {
    std::vector<Label> labels;
    for (const BandItem& item : layout.items)
        if (item.kind == ItemKind::kText) labels.push_back({item.position, item.text, item.x});
    return labels;
}

std::vector<BandItem> At(const BandLayout& layout, int position) {
    std::vector<BandItem> items;
    for (const BandItem& item : layout.items)
        if (item.position == position) items.push_back(item);
    return items;
}

TEST(TapedialLabelTable, NumbersEvery15AndLettersEvery45) {
    const LabelTable& t = Labels();
    EXPECT_EQ(t[0], "N");
    EXPECT_EQ(t[360], "N");
    const char* letters[] = {"NE", "E", "SE", "S", "SW", "W", "NW"};
    for (int i = 1; i <= 7; ++i) EXPECT_EQ(t[std::size_t(45 * i)], letters[i - 1]);
    EXPECT_EQ(t[15], "15");
    EXPECT_EQ(t[105], "105");
    EXPECT_EQ(t[345], "345");
    int labelled = 0;
    for (int g = 0; g <= 360; ++g) {
        if (!t[std::size_t(g)].empty()) ++labelled;
        EXPECT_EQ(t[std::size_t(g)].empty(), g % 15 != 0) << g;
    }
    EXPECT_EQ(labelled, 25);
}

// Labels at the five labelled positions: the left edge, the centre (30) and
// the right edge (60), each anchored half its width left of its position.
TEST(TapedialLayoutBand, LabelsForTypicalHeadings) {
    const struct {
        int heading;
        std::vector<Label> labels;
    } cases[] = {
        // North under the centre mark, drawn as 360; 330 and 30 at the edges.
        {0,
         {{0, "330", -135}, {15, "345", 615}, {30, "N", 1455}, {45, "15", 2160}, {60, "30", 2910}}},
        // NE under the centre mark, 30 and 60 fifteen positions away.
        {45,
         {{0, "15", -90}, {15, "30", 660}, {30, "NE", 1410}, {45, "60", 2160}, {60, "75", 2910}}},
        // Degree 0 at the left edge, half of its label outside the picture.
        {30,
         {{0, "N", -45}, {15, "15", 660}, {30, "30", 1410}, {45, "NE", 2160}, {60, "60", 2910}}},
        {7, {{8, "345", 265}, {23, "N", 1105}, {38, "15", 1810}, {53, "30", 2560}}},
    };
    for (const auto& c : cases) EXPECT_EQ(LabelsOf(Layout(c.heading)), c.labels) << c.heading;
}

TEST(TapedialLayoutBand, DegreesRunThrough360To1) {
    const BandLayout layout = Layout(0);
    EXPECT_EQ(layout.start_degree, 330);
    EXPECT_EQ(At(layout, 29).front().degree, 359);
    EXPECT_EQ(At(layout, 30).front().degree, 360);
    EXPECT_EQ(At(layout, 31).front().degree, 1);
    EXPECT_EQ(At(layout, 60).front().degree, 30);
}

// Headings outside 0..359 draw as their compass direction; -330 is the lowest
// heading whose start degree needs a single turn, below it the reduction
// continues rather than running off the label table.
TEST(TapedialLayoutBand, HeadingsReduceToTheirDirection) {
    const std::pair<int, int> same[] = {{370, 10},  {360, 0},     {-30, 330}, {-330, 30},
                                        {-331, 29}, {-340, 20},   {-359, 1},  {-360, 0},
                                        {32767, 7}, {-32768, 352}};
    for (const auto& [heading, direction] : same) {
        const BandLayout a = Layout(heading);
        const BandLayout b = Layout(direction);
        EXPECT_EQ(a.start_degree, b.start_degree) << heading;
        EXPECT_TRUE(a.items == b.items) << heading;
        EXPECT_GE(a.start_degree, 0);
        EXPECT_LT(a.start_degree, 360);
    }
}

TEST(TapedialLayoutBand, TickLengthsAndCentreMark) {
    const BandLayout layout = Layout(0);  // 330 at the left edge
    auto lines = [&](int position) {
        std::vector<int> lengths;
        for (const BandItem& item : At(layout, position))
            if (item.kind == ItemKind::kLine) {
                EXPECT_EQ(item.x, position * 50);
                EXPECT_EQ(item.y, 0);
                lengths.push_back(item.length);
            }
        return lengths;
    };
    EXPECT_EQ(lines(0), (std::vector<int>{200, 150}));   // 330: multiple of 10 draws both
    EXPECT_EQ(lines(5), (std::vector<int>{150}));        // 335
    EXPECT_EQ(lines(1), (std::vector<int>{100}));        // 331
    EXPECT_EQ(lines(40), (std::vector<int>{200, 150}));  // 10
    EXPECT_EQ(lines(60), (std::vector<int>{200, 150}));  // 30

    // The centre: only the mark, the full picture height, 2 wide, dark red.
    const std::vector<BandItem> centre = At(layout, 30);
    ASSERT_EQ(centre.front().kind, ItemKind::kLine);
    EXPECT_EQ(centre.front().x, 1500);
    EXPECT_EQ(centre.front().length, kHeight);
    EXPECT_EQ(centre.front().line_width, 2);
    EXPECT_EQ(centre.front().colour, kDarkRed);
    EXPECT_EQ(lines(30).size(), 1u);

    int ticks = 0;
    for (const BandItem& item : layout.items)
        if (item.kind == ItemKind::kLine && item.position != 30) {
            EXPECT_EQ(item.line_width, 1);
            EXPECT_EQ(item.colour, kBlack);
            ++ticks;
        }
    EXPECT_EQ(ticks, 60 + 6);  // every position but the centre, plus 6 multiples of 10
}

TEST(TapedialLayoutBand, AnchorPointPrecedesEachLabel) {
    const BandLayout layout = LayoutBand(45, 3000, 493, [](const std::string&) { return 105; });
    int labels = 0;
    for (std::size_t i = 0; i < layout.items.size(); ++i) {
        const BandItem& item = layout.items[i];
        if (item.kind != ItemKind::kText) continue;
        ++labels;
        ASSERT_GT(i, 0u);
        const BandItem& point = layout.items[i - 1];
        EXPECT_EQ(point.kind, ItemKind::kPoint);
        EXPECT_EQ(point.colour, kLightGrey);
        EXPECT_EQ(point.x, item.x);
        EXPECT_EQ(point.y, kLabelTop);
        EXPECT_EQ(item.y, kLabelTop);
        EXPECT_EQ(item.colour, kBlack);
        EXPECT_EQ(item.x, item.position * 50 - 52.5);  // half twips are kept
    }
    EXPECT_EQ(labels, 5);
}

TEST(TapedialTickSpacing, WidthOverSixtyHalvesToEven) {
    const std::pair<int, int> cases[] = {{3013, 50}, {3000, 50}, {3029, 50}, {3030, 50},
                                         {3031, 51}, {3090, 52}, {2970, 50}, {2910, 48},
                                         {0, 0},     {29, 0},    {31, 1}};
    for (const auto& [width, d] : cases) EXPECT_EQ(TickSpacing(width), d) << width;
    EXPECT_EQ(Layout(0).tick_spacing, 50);
}

TEST(TapedialTwipsToPixels, NearestPixelHalvesUp) {
    const std::pair<double, int> cases[] = {{0, 0},    {1500, 100}, {7, 0},      {7.5, 1},
                                            {200, 13}, {-45, -3},   {-52.5, -3}, {-60, -4}};
    for (const auto& [twips, px] : cases) EXPECT_EQ(TwipsToPixels(twips), px) << twips;
}

}  // namespace
}  // namespace tapedial
