// The CSV and JSON import on arbitrary text. Whatever either reader accepts
// must come back unchanged through both writers and readers (export then
// import gives the same points); whatever it refuses gets one line that
// names the file. The first byte chooses the reader; for CSV the second
// also chooses where the text is cut in two, and the reader that takes the
// pieces as a pipe brings them must give the same outcome as the whole.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "core/base/Errors.h"
#include "core/formats/PointFile.h"
#include "core/formats/PointText.h"

namespace {

bool SamePoints(const zeptra::PointStore& a, const zeptra::PointStore& b) {
    return zeptra::PointFileImage(a) == zeptra::PointFileImage(b);
}

void CheckMessage(const zeptra::Exception& error, const char* name) {
    const std::string& message = error.Message();
    if (message.rfind(std::string(name) + ": line ", 0) != 0 || message.find('\n') != std::string::npos) std::abort();
}

// The outcome of reading CSV: the point file image, or the message.
std::string CsvOutcome(const std::string& text, std::size_t cut) {
    try {
        if (cut == std::string::npos) return zeptra::PointFileImage(zeptra::PointsFromCsv("fuzz.csv", text));
        zeptra::CsvPointReader reader("fuzz.csv");
        reader.Take(std::string_view(text).substr(0, cut));
        reader.Take(std::string_view(text).substr(cut));
        return zeptra::PointFileImage(reader.Finish());
    } catch (const zeptra::Exception& error) {
        return "refused: " + error.Message();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const bool json = data[0] & 1;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    const char* name = json ? "fuzz.json" : "fuzz.csv";
    if (!json && size > 1 && CsvOutcome(text, data[1] % (text.size() + 1)) != CsvOutcome(text, std::string::npos))
        std::abort();
    // The store is made only for what a reader accepts: a refused input
    // costs what the reader held, not a whole recording's arrays.
    std::optional<zeptra::PointStore> read;
    try {
        read = json ? zeptra::PointsFromJson(name, text) : zeptra::PointsFromCsv(name, text);
    } catch (const zeptra::Exception& error) {
        CheckMessage(error, name);
        return 0;
    }
    const zeptra::PointStore& store = *read;
    if (store.Count() < 0) std::abort();
    // Both exports of what was read read back as the same points.
    if (!SamePoints(zeptra::PointsFromCsv("again.csv", zeptra::PointsToCsv(store)), store)) std::abort();
    if (!SamePoints(zeptra::PointsFromJson("again.json", zeptra::PointsToJson(store)), store)) std::abort();
    return 0;
}
