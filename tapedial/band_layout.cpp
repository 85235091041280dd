/*
 * Turns a heading and a picture size into the band's drawing list in twips. The tick spacing comes
 * from the width, the left-edge degree comes from the heading, and the labels come from a table
 * built once. Degrees stay in 0..360, so they index that table directly.
 */
#include "tapedial/band_layout.h"

#include <charconv>
#include <cmath>

namespace tapedial {

LabelTable MakeLabelTable() {
    LabelTable labels;
    // The numbered degrees first, every 15; the letters then replace the
    // multiples of 45.
    for (int degree = 1; degree <= 359; ++degree) {
        // Only multiples of 15 get a number here; 0 and 360 are left to the letter loop below.
        if (degree % 15 != 0) continue;
        // Degrees here have at most three digits, so eight bytes hold them.
        char digits[8];
        auto [end, ec] = std::to_chars(digits, digits + sizeof digits, degree);
        (void)ec;
        labels[static_cast<std::size_t>(degree)].assign(digits, end);
    }
    static constexpr const char* kLetters[] = {"N", "NE", "E", "SE", "S", "SW", "W", "NW", "N"};
    // Nine letters, so both 0 and 360 read N; the others overwrite the numbers at 45, 90 and so
    // on.
    for (int i = 0; i <= 8; ++i) labels[static_cast<std::size_t>(i * 45)] = kLetters[i];
    return labels;
}

const LabelTable& Labels() {
    // Built on first use and shared by every later call.
    static const LabelTable labels = MakeLabelTable();
    return labels;
}

int TickSpacing(int pictureWidth) {
    const int whole = pictureWidth / 60;
    const int rest = pictureWidth % 60;  // same sign as the width
    const int twice = 2 * (rest < 0 ? -rest : rest);
    const int step = pictureWidth < 0 ? -1 : 1;
    // Halves go to the even neighbour: 3030 keeps 50, while 3090 (whole 51, odd) becomes 52.
    if (twice > 60 || (twice == 60 && whole % 2 != 0)) return whole + step;
    return whole;
}

int StartDegree(std::int16_t heading) {
    // Two turns at most: -340 gives -370, then -10, then 350.
    int s = heading % 360 - 30;  // in -389..329
    while (s < 0) s += 360;
    return s;
}

BandLayout LayoutBand(std::int16_t heading, int pictureWidth, int pictureHeight,
                      const TextWidth& textWidth) {
    BandLayout layout;
    layout.tick_spacing = TickSpacing(pictureWidth);
    layout.start_degree = StartDegree(heading);
    layout.items.reserve(4 * kPositions);
    const LabelTable& labels = Labels();

    int g = layout.start_degree;
    for (int c = 0; c < kPositions; ++c) {
        const int x = c * layout.tick_spacing;
        auto line = [&](int length, int width, Rgb colour) {
            layout.items.push_back(
                {ItemKind::kLine, double(x), 0, length, width, colour, {}, c, g});
        };
        // The centre gets only its mark, no ticks.
        if (c == kCentrePosition) {
            line(pictureHeight, 2, kDarkRed);
        } else {
            // A multiple of 10 draws the long line and then the medium one, because it is also a
            // multiple of 5.
            if (g % 10 == 0) line(kTickLong, 1, kBlack);
            line(g % 5 == 0 ? kTickMedium : kTickShort, 1, kBlack);
        }
        const std::string& label = labels[static_cast<std::size_t>(g)];
        if (!label.empty()) {
            // The label is centred on x, so an odd width leaves a half twip.
            const double left = x - textWidth(label) / 2.0;
            layout.items.push_back({ItemKind::kPoint, left, kLabelTop, 0, 1, kLightGrey, {}, c, g});
            layout.items.push_back({ItemKind::kText, left, kLabelTop, 0, 1, kBlack, label, c, g});
        }
        // 361 becomes 1, so 360 is drawn and 0 appears only as the start degree.
        if (++g > 360) g -= 360;
    }
    return layout;
}

int TwipsToPixels(double twips) {
    // Halves round upward: -52.5 twips is -3.5 pixels, and adding 0.5 then flooring gives -3.
    return static_cast<int>(std::floor(twips / kTwipsPerPixel + 0.5));
}

}  // namespace tapedial
