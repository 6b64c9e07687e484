#pragma once
// The one error of every reader of a file format, and the one shape the
// readers share, so that a new format is a copy of its neighbour:
//
// - A format FORMAT lives in core/formats/FORMAT.h and .cpp: one reader and
//   one writer. The writer is PointsToFORMAT(store, ...) (CurveToFORMAT for
//   a curve), the reader PointsFromFORMAT(name, text, ...) (CurveFromFORMAT,
//   TemplateObjectFromFORMAT for what else a format holds). name is the file
//   as messages show it (core/base/ShownName.h), text the whole file; a
//   reader that takes its text in pieces is the class FORMATPointReader
//   (Take, then Finish), and PointsFromFORMAT is that class over one piece.
// - Inside the .cpp the syntax is walked by one class, FORMATReader
//   (GodotCurveReader, TiledJsonReader; CsvPointReader and JsonPointReader
//   for the two point texts), that keeps the points in a PointCollector
//   (PointReading.h) and reports every fault through one member,
//   Fail(place, what), which throws FormatError. A format too small for a
//   class (the point file's fixed layout) throws FormatError itself.
// - A FormatError holds the file, the place of the fault and what was
//   expected or found there. The place is how the format is best pointed
//   into: "line L" for a format of lines, "line L, column C" of the byte
//   (LineAndColumn, PointReading.h) for a text with a syntax, the key path
//   ("layers[0].objects[2].polyline[1].x") for a document whose values are
//   named, or nothing when the fault is the file as a whole. The words come
//   from PointReading.h where they are shared (a coordinate outside the
//   range, too many points, a quoted piece of the input).
// - The message is "FILE: PLACE: WHAT" (or "FILE: WHAT" without a place),
//   one line: the window shows it as it stands and zeptool prints it after
//   its "zeptool: ".
#include <string>
#include <utility>

#include "core/base/Errors.h"

namespace zeptra {

class FormatError : public Exception {
public:
    FormatError(std::string file, std::string place, std::string what)
        : Exception(file + ": " + (place.empty() ? "" : place + ": ") + what),
          file_(std::move(file)),
          place_(std::move(place)),
          what_(std::move(what)) {}

    const std::string& File() const { return file_; }
    // Empty when the fault is the file as a whole.
    const std::string& Place() const { return place_; }
    const std::string& What() const { return what_; }

private:
    std::string file_;
    std::string place_;
    std::string what_;
};

}  // namespace zeptra
