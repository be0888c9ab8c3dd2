// The way of a printout on paper from the printer page to the printer: the
// folder its document is drawn in, the print dialog's choices for the job,
// and the job itself (print_queue.h). The printer page only draws; it hands
// a document that came out whole to SendToPrinter as the job PaperJobFor
// makes of it.
#pragma once

#include <functional>
#include <string>

#include "platform/print_queue.h"
#include "render/printer_page.h"

class QPrinter;

namespace tavix {

// The choices the print dialog made on `printer` for a job on paper: paper,
// copies and their collation, sides, and the dialog's own options.
PaperChoices PaperChoicesOf(const QPrinter& printer);

// The job that sends the whole PDF document `pdf`, named `title`, to the
// printer `printer` names (its default printer where it names none), with
// the options of its choices in the document's orientation. Made where the
// printer lives; the job itself knows nothing of it, and may be sent from
// any thread.
PaperJob PaperJobFor(const QPrinter& printer, const std::string& title, PageOrientation orientation,
                     std::string pdf);

// A folder of the user's own in the temporary folder ($TMPDIR, else /tmp)
// for one paper document, "tavix-print-" and mkdtemp's six letters or
// digits, the user's alone (mode 0700, set through its handle whatever the
// umask), held (locked) while it lives and removed with the printout's
// files when it goes. It is used only where its handle shows the folder
// mkdtemp made: the user's own, with no bits for anyone else; another
// folder put under its name is left as it is, and none is given. A folder
// that could not be held is removed at once and none is given: it would be
// left to the sweep of any other printout, document and all. Making one
// first removes the spool folders of printouts killed part-way, which
// nothing else would remove: only folders a printout made (the user's own
// and the user's alone, of that name, holding nothing but a printout's own
// files) that no living printout holds, each through the handle it was
// checked by.
class SpoolFolder {
  public:
    SpoolFolder();
    // The step that makes the folder from its pattern ("...XXXXXX"), as
    // mkdtemp does, in its place: for a test of what follows it.
    using FolderMaker = std::function<char*(char* pattern)>;
    explicit SpoolFolder(const FolderMaker& make);
    ~SpoolFolder();
    SpoolFolder(const SpoolFolder&) = delete;
    SpoolFolder& operator=(const SpoolFolder&) = delete;

    // The folder; empty where none could be made and held, and Why() says
    // why, in the system's words.
    const std::string& Path() const { return path_; }
    const std::string& Why() const { return why_; }
    // The path of the document in the folder, through the folder's handle
    // ("/proc/self/fd/N/printout.pdf") rather than its name, for every use
    // of the document: another folder renamed into the folder's name, or
    // the folder renamed away, changes nothing of where it leads. Empty
    // where there is no folder.
    const std::string& DocumentPath() const { return document_; }

    static constexpr const char* kPrefix = "tavix-print-";

  private:
    std::string path_;
    std::string why_;
    std::string document_;
    // The folder's name in the temporary folder, and handles of the two.
    std::string name_;
    int temporary_ = -1;
    int lock_ = -1;
};

}  // namespace tavix
