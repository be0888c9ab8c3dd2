// What the writer, the reader and the backup copies of the design file share.
// For the design file's own sources.
#pragma once

#include <string>
#include <string_view>

#include "model/design_file.h"
#include "model/safe_file.h"

namespace tavix {

// The reader's repair of a correction point: a current or deflection that
// does not rise above the one of the point before is set a hundredth above it
// (added in double precision, then held as a float).
float RaisedAbove(float value, float previous);

// The choices of the computed scales 5 to 10 follow the whole of the older
// layout, after the text styles: a reader of that layout stops before them,
// and a design without such choices writes nothing more.
inline constexpr std::string_view kLaterListsHeading = "Deleted tics and labels of scales 5 to 10:";
inline constexpr int kFirstLaterScale = 5;

// What the user is told of the write of the file `path`: nothing when it
// succeeded.
WriteResult Reported(const std::string& path, const FileWriteResult& file);

}  // namespace tavix
