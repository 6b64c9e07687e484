// zeptool's path edits on arbitrary input: a path and a list of operation
// words. The parser either gives operations or refuses with one line; the
// operations either give a path the point file can hold (at most 32767
// points, every coordinate 16-bit) or refuse with one line. Each
// simplification of a short path gives the points the plain recursion
// gives. On the path read and on each result: info's figures (the JSON
// parses and says what the text says), join, and play's step rule with a
// speed and tick count taken from the path.
//
// Input: byte 0 is the number of points (up to 255), then 4 bytes a point
// (x, y little-endian 16-bit; a short input gives fewer points), then the
// operation words, each ended by a NUL byte or the end.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/canvas/CanvasExtent.h"
#include "core/paths/OperationList.h"
#include "core/paths/Path.h"
#include "core/paths/PathErrors.h"
#include "core/paths/PathOperations.h"
#include "core/paths/PathStatistics.h"
#include "core/paths/PlaybackSteps.h"

#include <nlohmann/json.hpp>

namespace {

void RequireOneLine(const zeptra::Exception& error) {
    const std::string& message = error.Message();
    if (message.empty() || message.find('\n') != std::string::npos) std::abort();
}

void RequireFileForm(const zeptra::Path& path) {
    if (path.size() > 32767) std::abort();
    for (const zeptra::PathPoint& p : path)
        if (p.X < -32768 || p.X > 32767 || p.Y < -32768 || p.Y > 32767) std::abort();
}

// The plain recursion: every span scanned, squared distances compared as
// exact fractions (|AP|^2 - (AP.AB)^2 / |AB|^2 inside the segment).
__extension__ typedef __int128 Wide;
struct Exact {
    Wide num, den;
};
bool Greater(Exact a, Exact b) { return a.num * b.den > b.num * a.den; }

Exact SquaredToSegment(zeptra::PathPoint p, zeptra::PathPoint a, zeptra::PathPoint b) {
    const Wide abx = b.X - a.X, aby = b.Y - a.Y, apx = p.X - a.X, apy = p.Y - a.Y;
    const Wide dot = apx * abx + apy * aby, len2 = abx * abx + aby * aby, ap2 = apx * apx + apy * apy;
    if (len2 == 0 || dot <= 0) return {ap2, 1};
    if (dot >= len2) return {Wide{p.X - b.X} * (p.X - b.X) + Wide{p.Y - b.Y} * (p.Y - b.Y), 1};
    return {ap2 * len2 - dot * dot, len2};
}

// EPS squared as a fraction when it has few digits (others are left out).
bool SquaredTolerance(const zeptra::Decimal& eps, Exact& squared) {
    if (eps.Digits.size() > 12 || eps.Scale > 12) return false;
    Wide value = std::stoll(eps.Digits), scale = 1;
    for (std::size_t i = 0; i < eps.Scale; ++i) scale *= 10;
    squared = {value * value, scale * scale};
    return true;
}

zeptra::Path PlainSimplified(const zeptra::Path& path, Exact eps2) {
    if (path.size() <= 2) return path;
    std::vector<bool> kept(path.size(), false);
    kept.front() = kept.back() = true;
    std::vector<std::pair<std::size_t, std::size_t>> spans{{0, path.size() - 1}};
    while (!spans.empty()) {
        const auto [a, b] = spans.back();
        spans.pop_back();
        Exact most{-1, 1};
        std::size_t at = a;
        for (std::size_t i = a + 1; i < b; ++i) {
            const Exact d = SquaredToSegment(path[i], path[a], path[b]);
            if (Greater(d, most)) {
                most = d;
                at = i;
            }
        }
        if (at != a && Greater(most, eps2)) {
            kept[at] = true;
            spans.push_back({a, at});
            spans.push_back({at, b});
        }
    }
    zeptra::Path out;
    for (std::size_t i = 0; i < path.size(); ++i)
        if (kept[i]) out.push_back(path[i]);
    return out;
}

// info's figures, join and play's step rule on a path of the point file.
void CheckFigures(const zeptra::Path& path) {
    const zeptra::PathStatistics figures = zeptra::StatisticsOf(zeptra::StoreOf(path, "fuzz"));
    const std::string text = zeptra::StatisticsText(figures);
    const nlohmann::json json = nlohmann::json::parse(zeptra::StatisticsJson(figures));
    if (json["points"].get<std::size_t>() != path.size()) std::abort();
    if (text.find("points: " + std::to_string(path.size()) + "\n") != 0) std::abort();
    if (figures.Step) {
        const auto& step = *figures.Step;
        // The mean lies between the shortest and the longest step, and the
        // length is the mean times the steps, give or take the roundings.
        if (step.MinTenths > step.MeanTenths || step.MeanTenths > step.MaxTenths) std::abort();
        const auto steps = static_cast<std::int64_t>(path.size() - 1);
        if (std::llabs(figures.LengthTenths - step.MeanTenths * steps) > steps + 1) std::abort();
        if (json["step_mean"].get<double>() * 10 - static_cast<double>(step.MeanTenths) > 0.01) std::abort();
    }
    if (2 * path.size() <= 32767) {
        zeptra::Path twice = path;
        twice.insert(twice.end(), path.begin(), path.end());
        if (zeptra::Joined({path, {}, path}) != twice) std::abort();
    } else {
        try {
            zeptra::Joined({path, path});
            std::abort();
        } catch (const zeptra::PathResultError& error) {
            RequireOneLine(error);
        }
    }
    // A speed from 1/64 to 1024 and a tick count from the first point.
    if (path.empty()) return;
    const double speed = (static_cast<std::uint16_t>(path[0].X) + 1) / 64.0;
    const std::int64_t ticks = static_cast<std::uint16_t>(path[0].Y);
    const std::int64_t steps = zeptra::StepsAfterTicks(ticks, speed);
    if (steps < 0 || static_cast<double>(steps) > static_cast<double>(ticks) * speed + 1 ||
        zeptra::StepsAfterTicks(ticks + 1, speed) < steps)
        std::abort();
    const int count = static_cast<int>(path.size());
    for (bool loop : {false, true}) {
        const zeptra::PlaybackPosition at = zeptra::PositionAfter(count / 2, count, steps, loop);
        if (at.Shown < 0 || at.Shown > count || (!loop && at.Shown != std::min<std::int64_t>(count, count / 2 + steps)))
            std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t wanted = data[0];
    std::size_t at = 1;
    zeptra::Path path;
    while (path.size() < wanted && at + 4 <= size) {
        const auto x = static_cast<std::int16_t>(data[at] | (data[at + 1] << 8));
        const auto y = static_cast<std::int16_t>(data[at + 2] | (data[at + 3] << 8));
        path.push_back({x, y});
        at += 4;
    }
    std::vector<std::string> words;
    std::string word;
    for (; at < size; ++at) {
        if (data[at] == 0) {
            words.push_back(word);
            word.clear();
        } else {
            word += static_cast<char>(data[at]);
        }
    }
    if (!word.empty()) words.push_back(word);

    CheckFigures(path);
    std::vector<zeptra::Operation> operations;
    try {
        operations = zeptra::ParseOperationList(words);
    } catch (const zeptra::PathArgumentError& error) {
        RequireOneLine(error);
        return 0;
    }
    // One operation at a time, so that each step's result is checked on
    // its own.
    const zeptra::CanvasExtent picture = zeptra::CanvasExtentOf(30, 320, 240);
    for (const zeptra::Operation& op : operations) {
        const zeptra::Path before = path;
        try {
            path = zeptra::ApplyOperations(path, {op}, picture);
        } catch (const zeptra::PathResultError& error) {
            RequireOneLine(error);
            return 0;
        }
        RequireFileForm(path);
        Exact eps2{};
        if (op.Kind == zeptra::OperationKind::Simplify && before.size() <= 512 && SquaredTolerance(op.Distance, eps2) &&
            PlainSimplified(before, eps2) != path)
            std::abort();
        CheckFigures(path);
    }
    // What the edits give is what the point file takes.
    if (zeptra::PathOf(zeptra::StoreOf(path, "fuzz")) != path) std::abort();
    return 0;
}
