// Input-script parsing: strict, so that a typo stops the run with its line number.
#include "engine/headless/InputScript.h"
#include "engine/core/Numbers.h"

#include <SDL.h>
#include <fmt/format.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {

namespace {

// Turns script text into a list of commands, or into one error that names the line.
// LoadInputScript reads the file and hands its text to ParseInputScript, which strips comments and
// blanks line by line and lets ParseLine append at most one command per line. Parsing stops at the
// first bad line and drops the commands gathered so far. CheckScriptInWindow is a separate pass
// over the parsed commands, since it needs the window's size.
constexpr long long kMaxFrames = 100'000'000;  // about 19 days at 60 frames a second
constexpr std::size_t kMaxScriptBytes = 16 * 1024 * 1024;

// The words are views into s, so the text behind it must outlive them. Runs of blanks give no
// empty words.
std::vector<std::string_view> Split(std::string_view s) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        std::size_t start = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
        if (i > start) out.push_back(s.substr(start, i - start));
    }
    return out;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    // Lines are cut at the newline alone, so a file with CRLF endings leaves a '\r' here.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// Rejects infinities and NaN, and leaves out untouched on failure.
bool Number(std::string_view s, float& out) {
    float v = 0;
    if (!ParseReal(s, v) || !std::isfinite(v)) return false;
    out = v;
    return true;
}

bool Count(std::string_view s, long long min, long long max, long long& out) {
    long long v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole word must be used up, so "12x" fails, as does a number too big for long long.
    if (ec != std::errc() || end != s.data() + s.size() || v < min || v > max) return false;
    out = v;
    return true;
}

// Parses one line without its comment; returns an error message without the line prefix.
std::string ParseLine(std::string_view body, int line, std::vector<ScriptCommand>& out) {
    auto words = Split(body);
    // A blank or comment-only line is no error and adds no command.
    if (words.empty()) return {};
    std::string_view name = words[0];
    ScriptCommand c;
    c.line = line;
    // Here n counts the words after the command name.
    auto want = [&](std::size_t n, const char* usage) -> std::string {
        if (words.size() != n + 1) return fmt::format("'{}' wants {}", name, usage);
        return {};
    };
    // Reads two words without checking that they exist, so the word count has to be checked first.
    auto point = [&](std::size_t at, float& x, float& y) -> std::string {
        if (!Number(words[at], x) || !Number(words[at + 1], y))
            return fmt::format("'{}' wants numbers for its coordinates, not '{} {}'", name,
                               words[at], words[at + 1]);
        return {};
    };
    std::string err;
    // An optional last word naming the mouse button.
    auto button = [&](std::size_t n) -> bool {
        // Any other word count passes through, leaving it to want to report. "tap 10 20 right" has
        // 2 + 2 words: the button becomes 1 and the word is dropped, so want(2) then sees just X
        // and Y.
        if (words.size() != n + 2) return true;
        const std::string_view b = words[n + 1];
        if (b == "left")
            c.button = 0;
        else if (b == "right")
            c.button = 1;
        else if (b == "middle")
            c.button = 2;
        else
            return false;
        // Set for "left" too, so naming the left button is told apart from naming none.
        c.mouse = true;
        words.pop_back();
        return true;
    };
    // Has to run before the branches below, which count the words without the button.
    if ((name == "down" || name == "move" || name == "up" || name == "tap") && !button(2))
        return fmt::format("'{}' wants X Y and at most a button (left, right or middle)", name);
    if (name == "drag" && !button(5))
        return "'drag' wants X1 Y1 X2 Y2 STEPS and at most a button (left, right or middle)";
    if (name == "wait") {
        c.op = ScriptOp::Wait;
        if (!(err = want(1, "a number of frames")).empty()) return err;
        if (!Count(words[1], 0, kMaxFrames, c.count))
            return fmt::format("'wait' wants a whole number of frames from 0 to {}, not '{}'",
                               kMaxFrames, words[1]);
    } else if (name == "down" || name == "move" || name == "up" || name == "tap") {
        c.op = name == "down"   ? ScriptOp::Down
               : name == "move" ? ScriptOp::Move
               : name == "up"   ? ScriptOp::Up
                                : ScriptOp::Tap;
        if (!(err = want(2, "X Y")).empty()) return err;
        if (!(err = point(1, c.x, c.y)).empty()) return err;
    } else if (name == "drag") {
        c.op = ScriptOp::Drag;
        if (!(err = want(5, "X1 Y1 X2 Y2 STEPS")).empty()) return err;
        if (!(err = point(1, c.x, c.y)).empty()) return err;
        if (!(err = point(3, c.x2, c.y2)).empty()) return err;
        if (!Count(words[5], 1, kMaxFrames, c.count))
            return fmt::format("'drag' wants a whole number of steps from 1 to {}, not '{}'",
                               kMaxFrames, words[5]);
    } else if (name == "wheel") {
        c.op = ScriptOp::Wheel;
        // A different fifth word is left in place, so the count check below refuses it.
        if (words.size() == 5 && words[4] == "ctrl") {
            c.ctrl = true;
            words.pop_back();
        }
        if (!(err = want(3, "X Y NOTCHES and at most 'ctrl'")).empty()) return err;
        if (!(err = point(1, c.x, c.y)).empty()) return err;
        // The notches travel in y2; fractions are allowed.
        if (!Number(words[3], c.y2) || std::fabs(c.y2) > 100)
            return fmt::format("'wheel' wants a number of notches from -100 to 100, not '{}'",
                               words[3]);
    } else if (name == "pinch") {
        c.op = ScriptOp::Pinch;
        if (words.size() != 6 && words.size() != 8)
            return "'pinch' wants X Y FROM TO STEPS and at most DX DY";
        if (!(err = point(1, c.x, c.y)).empty()) return err;
        // For a pinch, x2 and y2 hold the finger distance at the start and at the end, not a
        // point.
        if (!(err = point(3, c.x2, c.y2)).empty()) return err;
        if (c.x2 < 0 || c.y2 < 0) return "'pinch' wants finger distances of 0 or more";
        if (!Count(words[5], 1, kMaxFrames, c.count))
            return fmt::format("'pinch' wants a whole number of steps from 1 to {}, not '{}'",
                               kMaxFrames, words[5]);
        // Without the two extra words dx and dy keep their defaults.
        if (words.size() == 8 && !(err = point(6, c.dx, c.dy)).empty()) return err;
    } else if (name == "key") {
        c.op = ScriptOp::Key;
        // Key names may hold spaces ("Left Shift", "Keypad Enter").
        std::string_view keyName = Trim(body.substr(body.find(name) + name.size()));
        // Modifiers before the key: "Ctrl+Z", "ctrl+shift+z".
        for (bool more = true; more;) {
            // Goes round again after each prefix removed, so the order is free: "shift+ctrl+z"
            // loses "shift+" in the first pass and "ctrl+" in the second.
            more = false;
            auto prefix = [&](std::string_view p) {
                // Something must remain after the prefix, so a bare "ctrl+" is left whole for the
                // key lookup.
                if (keyName.size() <= p.size()) return false;
                // Only the script's letters are lowered, so p itself must be in lower case.
                for (std::size_t i = 0; i < p.size(); ++i)
                    if (std::tolower(static_cast<unsigned char>(keyName[i])) != p[i]) return false;
                keyName.remove_prefix(p.size());
                return true;
            };
            if (prefix("ctrl+")) c.ctrl = more = true;
            if (prefix("shift+")) c.shift = more = true;
        }
        if (keyName.empty()) return "'key' wants a key name";
        // SDL needs a terminated string, which a view into the line is not.
        std::string k(keyName);
        SDL_Keycode code = SDL_GetKeyFromName(k.c_str());
        if (code == SDLK_UNKNOWN) return fmt::format("unknown key name '{}'", k);
        c.text = SDL_GetKeyName(code);  // as the window spells it: "escape" becomes "Escape"

    } else if (name == "screenshot" || name == "dump-ui") {
        c.op = name == "screenshot" ? ScriptOp::Screenshot : ScriptOp::DumpUi;
        // Taken from the line rather than from words, so that a file name may hold spaces. The
        // first match of name is the command word itself, since only blanks can stand before it.
        std::string_view file = Trim(body.substr(body.find(name) + name.size()));
        if (file.empty()) return fmt::format("'{}' wants a file name", name);
        c.text = std::string(file);
    } else if (name == "exit-now") {
        c.op = ScriptOp::ExitNow;
        if (words.size() > 2) return "'exit-now' wants at most an exit code";
        // Without a code, count keeps its default.
        if (words.size() == 2 && !Count(words[1], 0, 255, c.count))
            return fmt::format("'exit-now' wants an exit code from 0 to 255, not '{}'", words[1]);
    } else if (name == "quit") {
        c.op = ScriptOp::Quit;
        if (!(err = want(0, "nothing after it")).empty()) return err;
    } else {
        return fmt::format("unknown command '{}'", name);
    }
    // Reached only when every check has passed, so a bad line appends nothing.
    out.push_back(std::move(c));
    return {};
}

}  // namespace

// Places two fingers on a level line around a centre after step k of count, with spread and centre
// both moving linearly. For x = 100, dx = 20, x2 = 40, y2 = 80 and k = 2 of 4, t is 0.5, half is
// 30 and the centre is 110, so the fingers are at 80 and 140. A count of 0 gives the end position.
void ScriptCommand::PinchFingers(long long k, float& ax, float& ay, float& bx, float& by) const {
    const float t = count > 0 ? static_cast<float>(k) / static_cast<float>(count) : 1.0f;
    const float half = 0.5f * (x2 + (y2 - x2) * t);
    const float cx = x + dx * t, cy = y + dy * t;
    ax = cx - half;
    bx = cx + half;
    ay = by = cy;
}

InputScript ParseInputScript(std::string_view text) {
    InputScript script;
    // Editors on some systems start UTF-8 files with a byte-order mark.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    int line = 0;
    std::size_t pos = 0;
    // The <= also visits the empty line after a final newline, which adds nothing; the last line
    // sets pos past the size to end the loop.
    while (pos <= text.size()) {
        ++line;
        auto nl = text.find('\n', pos);
        std::string_view raw = text.substr(pos, nl == std::string_view::npos ? nl : nl - pos);
        pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        // Cut before the checks, so a comment may hold anything. It also means that no key or file
        // name can contain '#'.
        if (auto hash = raw.find('#'); hash != std::string_view::npos) raw = raw.substr(0, hash);
        raw = Trim(raw);
        // A NUL would cut a key name short when it is passed on as a C string.
        if (raw.find('\0') != std::string_view::npos) {
            script.error = fmt::format("line {}: holds a NUL byte", line);
        } else {
            auto err = ParseLine(raw, line, script.commands);
            if (!err.empty()) script.error = fmt::format("line {}: {}", line, err);
        }
        if (!script.ok()) {
            // A caller never gets half a script along with an error.
            script.commands.clear();
            return script;
        }
    }
    return script;
}

InputScript LoadInputScript(const std::string& path) {
    InputScript script;
    std::error_code ec;
    // Opening a folder as a stream can succeed on some systems, so it is ruled out first. The
    // error_code form does not throw; if the test itself fails, the open below decides.
    if (std::filesystem::is_directory(path, ec)) {
        script.error = fmt::format("the script '{}' is a folder, not a file", path);
        return script;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        script.error = fmt::format("cannot read the script '{}'", path);
        return script;
    }
    std::string text;
    char buf[65536];
    // The last, shorter block makes read fail although it delivered bytes, so gcount has to be
    // asked too.
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
        text.append(buf, static_cast<std::size_t>(in.gcount()));
        // Checked per block, so an endless input stops soon after the limit instead of filling
        // memory.
        if (text.size() > kMaxScriptBytes) {
            script.error = fmt::format("the script '{}' is larger than 16 MiB", path);
            return script;
        }
    }
    // The loop ends the same way on end of file and on a read error; only bad() tells them apart.
    if (in.bad()) {
        script.error = fmt::format("cannot read the script '{}'", path);
        return script;
    }
    return ParseInputScript(text);
}

std::string CheckScriptInWindow(const InputScript& script, int width, int height) {
    // The far edges are outside: at width 1080, x = 1079.5 passes and 1080 does not.
    auto inside = [&](float x, float y) { return x >= 0 && y >= 0 && x < width && y < height; };
    for (const auto& c : script.commands) {
        bool ok = true;
        switch (c.op) {
            case ScriptOp::Down:
            case ScriptOp::Move:
            case ScriptOp::Up:
            case ScriptOp::Tap:
                ok = inside(c.x, c.y);
                break;
            case ScriptOp::Drag:
                // With both ends inside the rectangle, the straight line between them is inside as
                // well.
                ok = inside(c.x, c.y) && inside(c.x2, c.y2);
                break;
            case ScriptOp::Wheel:
                ok = inside(c.x, c.y);
                break;
            case ScriptOp::Pinch: {
                float ax, ay, bx, by;
                // Each finger moves linearly with k, so checking the first and last positions
                // covers those between.
                for (long long k : {0LL, c.count}) {
                    c.PinchFingers(k, ax, ay, bx, by);
                    ok = ok && inside(ax, ay) && inside(bx, by);
                }
                break;
            }
            // The other commands carry no point to check.
            default:
                break;
        }
        if (!ok)
            return fmt::format("line {}: the point lies outside the {}x{} window", c.line, width,
                               height);
    }
    return {};
}

}  // namespace engine
