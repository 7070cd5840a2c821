// Direct writer and reader of the save file's layout. The general encoder walks an object graph
// breadth first and numbers objects the way the .NET runtime does; for a list of packs that walk
// is always the same: the list, its array, the packs, their level lists, the lists' arrays, the
// puzzles. Both sides here follow that order and the runtime's numbering step by step, so the
// writer gives the general encoder's bytes and the reader knows every id before it reads it.
#include "model/SaveFileCodec.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "engine/core/Utf8.h"
#include "model/ServiceSaveData.h"

namespace save_codec {
namespace {

// Record and type numbers of the stream format used by this layout.
enum : std::uint8_t {
    kHeader = 0,
    kClassWithId = 1,
    kSystemClassWithMembersAndTypes = 4,
    kClassWithMembersAndTypes = 5,
    kObjectString = 6,
    kBinaryArray = 7,
    kMemberReference = 9,
    kObjectNull = 10,
    kMessageEnd = 11,
    kLibrary = 12,
    kObjectNullMultiple256 = 13,
    kObjectNullMultiple = 14,
};
enum : std::uint8_t { kTypePrimitive = 0, kTypeString = 1, kTypeSystemClass = 3, kTypeClass = 4 };
enum : std::uint8_t { kBoolean = 1, kInt32 = 8 };

std::string ListName(std::string_view element) {
    return "System.Collections.Generic.List`1[[" + std::string(element) + ", " +
           std::string(ServiceSaveData::LIBRARY) + "]]";
}

// Capacity of a list filled by appending: 4, 8, 16, ...; an empty list shares the empty array.
std::size_t Capacity(std::size_t count) {
    return count == 0 ? 0 : std::bit_ceil(std::max<std::size_t>(count, 4));
}

// The runtime's object numbering: every lookup takes the next number unless it looks up the
// object looked up just before. Only the empty string and the empty puzzle array are looked up
// more than once; every other object is seen once and is "other".
enum Shared { kOther = 0, kEmptyString = 1, kEmptyArray = 2 };
struct Numbering {
    std::int32_t next = 1;
    int previous = kOther;

    std::int32_t Fresh() {
        previous = kOther;
        return next++;
    }
    // The id of a shared object (0 until first seen, then set), and whether this lookup is its
    // first sight.
    std::int32_t Look(int which, std::int32_t& id, bool& isNew) {
        isNew = false;
        if (previous == which) return id;
        previous = which;
        const std::int32_t counter = next++;
        if (id == 0) {
            id = counter;
            isNew = true;
        }
        return id;
    }
};

// --------------------------------------------------------------------------------- writing

class Writer {
public:
    explicit Writer(std::size_t bound) : out_(bound, '\0'), p_(out_.data()) {}

    void U8(unsigned v) { *p_++ = static_cast<char>(v); }
    void I32(std::int32_t v) {
        std::memcpy(p_, &v, 4);
        p_ += 4;
    }
    void Str(std::string_view s) {
        if (s.size() > 0x7FFFFFFF) throw std::length_error("string longer than the format allows");
        auto n = static_cast<std::uint32_t>(s.size());
        while (n >= 0x80) {
            U8((n & 0x7F) | 0x80);
            n >>= 7;
        }
        U8(n);
        std::memcpy(p_, s.data(), s.size());
        p_ += s.size();
    }
    void Raw(std::string_view bytes) {
        std::memcpy(p_, bytes.data(), bytes.size());
        p_ += bytes.size();
    }
    void Nulls(std::size_t n) {
        if (n == 1) {
            U8(kObjectNull);
        } else if (n > 1 && n < 256) {
            U8(kObjectNullMultiple256);
            U8(static_cast<unsigned>(n));
        } else if (n >= 256) {
            U8(kObjectNullMultiple);
            I32(static_cast<std::int32_t>(n));
        }
    }
    std::string Done() {
        out_.resize(static_cast<std::size_t>(p_ - out_.data()));
        return std::move(out_);
    }

private:
    std::string out_;
    char* p_;
};

std::int32_t Count(std::size_t n) {
    if (n > 0x3FFFFFFF) throw std::length_error("list longer than the format allows");
    return static_cast<std::int32_t>(n);
}

// The fixed parts of the layout, the same bytes in every file: the stream header, the library
// record, and each record shape after its record type and id. The library is always object 2.
struct Shapes {
    static constexpr std::int32_t kLibraryId = 2;
    std::string header, library, packList, levelList, pack, level, arrayHead, packArray, levelArray;

    Shapes() {
        const std::string_view lib = ServiceSaveData::LIBRARY;
        header = Bytes([](Writer& w) {
            w.U8(kHeader);
            w.I32(1);
            w.I32(-1);
            w.I32(1);
            w.I32(0);
        });
        library = Bytes([&](Writer& w) {
            w.U8(kLibrary);
            w.I32(kLibraryId);
            w.Str(lib);
        });
        auto list = [](std::string_view element) {
            return Bytes([&](Writer& w) {
                w.Str(ListName(element));
                w.I32(3);
                w.Str("_items");
                w.Str("_size");
                w.Str("_version");
                w.U8(kTypeClass);
                w.U8(kTypePrimitive);
                w.U8(kTypePrimitive);
                w.Str(std::string(element) + "[]");
                w.I32(kLibraryId);
                w.U8(kInt32);
                w.U8(kInt32);
            });
        };
        packList = list("PackSavedData");
        levelList = list("LevelSavedData");
        pack = Bytes([](Writer& w) {
            w.Str("PackSavedData");
            w.I32(3);
            w.Str("name");
            w.Str("isOpen");
            w.Str("levels");
            w.U8(kTypeString);
            w.U8(kTypePrimitive);
            w.U8(kTypeSystemClass);
            w.U8(kBoolean);
            w.Str(ListName("LevelSavedData"));
            w.I32(kLibraryId);
        });
        level = Bytes([](Writer& w) {
            w.Str("LevelSavedData");
            w.I32(3);
            w.Str("name");
            w.Str("isOpen");
            w.Str("progress");
            w.U8(kTypeString);
            w.U8(kTypePrimitive);
            w.U8(kTypeString);
            w.U8(kBoolean);
            w.I32(kLibraryId);
        });
        // An array record: single shape, one dimension, [length], then its element class.
        arrayHead = Bytes([](Writer& w) {
            w.U8(0);
            w.I32(1);
        });
        auto elements = [](std::string_view element) {
            return Bytes([&](Writer& w) {
                w.U8(kTypeClass);
                w.Str(element);
                w.I32(kLibraryId);
            });
        };
        packArray = elements("PackSavedData");
        levelArray = elements("LevelSavedData");
    }

    template <typename F>
    static std::string Bytes(F&& write) {
        Writer w(1024);
        write(w);
        return w.Done();
    }
};

const Shapes& TheShapes() {
    static const Shapes shapes;
    return shapes;
}

}  // namespace

std::string Encode(const std::vector<PackSavedData>& packs) {
    const Shapes& shape = TheShapes();
    // An upper bound of the size: the first record of each shape names it in full, later ones
    // take a few fixed bytes; a string's length takes at most five.
    std::size_t bound =
        1024 + shape.library.size() + 2 * (shape.packList.size() + shape.levelList.size());
    std::size_t levels = 0;
    for (const PackSavedData& p : packs) {
        bound += 128 + p.name.size();
        levels += p.levels.size();
        for (const LevelSavedData& l : p.levels) bound += 48 + l.name.size() + l.progress.size();
    }
    Writer w(bound);
    Numbering ids;
    std::int32_t emptyString = 0, emptyArray = 0;
    auto value = [&](const std::string& s) {
        bool isNew = true;
        const std::int32_t id =
            s.empty() ? ids.Look(kEmptyString, emptyString, isNew) : ids.Fresh();
        w.U8(isNew ? kObjectString : kMemberReference);
        w.I32(id);
        if (isNew) w.Str(s);
    };
    // A record of a shape: in full the first time, by reference to the first one after that.
    auto record = [&](bool first, unsigned type, std::int32_t id, std::int32_t firstId,
                      const std::string& full) {
        w.U8(first ? type : unsigned{kClassWithId});
        w.I32(id);
        if (first)
            w.Raw(full);
        else
            w.I32(firstId);
    };
    auto array = [&](std::int32_t id, std::size_t count, const std::string& elements) {
        w.U8(kBinaryArray);
        w.I32(id);
        w.Raw(shape.arrayHead);
        w.I32(static_cast<std::int32_t>(Capacity(count)));
        w.Raw(elements);
    };
    auto ref = [&](std::int32_t id) {
        w.U8(kMemberReference);
        w.I32(id);
    };

    w.Raw(shape.header);
    ids.Fresh();  // the list of packs: 1
    ids.Fresh();  // the library: 2
    w.Raw(shape.library);
    const std::int32_t n = Count(packs.size());
    record(true, kSystemClassWithMembersAndTypes, 1, 1, shape.packList);
    const std::int32_t rootArray = ids.Fresh();
    ref(rootArray);
    w.I32(n);
    w.I32(n);

    array(rootArray, packs.size(), shape.packArray);
    std::vector<std::int32_t> packIds(packs.size()), listIds(packs.size()), arrayIds(packs.size()),
        levelIds;
    levelIds.reserve(levels);
    for (auto& id : packIds) ref(id = ids.Fresh());
    w.Nulls(Capacity(packs.size()) - packs.size());

    for (std::size_t i = 0; i < packs.size(); ++i) {
        record(i == 0, kClassWithMembersAndTypes, packIds[i], packIds[0], shape.pack);
        value(packs[i].name);
        w.U8(packs[i].isOpen ? 1 : 0);
        ref(listIds[i] = ids.Fresh());
    }

    // Arrays in the order the lists name them; the shared empty one once, where first named.
    std::vector<std::int32_t> arrays;
    arrays.reserve(packs.size());
    for (std::size_t i = 0; i < packs.size(); ++i) {
        record(i == 0, kSystemClassWithMembersAndTypes, listIds[i], listIds[0], shape.levelList);
        const std::int32_t m = Count(packs[i].levels.size());
        bool isNew = true;
        arrayIds[i] = m > 0 ? ids.Fresh() : ids.Look(kEmptyArray, emptyArray, isNew);
        if (isNew) arrays.push_back(static_cast<std::int32_t>(i));
        ref(arrayIds[i]);
        w.I32(m);
        w.I32(m);
    }
    for (std::int32_t i : arrays) {
        const auto& pack = packs[static_cast<std::size_t>(i)];
        array(arrayIds[static_cast<std::size_t>(i)], pack.levels.size(), shape.levelArray);
        for (std::size_t j = 0; j < pack.levels.size(); ++j) {
            levelIds.push_back(ids.Fresh());
            ref(levelIds.back());
        }
        w.Nulls(Capacity(pack.levels.size()) - pack.levels.size());
    }

    std::size_t k = 0;
    for (std::int32_t i : arrays) {
        for (const LevelSavedData& l : packs[static_cast<std::size_t>(i)].levels) {
            record(k == 0, kClassWithMembersAndTypes, levelIds[k], levelIds[0], shape.level);
            ++k;
            value(l.name);
            w.U8(l.isOpen ? 1 : 0);
            value(l.progress);
        }
    }
    w.U8(kMessageEnd);
    return w.Done();
}

// --------------------------------------------------------------------------------- reading

namespace {

struct NotOurs {};

class Reader {
public:
    explicit Reader(std::string_view in) : in_(in) {}

    unsigned U8() {
        if (pos_ >= in_.size()) throw NotOurs{};
        return static_cast<unsigned char>(in_[pos_++]);
    }
    std::int32_t I32() {
        if (in_.size() - pos_ < 4) throw NotOurs{};
        std::int32_t v;
        std::memcpy(&v, in_.data() + pos_, 4);
        pos_ += 4;
        return v;
    }
    std::string_view Str() {
        std::uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            const unsigned b = U8();
            if (shift == 28 && (b & 0xF8) != 0) throw NotOurs{};
            length |= static_cast<std::uint32_t>(b & 0x7F) << shift;
            if ((b & 0x80) == 0) break;
        }
        if (length > kMaxString || in_.size() - pos_ < length) throw NotOurs{};
        std::string_view s = in_.substr(pos_, length);
        pos_ += length;
        if (!engine::IsValidUtf8(s)) throw NotOurs{};
        return s;
    }
    void Expect(unsigned byte) {
        if (U8() != byte) throw NotOurs{};
    }
    void Expect32(std::int32_t v) {
        if (I32() != v) throw NotOurs{};
    }
    // Exactly these bytes next.
    void ExpectRaw(std::string_view bytes) {
        if (in_.size() - pos_ < bytes.size() || in_.substr(pos_, bytes.size()) != bytes)
            throw NotOurs{};
        pos_ += bytes.size();
    }
    // A run of null records that adds up to exactly n entries.
    void ExpectNulls(std::size_t n) {
        while (n > 0) {
            const unsigned t = U8();
            std::size_t run = 0;
            if (t == kObjectNull)
                run = 1;
            else if (t == kObjectNullMultiple256)
                run = U8();
            else if (t == kObjectNullMultiple)
                run = static_cast<std::size_t>(std::max(I32(), 0));
            if (run == 0 || run > n) throw NotOurs{};
            n -= run;
        }
    }

    std::size_t Remaining() const { return in_.size() - pos_; }

    static inline const std::size_t kMaxString = ServiceSaveData::DecodeLimits().maxStringBytes;

private:
    std::string_view in_;
    std::size_t pos_ = 0;
};

}  // namespace

std::optional<std::vector<PackSavedData>> DecodeOwnLayout(std::string_view bytes) {
    const engine::nrbf::Limits limits = ServiceSaveData::DecodeLimits();
    const Shapes& shape = TheShapes();
    Reader r(bytes);
    Numbering ids;
    std::int32_t emptyString = 0, emptyArray = 0;
    std::size_t objects = 2, values = 3, entries = 0;
    auto bound = [&](std::size_t capacity) {
        if (capacity > limits.maxArrayLength) throw NotOurs{};
        values += capacity;
        if (values > limits.maxValues || objects > limits.maxObjects) throw NotOurs{};
    };
    auto value = [&](std::string& out) {
        const unsigned t = r.U8();
        const std::int32_t id = r.I32();
        bool isNew = true;
        if (t == kObjectString) {
            const std::string_view s = r.Str();
            if (id != (s.empty() ? ids.Look(kEmptyString, emptyString, isNew) : ids.Fresh()) ||
                !isNew)
                throw NotOurs{};
            ++objects;
            out.assign(s);
        } else if (t == kMemberReference) {
            if (id != ids.Look(kEmptyString, emptyString, isNew) || isNew) throw NotOurs{};
            out.clear();
        } else {
            throw NotOurs{};
        }
    };
    // A list's count and capacity, with the general reader's bound on all entries.
    // Each entry takes at least a five-byte reference, so no count makes it hold more than
    // the stream could describe.
    auto count = [&](std::int32_t n, std::int32_t capacity) {
        if (n < 0 || capacity < n || static_cast<std::size_t>(n) > r.Remaining() / 5)
            throw NotOurs{};
        entries += static_cast<std::size_t>(n);
        if (entries > ServiceSaveData::MAX_LEVELS) throw NotOurs{};
        return static_cast<std::size_t>(n);
    };

    // A record of a shape: in full the first time, by reference to the first one after that.
    auto record = [&](bool first, unsigned type, std::int32_t id, std::int32_t firstId,
                      const std::string& full) {
        r.Expect(first ? type : unsigned{kClassWithId});
        r.Expect32(id);
        if (first)
            r.ExpectRaw(full);
        else
            r.Expect32(firstId);
    };
    // An array record's capacity, between its fixed parts.
    auto array = [&](std::int32_t id, const std::string& elements) {
        r.Expect(kBinaryArray);
        r.Expect32(id);
        r.ExpectRaw(shape.arrayHead);
        const std::int32_t capacity = r.I32();
        r.ExpectRaw(elements);
        return capacity;
    };
    auto ref = [&](std::int32_t id) {
        r.Expect(kMemberReference);
        r.Expect32(id);
    };

    try {
        r.ExpectRaw(shape.header);
        ids.Fresh();
        ids.Fresh();
        r.ExpectRaw(shape.library);
        record(true, kSystemClassWithMembersAndTypes, 1, 1, shape.packList);
        const std::int32_t rootArray = ids.Fresh();
        ref(rootArray);
        const std::int32_t packCount = r.I32();
        r.I32();  // the list's version counter: any

        const std::int32_t rootCapacity = array(rootArray, shape.packArray);
        const std::size_t n = count(packCount, rootCapacity);
        bound(static_cast<std::size_t>(rootCapacity));
        std::vector<std::int32_t> packIds(n), listIds(n), arrayIds(n), levelIds;
        for (auto& id : packIds) ref(id = ids.Fresh());
        r.ExpectNulls(static_cast<std::size_t>(rootCapacity) - n);

        std::vector<PackSavedData> packs(n);
        for (std::size_t i = 0; i < n; ++i) {
            record(i == 0, kClassWithMembersAndTypes, packIds[i], packIds[0], shape.pack);
            objects += 2;
            bound(3);
            value(packs[i].name);
            packs[i].isOpen = r.U8() != 0;
            ref(listIds[i] = ids.Fresh());
        }

        std::vector<std::int32_t> arrays;
        for (std::size_t i = 0; i < n; ++i) {
            record(i == 0, kSystemClassWithMembersAndTypes, listIds[i], listIds[0],
                   shape.levelList);
            bound(3);
            r.Expect(kMemberReference);
            const std::int32_t arrayId = r.I32();
            const std::int32_t m = r.I32();
            r.I32();  // version
            if (m < 0) throw NotOurs{};
            packs[i].levels.resize(count(m, m));
            bool isNew = true;
            arrayIds[i] = m > 0 ? ids.Fresh() : ids.Look(kEmptyArray, emptyArray, isNew);
            if (arrayId != arrayIds[i]) throw NotOurs{};
            if (isNew) arrays.push_back(static_cast<std::int32_t>(i));
        }
        for (std::int32_t i : arrays) {
            auto& pack = packs[static_cast<std::size_t>(i)];
            const std::int32_t capacity =
                array(arrayIds[static_cast<std::size_t>(i)], shape.levelArray);
            count(0, capacity);
            if (static_cast<std::size_t>(capacity) < pack.levels.size()) throw NotOurs{};
            ++objects;
            bound(static_cast<std::size_t>(capacity));
            for (std::size_t j = 0; j < pack.levels.size(); ++j) {
                levelIds.push_back(ids.Fresh());
                ref(levelIds.back());
            }
            r.ExpectNulls(static_cast<std::size_t>(capacity) - pack.levels.size());
        }

        std::size_t k = 0;
        for (std::int32_t i : arrays) {
            for (LevelSavedData& l : packs[static_cast<std::size_t>(i)].levels) {
                record(k == 0, kClassWithMembersAndTypes, levelIds[k], levelIds[0], shape.level);
                ++k;
                ++objects;
                bound(3);
                value(l.name);
                l.isOpen = r.U8() != 0;
                value(l.progress);
            }
        }
        r.Expect(kMessageEnd);
        return packs;
    } catch (const NotOurs&) {
        return std::nullopt;
    }
}

}  // namespace save_codec
