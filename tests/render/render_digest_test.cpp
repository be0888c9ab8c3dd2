// Every profile's drawing of a set of faces, reduced to one digest per face
// and profile: each recorded operation with its kind, its coordinates to the
// last bit of the single, its colours, width, fonts, text and stage. The
// digests were taken from the renderer as it stood before its speed work;
// a faster renderer must draw exactly the same operations, so any change
// of a coordinate's last bit shows here.
//
// The digests depend on the platform's sine, cosine and arctangent, which
// glibc rounds correctly on x86-64; another C library may round a last bit
// differently, and the table is then to be taken again from a known-good
// build.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "render/correction.h"
#include "render/profiles.h"
#include "render_fixture.h"
#include "rich_face.h"
#include "support/heavy_face.h"

namespace tavix::test {
namespace {

class Digest {
  public:
    void Bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            hash_ ^= p[i];
            hash_ *= 1099511628211ULL;
        }
    }
    void Int(std::int64_t v) { Bytes(&v, sizeof v); }
    void Float(float v) { Int(std::bit_cast<std::uint32_t>(v)); }
    void Text(std::string_view s) {
        Int(static_cast<std::int64_t>(s.size()));
        Bytes(s.data(), s.size());
    }
    void Label(const LabelFont& f) {
        Int(f.lfHeight);
        Int(f.lfWidth);
        Int(f.lfEscapement);
        Text(f.lfFaceName);
    }
    std::uint64_t Value() const { return hash_; }

  private:
    std::uint64_t hash_ = 14695981039346656037ULL;
};

std::uint64_t DigestOf(const RecordingSurface& surface) {
    Digest d;
    for (const RecordedOp& op : surface.Ops()) {
        d.Int(static_cast<int>(op.kind));
        for (const float v : {op.x1, op.y1, op.x2, op.y2, op.radius, op.width, op.height}) {
            d.Float(v);
        }
        d.Int(static_cast<std::int64_t>(op.points.size()));
        for (const LayoutPoint& p : op.points) {
            d.Float(p.x);
            d.Float(p.y);
        }
        d.Int(op.color);
        d.Int(op.continued);
        d.Text(op.text);
        d.Int(op.index);
        d.Int(op.ok);
        d.Label(op.label);
        d.Int(op.lineWidth);
        d.Int(op.foreColor);
        d.Text(op.font.name);
        d.Float(op.font.size);
        d.Int(op.font.bold);
        // Only the free texts on a screen are stretched.
        if (op.font.stretch != 1) d.Float(op.font.stretch);
        d.Int(op.labelFont.has_value());
        if (op.labelFont) d.Label(*op.labelFont);
        d.Text(op.stage);
        d.Int(op.stageIndex);
    }
    return d.Value();
}

// The faces: the fixture's small face in its three rotations, then with a
// virtual offset, a Quadrant plate, a stretch, a movement correction, four
// scales (a tabulated one among them), highlights, mirror, texts and a
// picture; and the benchmark's heavy face.
using Setup = std::function<void(Face&)>;

void Heavy(Face& f) {
    f.surface.AddPicture("face.jpg");
    MakeHeavyFace(f.design(), "face.jpg");
}

struct FaceCase {
    const char* name;
    Setup setup;
};

const std::vector<FaceCase>& Faces() {
    static const std::vector<FaceCase> faces = {
        {"small H", [](Face&) {}},
        {"small B", [](Face& f) { f.design().style.LabelRotation = "B"; }},
        {"small V", [](Face& f) { f.design().style.LabelRotation = "V"; }},
        {"rich B", MakeRichFace},
        {"rich V quadrant",
         [](Face& f) {
             MakeRichFace(f);
             f.design().style.LabelRotation = "V";
             f.design().plate.PlateStyle = 1;
         }},
        {"rich H negative offset",
         [](Face& f) {
             MakeRichFace(f);
             f.design().style.LabelRotation = "H";
             f.design().plate.ActualVirtualOffset = -9;
             f.design().plate.PointerDeflection = 250;
         }},
        {"heavy", Heavy},
    };
    return faces;
}

struct ProfileCase {
    const char* name;
    const RenderProfile& (*profile)();
};

const RenderProfile& SetupPreview() {
    return SetupPreviewProfile(SetupPreviewHost::kPreviewScreen);
}
const RenderProfile& SetupGenerator() {
    return SetupPreviewProfile(SetupPreviewHost::kGeneratorScreen);
}

const ProfileCase kProfiles[] = {
    {"scale screen", ScaleScreenProfile},  {"preview", PreviewScreenProfile},
    {"text", TextScreenProfile},           {"graphic", GraphicScreenProfile},
    {"highlight", HighlightScreenProfile}, {"setup preview", SetupPreview},
    {"setup generator", SetupGenerator},   {"ticmark selection", TicmarkSelectionProfile},
    {"mirror", MirrorScreenProfile},       {"wizard", WizardProfile},
};

// The digest of one face drawn by one profile, twice in a row on the same
// surface state (the second drawing starts from what the first left).
std::uint64_t DrawDigest(const FaceCase& face, const ProfileCase& profile) {
    Face f;
    face.setup(f);
    f.ComputeTablesForPreview();
    f.view().FaceCenterX = 6000;
    f.view().FaceCenterY = 4300;
    TakeStyleCopies(f.design(), f.screen);
    f.Draw(profile.profile());
    const std::uint64_t first = DigestOf(f.surface);
    f.Draw(profile.profile());
    return first * 31 + DigestOf(f.surface);
}

// Taken from the renderer before its speed work, faces by rows, profiles by
// columns in the order of kProfiles; the rich faces' free texts on the
// screens taken again when they came to stand on the face at the size they
// print.
constexpr std::uint64_t kExpected[7][10] = {
    {0xe5dc151521261fdcULL, 0xdc5731b99409646cULL, 0xce82978f0d222e04ULL, 0x00fc9f5b0af1b389ULL,
     0xb2562831a83b336dULL, 0x276b614ea8a2e900ULL, 0x54d4c8565846c780ULL, 0x1a97a97b264e9668ULL,
     0xdb7b5d8ef0f9d834ULL, 0x7d64cd23acf13c85ULL},
    {0x55a2c7641e9d86d4ULL, 0x4ec5f24ab67d61dcULL, 0xa85b6230d540920cULL, 0x5b88b9bcb053fe9bULL,
     0x4f61ff2d7c2e0a33ULL, 0x276b614ea8a2e900ULL, 0x54d4c8565846c780ULL, 0x5ccc66bec37bfbe8ULL,
     0x3f8cca5349814e14ULL, 0x7d64cd23acf13c85ULL},
    {0xeccd52d04480053cULL, 0x9066ec75817d240cULL, 0xa6cfd556b7e6345cULL, 0x145fbc2b6d608c39ULL,
     0x5aa2af85773578f5ULL, 0x276b614ea8a2e900ULL, 0x54d4c8565846c780ULL, 0x7f8fca66a08ed5c8ULL,
     0x0082611ca28c09bcULL, 0x7d64cd23acf13c85ULL},
    {0xa5c4a6e5e24718e4ULL, 0xe6ec240abcbaba40ULL, 0x6bc2d33a431d535cULL, 0x95636819a7d725b0ULL,
     0xea7cf74738987ed0ULL, 0x59bd08243b49d0c0ULL, 0x3f66379d665ae410ULL, 0x6a9b134492817fbfULL,
     0x43aeef4ec14d477aULL, 0x505528d5dab92815ULL},
    {0xc9928eba8fb0eb6cULL, 0x291e27e69a387ad0ULL, 0xb008fd851a7a08d4ULL, 0xa7943002430d94a0ULL,
     0x5592e9b957f15be0ULL, 0x561e637ccea578c0ULL, 0x8a4eaa049cc8c570ULL, 0x3934b5d7d34aa151ULL,
     0xcdd82cf00dc99112ULL, 0x505528d5dab92815ULL},
    {0x65532b3482818b74ULL, 0x7a70bf7537945128ULL, 0x18df3f6fd1b1b874ULL, 0x1eb3e2e5cf276824ULL,
     0x5e220f454908821cULL, 0x53e52f2b357d9210ULL, 0xc77d4a646d86bdc0ULL, 0x5e6c22a430306431ULL,
     0x994961021d178a1aULL, 0xbe8d73e0843fd1c3ULL},
    {0x9a2d3318a6790b28ULL, 0x409af491c5e2e7c0ULL, 0xd82f17df1d67e418ULL, 0x6031c9a46785c880ULL,
     0xe2d817043a89d520ULL, 0x4ad407374c8549e0ULL, 0x846947f56ed75380ULL, 0xd66b2388d9c08277ULL,
     0x1515e21ceafe0138ULL, 0xe2bc82225865396dULL},
};

TEST(RenderDigest, EveryProfileDrawsEveryFaceAsBefore) {
    const auto& faces = Faces();
    ASSERT_EQ(faces.size(), std::size(kExpected));
    std::string table;
    bool same = true;
    for (std::size_t i = 0; i < faces.size(); ++i) {
        table += "    {";
        for (std::size_t j = 0; j < std::size(kProfiles); ++j) {
            const std::uint64_t digest = DrawDigest(faces[i], kProfiles[j]);
            char hex[32];
            std::snprintf(hex, sizeof hex, "0x%016llxULL", static_cast<unsigned long long>(digest));
            table += hex;
            table += j + 1 < std::size(kProfiles) ? ", " : "},\n";
            EXPECT_EQ(digest, kExpected[i][j])
                << faces[i].name << " drawn by the " << kProfiles[j].name << " profile";
            same = same && digest == kExpected[i][j];
        }
    }
    if (!same) std::printf("Digests now:\n%s", table.c_str());
}

}  // namespace
}  // namespace tavix::test
