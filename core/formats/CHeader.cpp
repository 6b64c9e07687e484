/*
 * Builds the text of a C header from a path's points, and checks or derives the identifier that
 * its names are built on. PointsToCHeader appends the parts in order, with the guard's fingerprint
 * computed first from the same name and points. It inserts the name as it stands, so the name must
 * already be a valid identifier; CIdentifierFrom makes one from a file name.
 */
#include "core/formats/CHeader.h"

#include <cstdint>

namespace zeptra {

namespace {

// Plain ASCII ranges keep the locale out of it, and a byte of a UTF-8 sequence is simply no
// letter, even where char is signed.
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// count must not exceed values.size(). Thirteen values give a line of 12 and a line of 1, with no
// comma after the last.
void AppendArray(std::string& out, const std::string& name, const std::vector<std::int16_t>& values, int count) {
    out += "static const int16_t " + name + "[" + (count == 0 ? "1" : "") + "] = {";
    if (count == 0) out += " 0";
    constexpr int PerLine = 12;
    for (int i = 0; i < count; ++i) {
        out += i % PerLine == 0 ? "\n    " : " ";
        out += std::to_string(values[static_cast<std::size_t>(i)]);
        if (i + 1 < count) out += ',';
    }
    out += count == 0 ? " };\n" : "\n};\n";
}

// 16 hexadecimal digits of the FNV-1a hash of the name and the points:
// the same path gives the same header, another path another guard.
std::string Fingerprint(const PointStore& store, const std::string& name) {
    std::uint64_t hash = 0xcbf29ce484222325u;
    const auto take = [&](unsigned char byte) {
        hash ^= byte;
        hash *= 0x100000001b3u;
    };
    for (const char c : name) take(static_cast<unsigned char>(c));
    // The 0 byte marks where the name ends, so its bytes cannot run on into those of the points.
    take(0);
    for (int i = 0; i < store.Count(); ++i)
        for (const std::int16_t value :
             {store.Xs()[static_cast<std::size_t>(i)], store.Ys()[static_cast<std::size_t>(i)]}) {
            // Shifts take the low byte first on every machine: -2 becomes 0xFFFE and is hashed as
            // FE, then FF.
            const auto bits = static_cast<std::uint16_t>(value);
            take(static_cast<unsigned char>(bits & 0xFF));
            take(static_cast<unsigned char>(bits >> 8));
        }
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string text(16, '0');
    for (int i = 15; i >= 0; --i, hash >>= 4) text[static_cast<std::size_t>(i)] = Digits[hash & 0xF];
    return text;
}

}  // namespace

bool IsCIdentifier(const std::string& name) {
    if (name.empty() || !IsLetter(name[0])) return false;
    for (const char c : name)
        if (!IsLetter(c) && !IsDigit(c)) return false;
    return true;
}

bool IsUnreservedCName(const std::string& name) {
    // IsCIdentifier goes first because it refuses an empty name, on which front() and back() are
    // undefined.
    return IsCIdentifier(name) && name.front() != '_' && name.back() != '_' && name.find("__") == std::string::npos;
}

std::string CIdentifierFrom(const std::string& baseName) {
    std::string out;
    for (const char c : baseName) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) == 0x80) continue;  // the rest of a UTF-8 sequence
        const char kept = (IsLetter(c) && c != '_') || IsDigit(c) ? c : '_';
        // Skips leading and repeated underscores, so at most one is left to drop at the end:
        // "--a--b." gives "a_b_", then "a_b".
        if (kept == '_' && (out.empty() || out.back() == '_')) continue;
        out += kept;
    }
    if (!out.empty() && out.back() == '_') out.pop_back();
    if (out.empty()) return "path";
    if (IsDigit(out[0])) out.insert(0, "path_");
    return out;
}

std::string PointsToCHeader(const PointStore& store, const std::string& name, bool inPicturePixels) {
    const int count = store.Count();
    const std::string guard = "ZEPTRA_PATH_" + name + "_" + Fingerprint(store, name) + "_H";
    std::string out;
    out.reserve(400 + static_cast<std::size_t>(count) * 16);
    out += "/* " + name + ": " + std::to_string(count) + (count == 1 ? " point" : " points") +
           " of a path recorded with zeptra, in " + (inPicturePixels ? "the background picture's" : "canvas") +
           " pixels.\n"
           " * for (int i = 0; i < " +
           name + "_COUNT; ++i) use(" + name + "_x[i], " + name + "_y[i]); */\n";
    // The guard must precede the clash check, or a second inclusion of this header would meet its
    // own _COUNT and stop at the #error.
    out += "#ifndef " + guard + "\n#define " + guard + "\n\n";
    // Another path of this name got here first: two inputs whose names
    // became one identifier, or a name given twice.
    out += "#ifdef " + name + "_COUNT\n#error \"another path header already defines " + name +
           ": export one of them with another --name\"\n#endif\n\n";
    out += "#include <stdint.h>\n\n";
    out += "#define " + name + "_COUNT " + std::to_string(count) + "\n\n";
    AppendArray(out, name + "_x", store.Xs(), count);
    AppendArray(out, name + "_y", store.Ys(), count);
    out += "\n#endif\n";
    return out;
}

}  // namespace zeptra
