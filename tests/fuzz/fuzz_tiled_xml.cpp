// Tiled's XML reader on arbitrary text: a .tmx map or a .tx template (with
// and without an object name, its template instances read from a fixed .tx
// and .tj). Whatever it accepts must come back unchanged through the .tx
// writer and the reader; whatever it refuses gets one line that names the
// file. The rest of the input also becomes an object name, with which the
// writer must still give a template the reader takes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "core/base/Errors.h"
#include "core/formats/PointFile.h"
#include "core/formats/TiledXml.h"

namespace {

void CheckMessage(const zeptra::Exception& error, const std::string& name) {
    const std::string& message = error.Message();
    const std::string unread = ": no other template here";
    const bool named = message.rfind(name + ": ", 0) == 0 || message.rfind("lap.tx: ", 0) == 0 ||
                       message.rfind("lap.tj: ", 0) == 0 ||
                       (message.size() > unread.size() && message.ends_with(unread));
    if (!named || message.find('\n') != std::string::npos) std::abort();
}

std::string ReadTemplate(const std::string& name) {
    if (name == "lap.tx") return "<template><object name=\"lap\"><polyline points=\"1.5,-2 3,4\"/></object></template>";
    if (name == "lap.tj")
        return "{\"type\":\"template\",\"object\":{\"name\":\"lap\",\"polyline\":[{\"x\":1.5,\"y\":-2}]}}";
    throw zeptra::Exception(name + ": no other template here");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::optional<std::string> objectName = data[0] % 2 ? std::optional<std::string>("lap") : std::nullopt;
    const std::string name = "fuzz.tmx";
    std::string image;
    try {
        const zeptra::PointStore store = zeptra::PointsFromTiledXml(name, text, objectName, ReadTemplate);
        image = zeptra::PointFileImage(store);
        const zeptra::PointStore again =
            zeptra::PointsFromTiledXml("again.tx", zeptra::PointsToTiledXmlTemplate(store, "lap"), objectName);
        if (zeptra::PointFileImage(again) != image) std::abort();
    } catch (const zeptra::Exception& error) {
        if (!image.empty()) std::abort();  // the writer's own output was refused
        CheckMessage(error, name);
    }
    // Any name still gives a template that reads as XML.
    zeptra::PointStore one;
    one.Append(-32768, 32767);
    const zeptra::PointStore named =
        zeptra::PointsFromTiledXml("named.tx", zeptra::PointsToTiledXmlTemplate(one, text));
    if (named.Count() != 1 || named.Xs()[0] != -32768 || named.Ys()[0] != 32767) std::abort();
    return 0;
}
