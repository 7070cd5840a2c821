// The direct save-file codec against the general object-graph codec: the same bytes out, the
// same packs in, and nothing read that the general decoder would refuse.
#include "model/SaveFileCodec.h"

#include <gtest/gtest.h>

#include <random>

#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"
#include "model/ServiceSaveData.h"

namespace {

std::string GeneralEncode(const std::vector<PackSavedData>& packs) {
    return engine::nrbf::Encode(ServiceSaveData::ToGraph(packs));
}

// What the general decoder reads from the bytes, or nothing when it refuses them.
std::optional<std::vector<PackSavedData>> GeneralDecode(std::string_view bytes) {
    try {
        return ServiceSaveData::FromGraph(
            engine::nrbf::Decode(bytes, ServiceSaveData::DecodeLimits(),
                                 &ServiceSaveData::MemberTypes)
                .graph);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Catalogues with the shapes that change the numbering: empty names and progress (the shared
// empty string, also twice in a row), empty packs (the shared empty array, also in a row),
// lists at and past each capacity step, a name that needs a two-byte length.
std::vector<std::vector<PackSavedData>> Catalogues() {
    std::vector<std::vector<PackSavedData>> all;
    all.push_back({});
    all.push_back({{"", false, {}}});
    all.push_back({{"a", true, {{"", false, ""}}}});
    all.push_back({{"p", true, {{"x", true, "012"}, {"", false, ""}, {"", true, ""}}},
                   {"", false, {}},
                   {"q", false, {}},
                   {"r", true, {{"y", false, ""}}}});
    all.push_back({{std::string(300, 'n'), true, {{std::string(200, 'l'), true, "1"}}}});
    all.push_back({{"ünïcödé ✓", true, {{"名前", false, "2"}}}});
    std::mt19937 rng(7);
    for (int round = 0; round < 40; ++round) {
        std::vector<PackSavedData> packs(rng() % 7);
        for (auto& p : packs) {
            p.name = rng() % 5 == 0 ? "" : "pack" + std::to_string(rng() % 1000);
            p.isOpen = rng() % 2;
            p.levels.resize(rng() % 4 == 0 ? 0 : rng() % 20);
            for (auto& l : p.levels) {
                l.name = rng() % 6 == 0 ? "" : "level_" + std::to_string(rng());
                l.isOpen = rng() % 2;
                l.progress.assign(rng() % 4 == 0 ? 0 : rng() % 300, '0');
                for (char& c : l.progress) c = static_cast<char>('0' + rng() % 3);
            }
        }
        all.push_back(std::move(packs));
    }
    return all;
}

TEST(SaveFileCodecTest, WritesTheGeneralEncodersBytesAndReadsThemBack) {
    for (const auto& packs : Catalogues()) {
        const std::string bytes = save_codec::Encode(packs);
        ASSERT_EQ(bytes, GeneralEncode(packs)) << packs.size() << " packs";
        const auto read = save_codec::DecodeOwnLayout(bytes);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(*read, packs);
        EXPECT_EQ(ServiceSaveData::DecodePacks(bytes), packs);
    }
}

TEST(SaveFileCodecTest, ReadsNothingTheGeneralDecoderWouldReadOtherwise) {
    // Every single-byte change and every cut of a few files: the direct reader either declines
    // or reads exactly what the general decoder reads.
    const auto all = Catalogues();
    int read = 0, declined = 0;
    for (std::size_t c : {std::size_t{2}, std::size_t{3}, std::size_t{8}}) {
        const std::string bytes = save_codec::Encode(all[c]);
        for (std::size_t at = 0; at < bytes.size(); ++at) {
            for (unsigned char change : {0x01, 0x80, 0xFF}) {
                std::string mutated = bytes;
                mutated[at] = static_cast<char>(mutated[at] ^ change);
                const auto direct = save_codec::DecodeOwnLayout(mutated);
                if (!direct) {
                    ++declined;
                    continue;
                }
                ++read;
                const auto general = GeneralDecode(mutated);
                ASSERT_TRUE(general.has_value()) << "byte " << at << " ^ " << int(change);
                ASSERT_EQ(*direct, *general) << "byte " << at << " ^ " << int(change);
            }
            EXPECT_FALSE(save_codec::DecodeOwnLayout(bytes.substr(0, at))) << "cut at " << at;
        }
    }
    // Changed flags, counters and string bytes still read; broken structure is declined.
    EXPECT_GT(read, 0);
    EXPECT_GT(declined, 0);
}

TEST(SaveFileCodecTest, OtherLayoutsAreLeftToTheGeneralDecoder) {
    // A file another writer laid out differently (the runtime's capacity after a clear, a list
    // grown past its count) decodes through the general path with the same result.
    std::vector<PackSavedData> packs{{"p", true, {{"a", true, "01"}}}};
    engine::nrbf::Graph graph = ServiceSaveData::ToGraph(packs);
    graph.objects.push_back(engine::nrbf::StringObject{"spare"});
    for (auto& o : graph.objects)
        if (auto* a = std::get_if<engine::nrbf::ArrayObject>(&o); a && a->elements.size() == 4)
            a->elements[3] = engine::nrbf::Ref{static_cast<std::uint32_t>(graph.objects.size() - 1)};
    const std::string bytes = engine::nrbf::Encode(graph);
    EXPECT_FALSE(save_codec::DecodeOwnLayout(bytes));
    EXPECT_EQ(ServiceSaveData::DecodePacks(bytes), packs);
}

}  // namespace
