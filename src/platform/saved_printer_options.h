// The options saved for a printer, or for an instance of it ("Office/draft":
// the queue with settings the user saved under a name of their own), in the
// lpoptions files, read with the printing library's (CUPS) own readers as
// cupsGetNamedDest reads them, without a single request to the printing
// system: the library's own look-up asks the printing system first and,
// where it stops answering, searches on with waits of its own far past the
// program's limit. Nothing here knows Qt.
#pragma once

#include <string>

#include "platform/paper_job_options.h"

namespace tavix {

// The options saved for the queue, or for its instance where `instance` is
// not empty, as the printing library gives them: the system's file
// ($CUPS_SERVERROOT/lpoptions, else /etc/cups/lpoptions) first, then the
// user's ($HOME/.cups/lpoptions; with no HOME, the home folder of the
// user's account), each value of the user's replacing the system's. In each
// file only the first "Dest" or "Default" line for the printer counts; the
// printer's name and the instance's match whatever their case, and a line
// for the queue does not apply to its instances, nor an instance's line to
// the queue. The library reads the lines (cupsFileGetConf: comments, lines
// of at most 8191 bytes, a file compressed with gzip unpacked) and the
// options on them (cupsParseOptions: quotes, backslashes, collections in
// braces, "name" for true and "noname" for false, a later option replacing
// an earlier one of the same name whatever its case). A file that cannot
// be read, is not a plain file, or is larger than 16 MiB as the library
// reads it, counts as empty: a pipe, a device or a huge file never holds
// the reader up. Options that come from the printer's own attributes are
// not among them: the printing system gives a job the queue's defaults
// itself. (Where a file names one of the queue's own defaults in other
// case, "Job-Priority", the library spells it as the queue does; here it
// keeps the file's spelling, which the printing system takes alike.)
JobOptions SavedPrinterOptions(const std::string& queue, const std::string& instance);

}  // namespace tavix
