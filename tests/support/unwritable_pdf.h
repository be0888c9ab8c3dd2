// The places where a printout's PDF file cannot be written whole, for the
// tests of the screens that print: a full disk, a read-only folder and a
// folder that is gone. The first two hold a whole PDF beforehand, which a
// printout that failed must leave as it was, with no temporary file beside
// it.
//
// The full disk is a file system of its own (a tmpfs) filled up, where the
// tests may mount one (the superuser, where the system lets it); elsewhere
// a file-size limit stands for it, as in the tests of the file writers.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <QImage>
#include <QString>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "render/pdf_check.h"
#include "support/scratch_files.h"

namespace tavix::testing_files {

enum class Unwritable { kFullDisk, kReadOnlyFolder, kFolderGone };

inline const char* UnwritableName(Unwritable kind) {
    switch (kind) {
        case Unwritable::kFullDisk:
            return "a full disk";
        case Unwritable::kReadOnlyFolder:
            return "a read-only folder";
        case Unwritable::kFolderGone:
            return "a folder that is gone";
    }
    return "";
}

inline constexpr Unwritable kUnwritablePlaces[] = {
    Unwritable::kFullDisk, Unwritable::kReadOnlyFolder, Unwritable::kFolderGone};

// A picture of 1024 x 768 pixels saved as a JPEG at `path` (some 100 kB): a
// printout that shows it is far larger than what the PDF writer gathers
// before it writes, so a disk with a little room fills up part-way through
// the document, not only when the file is closed.
inline std::string WriteLargePicture(const std::string& path) {
    QImage image(1024, 768, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x % 256, y % 256, 128));
    }
    image.save(QString::fromStdString(path), "JPG");
    return path;
}

// Whether `path` holds a whole PDF, and if not, why.
inline ::testing::AssertionResult WholePdf(const std::string& path) {
    if (!std::filesystem::exists(path)) return ::testing::AssertionFailure() << "no file " << path;
    const PdfCheck check = CheckPdfWhole(ReadBytes(path));
    if (check.whole) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << path << " is not whole: " << check.reason;
}

class UnwritablePdf {
  public:
    // A folder of its own under `work`, holding `old` as "face.pdf" (but the
    // folder that is gone); removed with what it holds when the scope ends.
    // The full disk has `room` bytes free (a file-size limit of `room`, where
    // it is one: of 512 bytes for none).
    UnwritablePdf(Unwritable kind, const std::string& work, const std::string& old,
                  std::size_t room = 0)
        : kind_(kind),
          folder_(work + "/place " + std::to_string(static_cast<int>(kind))),
          old_(old),
          room_(room) {
        std::filesystem::create_directory(folder_);
        if (kind_ == Unwritable::kFolderGone) {
            std::filesystem::remove(folder_);
            return;
        }
        if (kind_ == Unwritable::kFullDisk) {
            const std::string size =
                "size=" + std::to_string((old.size() + room) / 1024 + 256) + "k";
            mounted_ = ::mount("tmpfs", folder_.c_str(), "tmpfs", 0, size.c_str()) == 0;
        }
        WriteBytes(Path(), old_);
        if (mounted_) Fill();
    }
    ~UnwritablePdf() {
        if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
    }
    UnwritablePdf(const UnwritablePdf&) = delete;
    UnwritablePdf& operator=(const UnwritablePdf&) = delete;

    // The file the print dialog names.
    std::string Path() const { return folder_ + "/face.pdf"; }
    bool HadFile() const { return kind_ != Unwritable::kFolderGone; }
    const std::string& Old() const { return old_; }

    // The system's words for why the file cannot be written.
    std::string Reason() const {
        switch (kind_) {
            case Unwritable::kFullDisk:
                return std::strerror(mounted_ ? ENOSPC : EFBIG);
            case Unwritable::kReadOnlyFolder:
                return std::strerror(EACCES);
            case Unwritable::kFolderGone:
                return std::strerror(ENOENT);
        }
        return {};
    }

    // Runs `print`, a click that prints to Path(), with the place unwritable.
    void Print(const std::function<void()>& print) {
        if (kind_ == Unwritable::kReadOnlyFolder) {
            ReadOnlyFolder readOnly(folder_);
            binding_ = readOnly.Binding();
            print();
        } else if (kind_ == Unwritable::kFullDisk && !mounted_) {
            FullDisk full(room_ > 0 ? room_ : kFileSizeLimit);
            binding_ = full.Holds();
            print();
        } else {
            print();
        }
    }
    // Whether the place was unwritable (permissions bind, the limit held).
    bool Binding() const { return binding_; }

    // What the folder holds besides the filler of the full disk.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        if (!std::filesystem::exists(folder_)) return names;
        for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
            const std::string name = entry.path().filename().string();
            if (name != kFiller) names.push_back(name);
        }
        return names;
    }
    // Whether the file is as it was before the printout, and if not, how.
    ::testing::AssertionResult Unchanged() const {
        const std::string now = ReadBytes(Path());
        if (now == old_) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the file is now " << now.size()
                                             << " bytes, not the " << old_.size() << " it was";
    }

    // A printout's failure message as the user is shown it: `message`, and
    // after a blank line the file and the reason.
    std::string Reported(const std::string& message) const {
        return message + "\r\n\r\nThe file \"" + Path() + "\" could not be written: " + Reason() +
               ".";
    }
    // The folder after the failed printout: the old file as it was and
    // nothing beside it; where there was no file, nothing at all.
    void ExpectLeftAsItWas() const {
        if (HadFile()) {
            EXPECT_TRUE(Unchanged());
            EXPECT_EQ(Names(), std::vector<std::string>{"face.pdf"});
        } else {
            EXPECT_TRUE(Names().empty());
        }
    }

  private:
    static constexpr const char* kFiller = "filler";
    // Smaller than any printout's PDF.
    static constexpr rlim_t kFileSizeLimit = 512;

    // The file system's room taken to the last byte, then `room_` given back.
    void Fill() {
        const std::string path = folder_ + "/" + kFiller;
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) return;
        const std::string block(4096, 'f');
        for (std::size_t size = block.size(); size > 0; size /= 2) {
            while (::write(fd, block.data(), size) == static_cast<ssize_t>(size)) {
            }
        }
        const off_t filled = ::lseek(fd, 0, SEEK_CUR);
        if (room_ > 0 && filled >= static_cast<off_t>(room_)) {
            if (::ftruncate(fd, filled - static_cast<off_t>(room_)) != 0) room_ = 0;
        }
        ::close(fd);
    }

    Unwritable kind_;
    std::string folder_;
    std::string old_;
    std::size_t room_ = 0;
    bool mounted_ = false;
    bool binding_ = true;
};

}  // namespace tavix::testing_files
