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
        Int(std::bit_cast<std::int64_t>(f.lfHeight));
        Int(std::bit_cast<std::int64_t>(f.lfWidth));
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
// print, and every face's titles, horizontal labels and rotated label fonts
// when those came to stand on the screens in the type they print in.
constexpr std::uint64_t kExpected[7][10] = {
    {0x1d875f6d93d94b9cULL, 0xb6dd365d0f3ad3d8ULL, 0x7c13ada68f1d6174ULL, 0x27af7050f8c290a6ULL,
     0xdc050fccf2ebe056ULL, 0x276b614ea8a2e900ULL, 0x54d4c8565846c780ULL, 0x20cb8c2b2fbe7bc8ULL,
     0x9f4edb06a71f1084ULL, 0x36a60934f2e63252ULL},
    {0x77541a70e9d2cd14ULL, 0xc9925a59a258c3b8ULL, 0xf4fda3fee247b234ULL, 0x872b018a6de4e82aULL,
     0x32d688042e99be76ULL, 0x276b614ea8a2e900ULL, 0x54d4c8565846c780ULL, 0xa2ecd753d9e89118ULL,
     0x533883d0ddd22c44ULL, 0x36a60934f2e63252ULL},
    {0xadf3b8fce74b1c3cULL, 0xb9d824cf3fb41468ULL, 0xc8c06170bfc13284ULL, 0x8261431d4fbb682aULL,
     0xc9e247fd73a77fc6ULL, 0x276b614ea8a2e900ULL, 0x54d4c8565846c780ULL, 0xa6739b23a5d66898ULL,
     0x56cc93798127379cULL, 0x36a60934f2e63252ULL},
    {0x6f2d78e33d3cf5d4ULL, 0x226cda59414790c0ULL, 0x33b9241526f79cdcULL, 0x5b437ee5646fe810ULL,
     0x284a2fe5d1480f70ULL, 0x4c013111b8d264c0ULL, 0xdc76125da5bc3d50ULL, 0x67180f36eaf87aadULL,
     0x4491bcbd33763a62ULL, 0xcffaaa59e07a24ceULL},
    {0xeefb14186d133dd4ULL, 0xa8148013b67df250ULL, 0xe38bdd9dd1e28cfcULL, 0xc7722891e9ed2080ULL,
     0xa921273f252d8700ULL, 0x6bd439db92aea840ULL, 0x25a4949f1d122230ULL, 0x1dc552b0d802b8e3ULL,
     0x7fea2cd45e072ab2ULL, 0xcffaaa59e07a24ceULL},
    {0x3391f3ebf7447284ULL, 0x7cd7a34455f3f038ULL, 0x878fb8ba2ce11774ULL, 0x6ce40836a467b044ULL,
     0xf66ba2c81609738cULL, 0x0aec6337320beb90ULL, 0x97d1e71fc80a8100ULL, 0x955fd4262d3c5dbbULL,
     0xe428e668932c60aeULL, 0xc798959953ed948aULL},
    {0x5088a4605486f9dcULL, 0xf7eee4b6e2ca6d08ULL, 0x2635c62564b95ed0ULL, 0x78dc097a54662e12ULL,
     0x676b3a6883f38f0aULL, 0x4ad407374c8549e0ULL, 0x846947f56ed75380ULL, 0x68811c8d0eb80117ULL,
     0xf27bb704953e5f08ULL, 0x7c05ca4744208fa3ULL},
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
