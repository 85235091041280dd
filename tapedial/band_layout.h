#pragma once

// Geometry of the heading band: what the control draws where, in twips of its
// picture (x to the right, y downward from the top edge). Plain logic; the
// control's paint handler only renders the list this produces.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tapedial {

// Twips per screen pixel at 96 dots per inch (1440 twips per inch).
inline constexpr int kTwipsPerPixel = 15;

// Number of degree positions on the band: 30 to each side of the centre.
inline constexpr int kPositions = 61;
inline constexpr int kCentrePosition = 30;

// Tick lengths in twips: multiples of 10, other multiples of 5, all others.
inline constexpr int kTickLong = 200;
inline constexpr int kTickMedium = 150;
inline constexpr int kTickShort = 100;
// Top edge of the labels (and their anchor points).
inline constexpr int kLabelTop = 250;

struct Rgb {
    std::uint8_t r, g, b;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};
inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kDarkRed{128, 0, 0};        // classic palette entry 4: the centre mark
inline constexpr Rgb kLightGrey{192, 192, 192};  // classic palette entry 7: label anchors

// The labels of degrees 0 to 360; an empty entry means the degree carries
// none. "N" at 0 and 360, the letters at the other multiples of 45, the number
// at the remaining multiples of 15.
using LabelTable = std::array<std::string, 361>;
LabelTable MakeLabelTable();
const LabelTable& Labels();

enum class ItemKind {
    kLine,   // vertical line from (x, 0) to (x, length)
    kPoint,  // a single point at (x, y)
    kText,   // text with its top-left corner at (x, y)
};

struct BandItem {
    ItemKind kind;
    double x;        // twips from the left edge (label anchors may be half twips)
    int y;           // 0 for lines
    int length;      // lines only: the line runs down to y = length
    int line_width;  // lines only: width in pixels
    Rgb colour;
    std::string text;  // kText only
    int position;      // 0..60, the degree position on the band (30 = centre)
    int degree;        // the degree drawn at that position, 0..360
    friend bool operator==(const BandItem&, const BandItem&) = default;
};

struct BandLayout {
    int tick_spacing;             // d: twips between two degree positions
    int start_degree;             // s: the degree at the left edge, 0..359
    std::vector<BandItem> items;  // in drawing order
};

// Width in twips of a label printed in the picture's font, rounded to a whole
// number.
using TextWidth = std::function<int(const std::string&)>;

// Whole twips divided by 60 rounded to the nearest whole number, halves to the
// even neighbour (3013 -> 50, 3030 -> 50, 3090 -> 52).
int TickSpacing(int pictureWidth);

// The degree at the left edge: 30 degrees before the heading, reduced into
// 0..359 for every heading (a heading of 370 starts like 10, one of -340
// like 20).
int StartDegree(std::int16_t heading);

// Everything to draw for a heading on a picture of the given size (twips):
// at each of the 61 positions the centre mark (position 30) or the tick
// lines, then the label's anchor point and text when the degree has a label.
// Degrees run from the start degree upward, 360 followed by 1, so north reads
// 360 when it follows 359 and 0 only at the left edge.
BandLayout LayoutBand(std::int16_t heading, int pictureWidth, int pictureHeight,
                      const TextWidth& textWidth);

// A twips coordinate on the screen, to the nearest pixel (halves upward).
int TwipsToPixels(double twips);

}  // namespace tapedial
