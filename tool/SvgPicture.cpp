#include "tool/SvgPicture.h"

#include <algorithm>
#include <cstdio>

#include "core/canvas/CanvasPixels.h"
#include "core/formats/CurveDecimals.h"

namespace zeptool {

namespace {

std::string Hex(std::uint8_t level) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", level, level, level);
    return text;
}

// A pixel's centre: SVG coordinates run along pixel edges.
// Pixel p covers p..p + 1, so -1 is centred on -0.5.
std::string Centre(std::int64_t pixel) {
    return pixel >= 0 ? std::to_string(pixel) + ".5" : "-" + std::to_string(-pixel - 1) + ".5";
}

// A curve coordinate of n / scale pixels on the SVG's pixel-edge grid: the
// dot's centre pixel is (x - 1, y - 1), whose centre is x - 0.5, written
// as (2 n - scale) / (2 scale) so that it stays exact.
std::string CurveCentre(std::int64_t n, std::int64_t scale) { return zeptra::CurveDecimal(2 * n - scale, 2 * scale); }

std::string CurvePathData(const zeptra::CurvePath& curve) {
    const std::int64_t s = curve.Scale;
    const auto point = [&](std::int64_t x, std::int64_t y) { return CurveCentre(x, s) + " " + CurveCentre(y, s); };
    std::string d = "M " + point(curve.Nodes[0].X, curve.Nodes[0].Y);
    for (std::size_t i = 1; i < curve.Nodes.size(); ++i) {
        const zeptra::CurveNode& a = curve.Nodes[i - 1];
        const zeptra::CurveNode& b = curve.Nodes[i];
        d += " C " + point(a.X + a.OutX, a.Y + a.OutY) + " " + point(b.X + b.InX, b.Y + b.InY) + " " + point(b.X, b.Y);
    }
    return d;
}

}  // namespace

std::string SvgPicture(const zeptra::PointStore& store, const CanvasGeometry& g, const zeptra::CurvePath* curve,
                       const SvgBackground* background) {
    const std::string w = std::to_string(g.TotalWidth());
    const std::string h = std::to_string(g.TotalHeight());
    std::string svg =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"" +
        w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " + h + "\" shape-rendering=\"crispEdges\">\n";
    // The dot once, each of its 49 pixels a square of its grey.
    svg += "<defs>\n<g id=\"dot\">\n";
    for (int row = 0; row < zeptra::DotSize; ++row)
        for (int column = 0; column < zeptra::DotSize; ++column)
            svg += "<rect x=\"" + std::to_string(column) + "\" y=\"" + std::to_string(row) +
                   "\" width=\"1\" height=\"1\" fill=\"" + Hex(zeptra::DotSprite[row][column]) + "\"/>\n";
    svg += "</g>\n";
    // A drawable area of no pixels shows no picture.
    const bool picture = background && g.Width > 0 && g.Height > 0;
    const std::string border = std::to_string(g.Border);
    if (picture)
        svg += "<clipPath id=\"drawable\"><rect x=\"" + border + "\" y=\"" + border + "\" width=\"" +
               std::to_string(g.Width) + "\" height=\"" + std::to_string(g.Height) + "\"/></clipPath>\n";
    svg += "</defs>\n";
    svg += "<rect width=\"" + w + "\" height=\"" + h + "\" fill=\"#000000\"/>\n";
    // 1:1, never scaled or smoothed. The reference holds no character that
    // XML would read (percent-encoded, or base64).
    if (picture)
        svg += "<image x=\"" + border + "\" y=\"" + border + "\" width=\"" + std::to_string(background->Width) +
               "\" height=\"" + std::to_string(background->Height) +
               "\" preserveAspectRatio=\"none\" image-rendering=\"optimizeSpeed\" clip-path=\"url(#drawable)\" "
               "xlink:href=\"" +
               background->Href + "\"/>\n";
    // The frame's lines run through the centres of the pixels of columns
    // Border - 1 and Border + Width - 1, rows likewise; a negative size
    // puts the second line before the first.
    const std::int64_t first = std::int64_t{g.Border} - 1;
    const std::int64_t right = std::int64_t{g.Border} + g.Width - 1;
    const std::int64_t bottom = std::int64_t{g.Border} + g.Height - 1;
    const std::int64_t x0 = std::min(first, right), x1 = std::max(first, right);
    const std::int64_t y0 = std::min(first, bottom), y1 = std::max(first, bottom);
    svg += "<rect x=\"" + Centre(x0) + "\" y=\"" + Centre(y0) + "\" width=\"" + std::to_string(x1 - x0) +
           "\" height=\"" + std::to_string(y1 - y0) + "\" fill=\"none\" stroke=\"#808080\" stroke-width=\"1\"/>\n";
    if (curve && curve->Nodes.size() > 1) {
        svg += "<path fill=\"none\" stroke=\"#808080\" stroke-width=\"1\" d=\"" + CurvePathData(*curve) + "\"/>\n";
    } else if (store.Count() > 1) {
        svg += "<polyline fill=\"none\" stroke=\"#808080\" stroke-width=\"1\" points=\"";
        for (int i = 0; i < store.Count(); ++i) {
            // The dot's centre pixel is (x - 1, y - 1).
            if (i) svg += ' ';
            svg += Centre(store.Xs()[i] - 1) + "," + Centre(store.Ys()[i] - 1);
        }
        svg += "\"/>\n";
    }
    for (int i = 0; i < store.Count(); ++i)
        svg += "<use xlink:href=\"#dot\" x=\"" + std::to_string(store.Xs()[i] - zeptra::DotOffset) + "\" y=\"" +
               std::to_string(store.Ys()[i] - zeptra::DotOffset) + "\"/>\n";
    svg += "</svg>\n";
    return svg;
}

}  // namespace zeptool
