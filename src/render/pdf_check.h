// Whether a printed PDF file came out whole. The Qt PDF writer goes on past
// its file's write errors (a full disk, a file-size limit) and reports
// success, so the printer page reads the file back before it lets it replace
// the old one. Plain C++.
//
// A whole file ends with "startxref", the offset of its cross-reference
// table and "%%EOF"; the table begins with "xref" at that offset, and every
// object in use that it lists ("oooooooooo ggggg n") begins at its offset
// with "N G obj". The writer counts its offsets by what it meant to write,
// so a chunk lost or cut anywhere moves or removes what they point at.
#pragma once

#include <string>
#include <string_view>

namespace tavix {

struct PdfCheck {
    bool whole = false;
    std::string reason;  // what is wrong, for logs and tests; empty when whole
};

PdfCheck CheckPdfWhole(std::string_view bytes);

}  // namespace tavix
