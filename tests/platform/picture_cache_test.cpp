#include "platform/picture_cache.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <QColor>
#include <QImage>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace tavix {
namespace {

namespace fs = std::filesystem;

// A scratch folder with the mixed-case names a Linux user would have.
class PictureFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("Picture_Cache_Test_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_ / "Pics" / "Sub Folder");
    }
    void TearDown() override {
        std::error_code error;
        fs::current_path(startFolder_, error);
        fs::remove_all(root_);
    }

    fs::path Write(const fs::path& relative, const QColor& color, const char* format = "BMP") {
        const fs::path path = root_ / relative;
        QImage image(8, 6, QImage::Format_RGB32);
        image.fill(color);
        EXPECT_TRUE(image.save(QString::fromStdString(path.string()), format));
        return path;
    }

    static std::string WindowsForm(const fs::path& path) {
        std::string text = path.string();
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
            return c == '/' ? '\\' : static_cast<char>(std::toupper(c));
        });
        return text;
    }

    fs::path root_;
    fs::path startFolder_ = fs::current_path();
};

TEST_F(PictureFiles, ResolvesStoredAndWindowsFormsOfAPath) {
    const fs::path logo = Write("Pics/Logo.bmp", Qt::red);
    const fs::path deep = Write("Pics/Sub Folder/Dial Face.bmp", Qt::red);

    EXPECT_EQ(ResolvePicturePath(logo.string()), logo);
    EXPECT_EQ(ResolvePicturePath(WindowsForm(logo)), logo);
    EXPECT_EQ(ResolvePicturePath(WindowsForm(deep)), deep);
    // Upper case with "/" separators, and doubled separators.
    std::string mixed = WindowsForm(deep);
    std::replace(mixed.begin(), mixed.end(), '\\', '/');
    EXPECT_EQ(ResolvePicturePath(mixed), deep);
    EXPECT_EQ(ResolvePicturePath((root_ / "Pics" / "" / "Logo.bmp").string() + ""), logo);

    // Relative paths start at the current directory.
    fs::current_path(root_);
    EXPECT_EQ(ResolvePicturePath("PICS\\LOGO.BMP"), fs::path("Pics/Logo.bmp"));
    // "." and "NAME\.." are folded away before any folder is looked at.
    EXPECT_EQ(ResolvePicturePath(".\\PICS\\SUB FOLDER\\..\\LOGO.BMP"), fs::path("Pics/Logo.bmp"));
}

// A path full of "NAME\.." parts over a large folder costs no more than the
// path without them: the pairs are folded before any folder is scanned. A
// relative path keeps the ".." it starts with; the root's parent is the root.
TEST_F(PictureFiles, FoldsDotDotPartsBeforeScanningAnyFolder) {
    const fs::path logo = Write("Pics/Logo.bmp", Qt::red);
    for (int i = 0; i < 300; ++i) std::ofstream(root_ / "Pics" / ("entry" + std::to_string(i)));
    fs::create_directory(root_ / "Pics" / "qt6");
    fs::current_path(root_);
    std::string crafted = "PICS\\";
    for (int i = 0; i < 250; ++i) crafted += "QT6\\..\\";
    crafted += "LOGO.BMP";
    // Without the folding, each "QT6" would scan the 300 entries of Pics again.
    EXPECT_EQ(ResolvePicturePath(crafted, 1000), fs::path("Pics/Logo.bmp"));

    fs::current_path(root_ / "Pics" / "Sub Folder");
    EXPECT_EQ(ResolvePicturePath("..\\LOGO.BMP"), fs::path("../Logo.bmp"));
    EXPECT_EQ(ResolvePicturePath("..\\SUB FOLDER\\..\\..\\PICS\\LOGO.BMP"),
              fs::path("../../Pics/Logo.bmp"));
    EXPECT_EQ(ResolvePicturePath("\\..\\..\\" + WindowsForm(logo).substr(1)), logo);
}

// The work is bounded: a path whose folders hold more entries than the bound
// allows to look at is not found, and the same path within the bound is.
TEST_F(PictureFiles, TheFolderEntriesLookedAtAreBounded) {
    Write("Pics/Logo.bmp", Qt::red);
    for (int i = 0; i < 200; ++i) std::ofstream(root_ / "Pics" / ("entry" + std::to_string(i)));
    fs::create_directory_symlink(".", root_ / "Pics" / "self");  // Pics/self is Pics
    fs::current_path(root_);
    std::string deep = "PICS\\";
    for (int i = 0; i < 40; ++i) deep += "SELF\\";  // each "SELF" scans Pics: 40 x 203 entries
    deep += "LOGO.BMP";
    EXPECT_FALSE(ResolvePicturePath(deep, 5000).has_value());
    const auto found = ResolvePicturePath(deep);
    ASSERT_TRUE(found.has_value());
    EXPECT_TRUE(fs::equivalent(*found, root_ / "Pics" / "Logo.bmp"));
}

TEST_F(PictureFiles, RefusesWhatCannotBeAPictureFileHere) {
    Write("Pics/Logo.bmp", Qt::red);
    const std::string cases[] = {
        "",
        "C:\\PICS\\LOGO.BMP",
        "c:/pics/logo.bmp",
        "\\\\SERVER\\SHARE\\LOGO.BMP",
        WindowsForm(root_ / "Pics"),                              // a folder
        WindowsForm(root_ / "Pics" / "Missing.bmp"),              // no such file
        WindowsForm(root_ / "Nowhere" / "Logo.bmp"),              // no such folder
        WindowsForm(root_ / "Pics" / "Logo.bmp" / "Inside.bmp"),  // a file as a folder
        (root_ / "Pics" / "Logo.bmp").string() + "/",
    };
    for (const std::string& stored : cases) {
        EXPECT_FALSE(ResolvePicturePath(stored).has_value()) << stored;
    }
}

TEST_F(PictureFiles, PrefersTheExactNameThenTheFirstInNameOrder) {
    const fs::path lower = Write("Pics/logo.bmp", Qt::red);
    const fs::path upper = Write("Pics/LOGO.bmp", Qt::green);
    const fs::path mixed = Write("Pics/Logo.bmp", Qt::blue);
    EXPECT_EQ(ResolvePicturePath(lower.string()), lower);
    EXPECT_EQ(ResolvePicturePath(mixed.string()), mixed);
    // "LOGO.bmp" < "Logo.bmp" < "logo.bmp" in name order.
    EXPECT_EQ(ResolvePicturePath((root_ / "Pics" / "LoGo.BMP").string()), upper);
}

TEST_F(PictureFiles, FollowsLinksToFilesOnly) {
    const fs::path logo = Write("Pics/Logo.bmp", Qt::red);
    fs::create_symlink(logo, root_ / "Link.bmp");
    fs::create_directory_symlink(root_ / "Pics", root_ / "Folder.bmp");
    EXPECT_EQ(ResolvePicturePath(WindowsForm(root_ / "Link.bmp")), root_ / "Link.bmp");
    EXPECT_FALSE(ResolvePicturePath((root_ / "Folder.bmp").string()).has_value());
}

TEST_F(PictureFiles, CacheDecodesOnceAndFollowsTheFile) {
    const fs::path logo = Write("Pics/Logo.bmp", Qt::red);
    PictureCache cache;

    const auto first = cache.Load(WindowsForm(logo));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->size(), QSize(8, 6));
    EXPECT_EQ(first->pixelColor(0, 0), QColor(Qt::red));
    const auto again = cache.Load(logo.string());
    EXPECT_EQ(again, first);
    EXPECT_EQ(cache.Decodes(), 1u);

    // The file is replaced: the next load decodes the new picture. The time is
    // moved on explicitly, as a coarse file system clock might not.
    Write("Pics/Logo.bmp", Qt::blue);
    fs::last_write_time(logo, fs::last_write_time(logo) + std::chrono::seconds(2));
    const auto changed = cache.Load(logo.string());
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(changed->pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_EQ(cache.Decodes(), 2u);
    EXPECT_EQ(cache.Entries(), 1u);
    // The picture handed out earlier stays as it was.
    EXPECT_EQ(first->pixelColor(0, 0), QColor(Qt::red));

    // The file goes away: the load fails although its picture is cached.
    fs::remove(logo);
    EXPECT_EQ(cache.Load(logo.string()), nullptr);
}

// A name is looked for once, not at every drawing, while the file it led to
// is there; a file replaced by another of the same size and modification
// time is still noticed, and a file that went is looked for again.
TEST_F(PictureFiles, CacheResolvesANameOnceAndNoticesAReplacedFile) {
    const fs::path logo = Write("Pics/Logo.bmp", Qt::red);
    const std::string stored = WindowsForm(logo);
    PictureCache cache;
    for (int i = 0; i < 5; ++i) ASSERT_NE(cache.Load(stored), nullptr);
    EXPECT_EQ(cache.Resolutions(), 1u);
    EXPECT_EQ(cache.Decodes(), 1u);

    // Another picture of the same size, its time set to the old one's,
    // renamed over it, as a save in another program does.
    const fs::path other = Write("Pics/Other.bmp", Qt::blue);
    ASSERT_EQ(fs::file_size(other), fs::file_size(logo));
    fs::last_write_time(other, fs::last_write_time(logo));
    fs::rename(other, logo);
    const auto replaced = cache.Load(stored);
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(replaced->pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_EQ(cache.Decodes(), 2u);
    EXPECT_EQ(cache.Resolutions(), 1u);

    // Gone: looked for again, not found. Back under another case: found.
    fs::remove(logo);
    EXPECT_EQ(cache.Load(stored), nullptr);
    EXPECT_EQ(cache.Resolutions(), 2u);
    const fs::path renamed = Write("Pics/LOGO.bmp", Qt::green);
    const auto back = cache.Load(stored);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->pixelColor(0, 0), QColor(Qt::green));
    EXPECT_EQ(cache.Resolutions(), 3u);
}

TEST_F(PictureFiles, CacheReadsTheFourKindsAndRefusesOthers) {
    PictureCache cache;
    EXPECT_NE(cache.Load(Write("a.bmp", Qt::red, "BMP").string()), nullptr);
    EXPECT_NE(cache.Load(Write("b.jpg", Qt::red, "JPG").string()), nullptr);
    {
        // Qt writes no GIF: a one-pixel red one, byte by byte.
        const unsigned char gif[] = {'G', 'I',  'F', '8', '9', 'a', 1, 0,    1, 0, 0x80, 0,
                                     0,   0xff, 0,   0,   0,   0,   0, 0x2c, 0, 0, 0,    0,
                                     1,   0,    1,   0,   0,   2,   2, 0x44, 1, 0, 0x3b};
        std::ofstream(root_ / "c.gif", std::ios::binary)
            .write(reinterpret_cast<const char*>(gif), sizeof gif);
        const auto picture = cache.Load((root_ / "c.gif").string());
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->pixelColor(0, 0), QColor(Qt::red));
    }
    EXPECT_NE(cache.Load(Write("d.ico", Qt::red, "ICO").string()), nullptr);
    // Named by content, not by extension.
    EXPECT_NE(cache.Load(Write("e.gif", Qt::red, "BMP").string()), nullptr);

    std::ofstream(root_ / "text.jpg") << "This is not a picture.\n";
    EXPECT_EQ(cache.Load((root_ / "text.jpg").string()), nullptr);
    std::ofstream(root_ / "empty.bmp").close();
    EXPECT_EQ(cache.Load((root_ / "empty.bmp").string()), nullptr);
    Write("f.xpm", Qt::red, "XPM");
    EXPECT_EQ(cache.Load((root_ / "f.xpm").string()), nullptr);
}

TEST_F(PictureFiles, CacheRefusesHugePictures) {
    PictureCache cache;
    // A JPEG whose frame header declares 20000 x 20000 pixels: refused from
    // its header, before any decoding.
    {
        const fs::path path = Write("huge.jpg", Qt::red, "JPG");
        std::string bytes;
        {
            std::ifstream in(path, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        const auto frame = bytes.find("\xFF\xC0");
        ASSERT_NE(frame, std::string::npos);
        // Marker, length (2), precision (1), then height and width, big-endian.
        for (const std::size_t at : {frame + 5, frame + 7}) {
            bytes[at] = static_cast<char>(20000 >> 8);
            bytes[at + 1] = static_cast<char>(20000 & 0xff);
        }
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        EXPECT_EQ(cache.Load(path.string()), nullptr);
        EXPECT_EQ(cache.Decodes(), 0u);
    }
    // A bitmap header declaring the same (1.2 GB decoded); the bitmap reader
    // tells no size beforehand, and the reader's allocation limit refuses it.
    {
        const auto le32 = [](std::ofstream& out, std::uint32_t v) {
            for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
        };
        const auto le16 = [](std::ofstream& out, std::uint16_t v) {
            out.put(static_cast<char>(v & 0xff));
            out.put(static_cast<char>(v >> 8));
        };
        const fs::path path = root_ / "huge.bmp";
        std::ofstream out(path, std::ios::binary);
        out.write("BM", 2);
        le32(out, 54 + 64);  // file size (truncated data)
        le32(out, 0);
        le32(out, 54);  // pixel data offset
        le32(out, 40);  // header size
        le32(out, 20000);
        le32(out, 20000);
        le16(out, 1);   // planes
        le16(out, 24);  // bits per pixel
        for (int i = 0; i < 6; ++i) le32(out, 0);
        out.write(std::string(64, '\0').data(), 64);
        out.close();
        EXPECT_EQ(cache.Load(path.string()), nullptr);
    }
}

// Asked for at most a size, a larger picture is decoded at that size (each
// side held to it), a smaller one whole; each size is kept apart.
TEST_F(PictureFiles, CacheDecodesAtTheSizeAskedFor) {
    PictureCache cache;
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::green);
    for (const char* format : {"JPG", "PNG"}) {
        SCOPED_TRACE(format);
        const fs::path path = root_ / (std::string("photo.") + format);
        ASSERT_TRUE(image.save(QString::fromStdString(path.string()), format));
        struct Case {
            QSize atMost, decoded;
        };
        for (const Case& c :
             {Case{QSize(100, 75), QSize(100, 75)}, Case{QSize(50, 1000), QSize(50, 300)},
              Case{QSize(800, 600), QSize(400, 300)}, Case{QSize(), QSize(400, 300)}}) {
            const auto picture = cache.Load(path.string(), c.atMost);
            ASSERT_NE(picture, nullptr);
            EXPECT_EQ(picture->size(), c.decoded) << c.atMost.width() << "x" << c.atMost.height();
            EXPECT_NEAR(picture->pixelColor(picture->width() / 2, picture->height() / 2).green(),
                        255, 2);
        }
        const std::size_t decodes = cache.Decodes();
        EXPECT_EQ(cache.Load(path.string(), QSize(100, 75))->size(), QSize(100, 75));
        EXPECT_EQ(cache.Decodes(), decodes);
    }
}

TEST_F(PictureFiles, CacheKeepsOnlyTheRecentPictures) {
    PictureCache cache(2);
    const auto a = Write("a.bmp", Qt::red);
    const auto b = Write("b.bmp", Qt::green);
    const auto c = Write("c.bmp", Qt::blue);
    ASSERT_NE(cache.Load(a.string()), nullptr);
    ASSERT_NE(cache.Load(b.string()), nullptr);
    ASSERT_NE(cache.Load(a.string()), nullptr);  // a is now the more recent
    ASSERT_NE(cache.Load(c.string()), nullptr);  // b goes
    EXPECT_EQ(cache.Entries(), 2u);
    EXPECT_EQ(cache.Decodes(), 3u);
    ASSERT_NE(cache.Load(a.string()), nullptr);
    EXPECT_EQ(cache.Decodes(), 3u);
    ASSERT_NE(cache.Load(b.string()), nullptr);
    EXPECT_EQ(cache.Decodes(), 4u);
}

}  // namespace
}  // namespace tavix
