// UI dump: walks the live objects and writes what a test needs to find them on screen.
#include "engine/headless/UiDump.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/platform/AtomicFile.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
// Whole pixels as integers, others to two decimals: plenty for pixels, and readable.
nlohmann::json Pixels(float v) {
    double r = std::round(static_cast<double>(v) * 100.0) / 100.0;
    if (r == std::floor(r) && std::fabs(r) < 1e9) return static_cast<long long>(r);
    return r;
}
}  // namespace

std::string UiDumpJson(const World& world, int windowHeight) {
    auto out = nlohmann::json::array();
    world.ForEachObject(
        [&](GameObject& o) {
            if (!o.activeInHierarchy() || o.destroyed()) return;
            nlohmann::json entry;
            entry["path"] = o.Path();
            entry["name"] = o.name();
            entry["scene"] = o.scene() ? o.scene()->name() : std::string();
            auto components = nlohmann::json::array();
            const Text* text = nullptr;
            const Selectable* control = nullptr;
            for (const auto& c : o.components()) {
                if (c->destroyed()) continue;
                components.push_back(c->TypeName());
                if (!text) text = dynamic_cast<const Text*>(c.get());
                if (!control) control = dynamic_cast<const Selectable*>(c.get());
            }
            entry["components"] = std::move(components);
            Rect r = o.rectTransform().worldRect();
            float top = static_cast<float>(windowHeight) - (r.y + r.height);
            entry["rect"] = {Pixels(r.x), Pixels(top), Pixels(r.width), Pixels(r.height)};
            if (text) entry["text"] = text->text();
            if (control) entry["interactable"] = control->interactable();
            out.push_back(std::move(entry));
        },
        false);
    // Invalid UTF-8 from a text becomes U+FFFD rather than failing the whole dump.
    return out.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

void WriteUiDump(const World& world, int windowHeight, const std::filesystem::path& path) {
    WriteFileAtomic(path, UiDumpJson(world, windowHeight), FinalSymlink::Follow);
}

}  // namespace engine
