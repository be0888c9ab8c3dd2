// The options saved for a printer or an instance of it in the lpoptions
// files, read without asking the printing system: row by row, what the
// printing library itself gives for the same files (cupsGetNamedDest, on
// the tests' own scheduler), less what it takes from the printer's own
// attributes.
#include <cups/file.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/saved_printer_options.h"
#include "support/private_printer.h"
#include "support/scratch_files.h"

namespace tavix {
namespace {

using namespace std::string_literals;
using testing_files::PrivatePrinter;
using testing_files::TempFolder;
using Options = std::map<std::string, std::string>;

// An environment variable set (or unset) for the length of a scope.
class ScopedVariable {
  public:
    ScopedVariable(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedVariable() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

  private:
    const char* name_;
    std::optional<std::string> old_;
};

std::pair<std::string, std::string> Split(const std::string& printer) {
    const std::size_t slash = printer.find('/');
    if (slash == std::string::npos) return {printer, ""};
    return {printer.substr(0, slash), printer.substr(slash + 1)};
}

// Every option the library gives for the printer with the files as they are
// now. The library reads HOME and CUPS_SERVERROOT once in each thread, when
// it first needs them: a thread of its own sees the row's.
Options LibraryOptions(const std::string& printer) {
    const auto [queue, instance] = Split(printer);
    Options options;
    std::thread asking([&, queue = queue, instance = instance] {
        cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.c_str(),
                                             instance.empty() ? nullptr : instance.c_str());
        if (dest == nullptr) return;
        for (int i = 0; i < dest->num_options; ++i) {
            options[dest->options[i].name] = dest->options[i].value;
        }
        cupsFreeDests(1, dest);
    });
    asking.join();
    return options;
}

Options Ours(const std::string& printer, bool* unique = nullptr) {
    const auto [queue, instance] = Split(printer);
    const JobOptions list = SavedPrinterOptions(queue, instance);
    std::set<std::string> names;
    for (const auto& option : list) {
        std::string name = option.first;
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        names.insert(name);
    }
    if (unique != nullptr) *unique = names.size() == list.size();
    return Options(list.begin(), list.end());
}

// The name as the printer spells it, where it has an option of that name in
// any case.
std::string SpelledAs(const std::string& name, const Options& printers) {
    for (const auto& option : printers) {
        if (::strcasecmp(option.first.c_str(), name.c_str()) == 0) return option.first;
    }
    return name;
}

// The text, then `blankLines` empty lines, compressed with gzip as the
// library compresses what it writes.
void WriteCompressed(const std::string& path, const std::string& text, std::size_t blankLines = 0) {
    cups_file_t* file = cupsFileOpen(path.c_str(), "w1");
    ASSERT_NE(file, nullptr) << path;
    cupsFilePuts(file, text.c_str());
    const std::string blank(std::size_t{1} << 20, '\n');
    for (std::size_t left = blankLines; left > 0;) {
        const std::size_t some = std::min(left, blank.size());
        cupsFileWrite(file, blank.data(), some);
        left -= some;
    }
    ASSERT_EQ(cupsFileClose(file), 0);
}

std::string Show(const Options& options) {
    std::string text;
    for (const auto& [name, value] : options) text += "  " + name + "=" + value + "\n";
    return text.empty() ? "  (none)\n" : text;
}

// Where the library and the reader look for the files.
enum class Places {
    kScratch,       // HOME and CUPS_SERVERROOT name the row's scratch folders
    kNoHome,        // HOME unset: the home folder of the user's account
    kNoServerRoot,  // CUPS_SERVERROOT unset: the system's own folder
};

struct Row {
    const char* what;
    // The system's file and the user's ($HOME/.cups/lpoptions); none where
    // the file is missing.
    std::optional<std::string> system;
    std::optional<std::string> user;
    // The printer looked up: "Office", or "Office/draft" for an instance.
    std::string printer = "Office";
    // What the files give it; none where that depends on the machine (a
    // folder of the machine's own), and only the library's word counts.
    std::optional<Options> expected;
    Places places = Places::kScratch;
    // Set up more in the scratch folders (the system's and the home).
    void (*prepare)(const std::string& root, const std::string& home) = nullptr;
};

class SavedPrinterOptionsTest : public testing::Test {
  protected:
    static void SetUpTestSuite() { printer_ = std::make_unique<PrivatePrinter>(); }
    static void TearDownTestSuite() { printer_.reset(); }
    void SetUp() override { TAVIX_START_PRIVATE_PRINTER(*printer_); }

    // Each row's files are written afresh; the reader gives what the
    // library gives, option for option, but for the printer's attributes
    // and defaults (what the library gives with no files at all, the same
    // value: no row sets an option to the printer's own value, which could
    // not be told from it).
    static void Check(const std::vector<Row>& rows) {
        for (const Row& row : rows) {
            SCOPED_TRACE(row.what);
            TempFolder root, home;
            std::filesystem::create_directory(home / ".cups");
            if (row.system) testing_files::WriteBytes(root / "lpoptions", *row.system);
            if (row.user) testing_files::WriteBytes(home / ".cups/lpoptions", *row.user);
            if (row.prepare != nullptr) row.prepare(root.path(), home.path());

            TempFolder emptyRoot, emptyHome;
            Options bare;
            {
                const ScopedVariable noSystem("CUPS_SERVERROOT", emptyRoot.path());
                const ScopedVariable noUser("HOME", emptyHome.path());
                bare = LibraryOptions(row.printer);
            }
            ASSERT_FALSE(bare.empty()) << "the library found no printer " << row.printer;

            const ScopedVariable system("CUPS_SERVERROOT",
                                        row.places == Places::kNoServerRoot
                                            ? std::nullopt
                                            : std::optional<std::string>(root.path()));
            const ScopedVariable user("HOME", row.places == Places::kNoHome
                                                  ? std::nullopt
                                                  : std::optional<std::string>(home.path()));
            Options library;
            for (const auto& [name, value] : LibraryOptions(row.printer)) {
                const auto attribute = bare.find(name);
                if (attribute == bare.end() || attribute->second != value) library[name] = value;
            }
            bool unique = false;
            const Options ours = Ours(row.printer, &unique);
            // Where the files name one of the printer's own options in
            // other case, the library keeps the printer's spelling.
            Options spelled;
            for (const auto& [name, value] : ours) spelled[SpelledAs(name, bare)] = value;
            EXPECT_TRUE(unique) << "an option named twice, in some case";
            EXPECT_EQ(spelled, library) << "read:\n"
                                        << Show(ours) << "the library:\n"
                                        << Show(library);
            if (row.expected) {
                EXPECT_EQ(ours, *row.expected) << "read:\n" << Show(ours);
            }
        }
    }

  private:
    static std::unique_ptr<PrivatePrinter> printer_;
};

std::unique_ptr<PrivatePrinter> SavedPrinterOptionsTest::printer_;

// Which line applies to a printer: the printer's own, and for an instance
// the instance's alone, whatever the case of the names; in each file the
// first that applies.
TEST_F(SavedPrinterOptionsTest, TheLineOfThePrinterOrItsInstanceApplies) {
    const std::string both =
        "Dest Office/draft job-priority=10 print-quality=3\n"
        "Dest Office job-priority=70 output-bin=top\n"
        "Dest Lab job-priority=5\n";
    Check({
        {"an instance takes its own line", std::nullopt, both, "Office/draft",
         Options{{"job-priority", "10"}, {"print-quality", "3"}}},
        {"the queue takes its own line, not its instance's", std::nullopt, both, "Office",
         Options{{"job-priority", "70"}, {"output-bin", "top"}}},
        {"another printer's line", std::nullopt, both, "Lab", Options{{"job-priority", "5"}}},
        {"an instance does not inherit its queue's line, after it", std::nullopt,
         "Dest Office job-priority=70\n", "Office/draft", Options{}},
        {"an instance does not inherit its queue's line, before it", std::nullopt,
         "Dest Office job-priority=70\nDest Office/draft output-bin=top\n", "Office/draft",
         Options{{"output-bin", "top"}}},
        {"an instance of another name", std::nullopt, "Dest Office/photo job-priority=70\n",
         "Office/draft", Options{}},
        {"names and keywords in any case", std::nullopt,
         "DEST office/DRAFT job-priority=10\ndefault OFFICE output-bin=top\n", "Office/draft",
         Options{{"job-priority", "10"}}},
        {"the queue's line in other case", std::nullopt,
         "DEST office/DRAFT job-priority=10\ndefault OFFICE output-bin=top\n", "Office",
         Options{{"output-bin", "top"}}},
        {"a name that only begins like the printer's", std::nullopt,
         "Dest Offices job-priority=10\nDest Off output-bin=top\n", "Office", Options{}},
        {"the first line of a file that applies, not a later one", std::nullopt,
         "Dest Office job-priority=10 output-bin=top\nDest Office job-priority=20\n", "Office",
         Options{{"job-priority", "10"}, {"output-bin", "top"}}},
        {"a first line with no options still ends the search", std::nullopt,
         "Default Office\nDest Office job-priority=20\n", "Office", Options{}},
        {"an empty instance is no instance and not the queue", std::nullopt,
         "Dest Office/ job-priority=10\n", "Office", Options{}},
        {"an empty instance does not apply to an instance", std::nullopt,
         "Dest Office/ job-priority=10\n", "Office/draft", Options{}},
        {"lines of other kinds and bare keywords", std::nullopt,
         "Printer Office job-priority=10\nDest\nDefault   \nDestOffice output-bin=top\n"
         "Dest Office job-priority=30\n",
         "Office", Options{{"job-priority", "30"}}},
    });
}

// The system's file first, then the user's: the user's values replace the
// system's, and every other stays. A file that is missing or cannot be read
// counts as empty.
TEST_F(SavedPrinterOptionsTest, TheUsersFileReplacesTheSystemsValues) {
    Check({
        {"both files", "Dest Office job-priority=20 output-bin=top\n",
         "Dest Office job-priority=30 sides=two-sided-long-edge\n", "Office",
         Options{{"job-priority", "30"}, {"output-bin", "top"}, {"sides", "two-sided-long-edge"}}},
        {"the system's file alone", "Dest Office/draft job-priority=20\n", std::nullopt,
         "Office/draft", Options{{"job-priority", "20"}}},
        {"the user's file alone", std::nullopt, "Dest Office/draft job-priority=30\n",
         "Office/draft", Options{{"job-priority", "30"}}},
        {"no files", std::nullopt, std::nullopt, "Office", Options{}},
        {"an instance in one file, its queue in the other", "Dest Office job-priority=20\n",
         "Dest Office/draft output-bin=top\n", "Office/draft", Options{{"output-bin", "top"}}},
        {"the same option in other case", "Dest Office Output-Bin=top\n",
         "Dest Office output-bin=bottom\n", "Office", Options{{"Output-Bin", "bottom"}}},
        // The printer description's quality and the IPP one stand for each
        // other: the later takes the place of the earlier.
        {"print quality by both its names", "Dest Office print-quality=5 output-bin=top\n",
         "Dest Office cupsPrintQuality=Draft\n", "Office",
         Options{{"cupsPrintQuality", "Draft"}, {"output-bin", "top"}}},
        {"print quality by both its names, the other way", "Dest Office cupsPrintQuality=Draft\n",
         "Dest Office print-quality=5\n", "Office", Options{{"print-quality", "5"}}},
        // The library reads $HOME/.cups/lpoptions, nothing else of the home.
        {"a file in the home folder itself", std::nullopt, std::nullopt, "Office", Options{},
         Places::kScratch,
         [](const std::string&, const std::string& home) {
             testing_files::WriteBytes(home + "/.lpoptions", "Dest Office job-priority=30\n");
         }},
        {"a folder in the place of the user's file", "Dest Office job-priority=20\n", std::nullopt,
         "Office", Options{{"job-priority", "20"}}, Places::kScratch,
         [](const std::string&, const std::string& home) {
             std::filesystem::create_directory(home + "/.cups/lpoptions");
         }},
        // Readable to the superuser only: what it gives depends on who runs.
        {"a file no one may read", "Dest Office job-priority=20\n", "Dest Office job-priority=30\n",
         "Office", std::nullopt, Places::kScratch,
         [](const std::string&, const std::string& home) {
             ::chmod((home + "/.cups/lpoptions").c_str(), 0);
         }},
        {"a link to the user's file", std::nullopt, std::nullopt, "Office",
         Options{{"job-priority", "30"}}, Places::kScratch,
         [](const std::string& root, const std::string& home) {
             testing_files::WriteBytes(root + "/saved", "Dest Office job-priority=30\n");
             std::filesystem::create_symlink(root + "/saved", home + "/.cups/lpoptions");
         }},
        // The library reads a file compressed with gzip unpacked.
        {"a file compressed with gzip", "Dest Office job-priority=20 output-bin=top\n",
         std::nullopt, "Office", Options{{"job-priority", "30"}, {"output-bin", "top"}},
         Places::kScratch,
         [](const std::string&, const std::string& home) {
             WriteCompressed(home + "/.cups/lpoptions", "# saved\nDest Office job-priority=30\n");
         }},
        // Just within the reader's bound of 16 MiB: read to its end.
        {"a long file, the printer's line last", std::nullopt,
         std::string((std::size_t{16} << 20) - 64, '\0') + "\nDest Office job-priority=30\n",
         "Office", Options{{"job-priority", "30"}}},
    });
}

// Where the files are when the environment names no folder: the home folder
// of the user's account, and the system's own folder. What they hold is the
// machine's: the reader finds what the library finds.
TEST_F(SavedPrinterOptionsTest, WithoutHomeOrServerRootTheFilesAreWhereTheLibraryLooks) {
    Check({
        {"no HOME", "Dest Office job-priority=20\n", std::nullopt, "Office", std::nullopt,
         Places::kNoHome},
        {"no CUPS_SERVERROOT", std::nullopt, "Dest Office job-priority=30\n", "Office",
         std::nullopt, Places::kNoServerRoot},
    });
}

// The options of a line, as the library's option parser reads them.
TEST_F(SavedPrinterOptionsTest, OptionsAreReadAsTheLibraryParsesThem) {
    Check({
        {"quoted values", std::nullopt,
         "Dest Office job-name=\"Monthly report\" job-sheets='standard,none'\n", "Office",
         Options{{"job-name", "Monthly report"}, {"job-sheets", "standard,none"}}},
        {"escapes within quotes", std::nullopt,
         "Dest Office a=\"say \\\"hi\\\"\" b='it\\'s' c=\"back\\\\slash\"\n", "Office",
         Options{{"a", "say \"hi\""}, {"b", "it's"}, {"c", "back\\slash"}}},
        {"escapes outside quotes", std::nullopt, "Dest Office a=one\\ two b=c\\\\d e=f\\\n",
         "Office", Options{{"a", "one two"}, {"b", "c\\d"}, {"e", "f\\"}}},
        // A quote opens a quoted part only where a part of the value begins.
        {"quotes within a value", std::nullopt,
         "Dest Office a=\"x y\"z b=x\"y z\"w c=\"x\",'y' d=\"x\"y,'z'\n", "Office",
         Options{{"a", "x yz"}, {"b", "x\"y"}, {"z\"w", "true"}, {"c", "x,y"}, {"d", "xy,'z'"}}},
        {"an unclosed quote", std::nullopt, "Dest Office a=\"x y\n", "Office",
         Options{{"a", "x y"}}},
        {"a collection", std::nullopt,
         "Dest Office media-col={media-size={x-dimension=21000 y-dimension=29700}} a=1\n", "Office",
         Options{{"media-col", "{media-size={x-dimension=21000 y-dimension=29700}}"}, {"a", "1"}}},
        {"options in braces", std::nullopt, "Dest Office {job-priority=10 output-bin=top}\n",
         "Office", Options{{"job-priority", "10"}, {"output-bin", "top"}}},
        {"bare names", std::nullopt, "Dest Office Collate noDuplex NOfitplot no\n", "Office",
         Options{{"Collate", "true"}, {"Duplex", "false"}, {"fitplot", "false"}}},
        {"an option named again, in any case", std::nullopt,
         "Dest Office job-priority=10 Job-Priority=20 output-bin=top output-bin=bottom\n", "Office",
         Options{{"job-priority", "20"}, {"output-bin", "bottom"}}},
        {"spaces around the equals sign", std::nullopt, "Dest Office job-priority = 10\n", "Office",
         Options{{"job-priority", ""}, {"10", "true"}}},
        {"an empty value", std::nullopt, "Dest Office a= b=2\n", "Office",
         Options{{"a", ""}, {"b", "2"}}},
        {"a value with no name ends the line", std::nullopt, "Dest Office a=1 =x b=2\n", "Office",
         Options{{"a", "1"}}},
        {"tabs and spaces between the options", std::nullopt, "Dest Office\t \ta=1\t\tb=2 \t\n",
         "Office", Options{{"a", "1"}, {"b", "2"}}},
    });
}

// The lines of a file, as the library reads them: comments, line ends, long
// lines and bytes that are no text.
TEST_F(SavedPrinterOptionsTest, LinesAreReadAsTheLibraryReadsThem) {
    std::string binary(65536, '\0');
    std::mt19937 random(7);
    for (char& byte : binary) byte = static_cast<char>(random() & 0xff);
    Check({
        {"comments", std::nullopt,
         "# saved by lpoptions\nDest Office job-priority=10 # the usual\n", "Office",
         Options{{"job-priority", "10"}}},
        {"a comment sign within quotes", std::nullopt, "Dest Office job-name=\"a # b\" c=1\n",
         "Office", Options{{"job-name", "a"}}},
        {"an escaped comment sign", std::nullopt, "Dest Office a=x\\#y b=2 # c\n", "Office",
         Options{{"a", "x#y"}, {"b", "2"}, {"#", "true"}, {"c", "true"}}},
        {"a commented-out line", std::nullopt,
         "#Dest Office job-priority=10\nDest Office job-priority=20\n", "Office",
         Options{{"job-priority", "20"}}},
        {"CR LF line ends", std::nullopt, "Dest Lab a=1\r\nDest Office job-priority=10\r\n",
         "Office", Options{{"job-priority", "10"}}},
        {"CR line ends", std::nullopt, "Dest Lab a=1\rDest Office job-priority=10\rb=2\r", "Office",
         Options{{"job-priority", "10"}}},
        {"no line end at the end", std::nullopt, "Dest Office job-priority=10", "Office",
         Options{{"job-priority", "10"}}},
        {"leading and trailing white space", std::nullopt,
         "  \t Dest\tOffice\tjob-priority=10\t \n", "Office", Options{{"job-priority", "10"}}},
        // The library reads a line in pieces of 8191 bytes: a longer line's
        // rest is a line of its own.
        {"a line longer than the library's", std::nullopt,
         "Dest Office job-priority=10 pad=" + std::string(9000, 'x') + " output-bin=top\n",
         "Office", Options{{"job-priority", "10"}, {"pad", std::string(8191 - 32, 'x')}}},
        {"a printer's line in the rest of a long line", std::nullopt,
         "Note " + std::string(8186, 'x') + "Dest Office output-bin=top\n", "Office",
         Options{{"output-bin", "top"}}},
        {"a zero byte ends the line's text", std::nullopt,
         "Dest Office job-priority=10\0 output-bin=top\nDest Lab a=1\n"s, "Office",
         Options{{"job-priority", "10"}}},
        {"bytes that are no text before the printer's line", std::nullopt,
         binary + "\nDest Office job-priority=10\n", "Office", Options{{"job-priority", "10"}}},
        {"UTF-8 in a value", std::nullopt,
         "Dest Office job-name=Stra\xc3\x9f"
         "e\n",
         "Office",
         Options{{"job-name",
                  "Stra\xc3\x9f"
                  "e"}}},
    });
}

// A file the library would wait on or read for ever, or for minutes: a pipe
// that no one writes to, a device, a huge file, a small one that unpacks to
// a huge one. The reader reads plain files alone, and none larger than its
// bound, and gives what the other file saved.
TEST(SavedPrinterOptions, APipeADeviceOrAHugeFileDoesNotHoldTheReaderUp) {
    TempFolder root, home;
    std::filesystem::create_directory(home / ".cups");
    testing_files::WriteBytes(root / "lpoptions", "Dest Office job-priority=20\n");
    const ScopedVariable system("CUPS_SERVERROOT", root.path());
    const ScopedVariable user("HOME", home.path());
    const std::string file = home / ".cups/lpoptions";

    struct Case {
        const char* what;
        void (*make)(const std::string& file);
        // Lets a reader that waits on the file go on, so that a failing
        // test ends; none where nothing can (a device that never ends).
        void (*release)(const std::string& file);
    };
    const Case cases[] = {
        {"a pipe", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
         [](const std::string& path) {
             // A writer that comes and goes gives the reader its end.
             const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
             if (fd >= 0) ::close(fd);
         }},
        {"a link to a device that never ends",
         [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); },
         nullptr},
        {"a huge file of zero bytes with no printer's line",
         [](const std::string& path) {
             testing_files::WriteBytes(path, "Dest Lab job-priority=5\n");
             ASSERT_EQ(::truncate(path.c_str(), std::int64_t{1} << 40), 0);
         },
         [](const std::string& path) { ASSERT_EQ(::truncate(path.c_str(), 0), 0); }},
        // The library passes over blank lines within its own line reader:
        // unpacked, they are past the bound however soon the printer's line
        // comes.
        {"a file compressed with gzip that unpacks past the bound",
         [](const std::string& path) {
             WriteCompressed(path, "Dest Office job-priority=30\n", std::size_t{17} << 20);
         },
         [](const std::string& path) { ASSERT_EQ(::truncate(path.c_str(), 0), 0); }},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.what);
        std::filesystem::remove(file);
        one.make(file);
        const auto read = std::make_shared<std::promise<JobOptions>>();
        std::future<JobOptions> result = read->get_future();
        std::thread reading([read] { read->set_value(SavedPrinterOptions("Office", "")); });
        // Generous: the reader takes a few milliseconds.
        const bool done = result.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
        while (one.release != nullptr &&
               result.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready) {
            one.release(file);
        }
        // A reader that nothing lets go runs on until the program ends.
        if (done || one.release != nullptr) {
            reading.join();
        } else {
            reading.detach();
        }
        EXPECT_TRUE(done) << "the reader was held up";
        if (done) {
            EXPECT_EQ(result.get(), (JobOptions{{"job-priority", "20"}}));
        }
    }
}

}  // namespace
}  // namespace tavix
