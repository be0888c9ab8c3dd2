#include "model/design_file.h"

#include <memory>
#include <string>

#include "model/design_file_parts.h"
#include "model/paths.h"
#include "model/safe_file.h"

namespace tavix {

UndoPoint::UndoPoint() = default;
UndoPoint::~UndoPoint() = default;

void UndoPoint::Take(const Design& design) {
    if (copy_) {
        *copy_ = design;
    } else {
        copy_ = std::make_unique<Design>(design);
    }
}

bool UndoPoint::Restore(Design& design) const {
    if (!copy_) return false;
    design = *copy_;
    return true;
}

void UndoPoint::Clear() {
    copy_.reset();
}

WriteResult WriteBackup(Design& design, UndoPoint& undo, const FileTimestamp& when) {
    // The text is made first, so the copy holds the design as the file does.
    const std::string path = BackupPath();
    const std::string text = DesignFileText(design, path, when);
    undo.Take(design);
    // Written under the bare name it records, but told by its whole path.
    return Reported(BackupWholePath(), WriteFileAtomically(path, text));
}

WriteResult WriteLastSession(Design& design, AppState& app, const FileTimestamp& when) {
    app.DesignPath = LastSessionPath();
    return WriteDesign(design, app.DesignPath, when);
}

}  // namespace tavix
