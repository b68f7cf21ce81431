#pragma once

namespace corvane {

// Window layouts are measured in twips (1/1440 inch); on screen one pixel is
// 15 twips (96 dots per inch).
constexpr int TwipsPerPixel = 15;

constexpr int twipsToPixels(int twips)
{
    return twips >= 0 ? (twips + TwipsPerPixel / 2) / TwipsPerPixel : -((-twips + TwipsPerPixel / 2) / TwipsPerPixel);
}

constexpr int pixelsToTwips(int pixels)
{
    return pixels * TwipsPerPixel;
}

}  // namespace corvane
