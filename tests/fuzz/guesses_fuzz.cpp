// Fuzz target of the guess file reader: any bytes are refused with a reason or read, never a
// crash, and what is read, written again as a layer over its marks, reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "model/GuessLayer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    // The first byte picks the board's size, the rest is the file.
    const std::size_t cells = data[0] % 32;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string error;
    const auto decoded = GuessLayer::Decode(text, cells, error);
    if (!decoded) {
        if (error.empty()) std::abort();
        return 0;
    }
    GuessLayer layer;
    layer.Start(cells);
    for (std::size_t k = 0; k < cells; ++k)
        if (decoded->guessed[k] != decoded->marks[k]) layer.base[k] = decoded->marks[k];
    const auto again = GuessLayer::Decode(layer.Encode(decoded->name, decoded->guessed), cells, error);
    if (!again || again->marks != decoded->marks || again->guessed != decoded->guessed) std::abort();
    return 0;
}
