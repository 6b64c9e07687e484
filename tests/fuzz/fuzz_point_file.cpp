// The point file reader on arbitrary bytes. A file it accepts must be
// exactly the file the writer makes of the points it read (so no byte is
// ignored or invented); a file it refuses gets one line that names the file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/base/Errors.h"
#include "core/formats/PointFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string image(reinterpret_cast<const char*>(data), size);
    try {
        const zeptra::PointStore store = zeptra::PointsFromPointFile("fuzz.zep", image);
        if (store.Count() < 0 || zeptra::PointFileImage(store) != image) std::abort();
    } catch (const zeptra::Exception& error) {
        const std::string& message = error.Message();
        if (message.rfind("fuzz.zep: ", 0) != 0 || message.find('\n') != std::string::npos) std::abort();
        // Only a file of the wrong length or a negative count is refused.
        const bool negative = size >= 2 && (data[1] & 0x80) != 0;
        const std::size_t count = size >= 2 ? (data[0] | (data[1] << 8)) : 0;
        if (size >= 2 && !negative && size == 2 + 4 * count) std::abort();
    }
    return 0;
}
